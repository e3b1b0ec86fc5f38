#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/backend/sdl/PicturePrefetch.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

namespace engine {

static_assert(sizeof(SDL_Vertex) == sizeof(Vertex), "engine vertices go to SDL_RenderGeometry as they are");
// Equal sizes alone would not catch colour and texture coordinates in swapped order. SDL puts the
// position at byte 0, the colour at 8 and the texture coordinates at 12.
static_assert(offsetof(SDL_Vertex, color) == offsetof(Vertex, r));
static_assert(offsetof(SDL_Vertex, tex_coord) == offsetof(Vertex, u));

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : mRenderer(renderer) {
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    mSoftware = SDL_GetRendererInfo(mRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

struct SdlRenderer::Early {
    SDL_Texture* texture = nullptr;
    void* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    bool alpha = false;
    // Written by the thread only, read once it has been joined.
    bool decoded = false;
    bool opaque = false;
    std::thread thread;
};

SdlRenderer::~SdlRenderer() {
    for (auto& [path, early] : mEarly) {
        early->thread.join();
        SDL_UnlockTexture(early->texture);
        SDL_DestroyTexture(early->texture);
    }
    mEarly.clear();
    SDL_SetRenderTarget(mRenderer, nullptr);
    if (mTurned.texture) {
        SDL_DestroyTexture(mTurned.texture);
    }
    if (!mLive.empty()) {
        log("render: %zu textures still alive at shutdown, freed", mLive.size());
    }
    for (auto& [handle, t] : mLive) {
        SDL_DestroyTexture(t->texture);
        delete t;
    }
}

void SdlRenderer::beginFrame() {
    mTargets.clear();
    SDL_SetRenderTarget(mRenderer, nullptr);
    // The viewport belongs to the current target, so it is reset only after the switch to the
    // window.
    SDL_RenderSetViewport(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
}

void SdlRenderer::setViewport(const Rect& area) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    const SDL_Rect view{static_cast<int>(area.origin.x), static_cast<int>(area.origin.y),
                        static_cast<int>(area.size.width), static_cast<int>(area.size.height)};
    // Inside a render target, or when the picture fills the whole output, the black clear and full
    // viewport from beginFrame() stand. Otherwise the code below clears the window again, so this
    // has to come before the frame's drawing.
    if (!mTargets.empty() || (view.x == 0 && view.y == 0 && view.w == w && view.h == h)) {
        return;
    }
    SDL_RenderSetViewport(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    SDL_RenderClear(mRenderer);
    // The viewport also clips: what lies beyond the picture's edge stays in the bars' colour.
    SDL_RenderSetViewport(mRenderer, &view);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    // Coordinates count from the viewport's corner, hence 0,0 and not view.x, view.y. With a
    // 1920x1080 output and a view of 1800x1080 at x = 60, this blackens the middle and leaves a 60
    // pixel bar on either side.
    const SDL_Rect inside{0, 0, view.w, view.h};
    SDL_RenderFillRect(mRenderer, &inside);
}

void SdlRenderer::endFrame() {
    // SDL's renderer rewrites every finger event as a share of its viewport
    // at the moment the event comes in, between frames. Left on the picture,
    // that would put a finger in the picture's box before the fit is applied
    // again (a second bar offset); over the whole window it changes nothing.
    SDL_RenderSetViewport(mRenderer, nullptr);
    SDL_RenderPresent(mRenderer);
}

Size SdlRenderer::getTargetSize() const {
    if (!mTargets.empty()) {
        return {static_cast<float>(mTargets.back()->width), static_cast<float>(mTargets.back()->height)};
    }
    // The whole window, whatever viewport the last frame left.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

TextureHandle* SdlRenderer::wrap(SDL_Texture* texture, int width, int height, bool target, bool opaque) {
    // Scaled pictures are smoothed; the game's art is drawn for it.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto* t = new SdlTexture;
    t->texture = texture;
    t->width = width;
    t->height = height;
    t->renderTarget = target;
    t->opaque = opaque;
    mLive.emplace(t, t);
    return t;
}

SdlTexture* SdlRenderer::live(TextureHandle* handle) const {
    auto it = mLive.find(handle);
    return it == mLive.end() ? nullptr : it->second;
}

namespace {

// Pictures are kept in the window surface's own layout (X11 and most others
// give XRGB8888): SDL then blends them with its fast paths instead of
// converting every pixel, and copies opaque ones, even scaled, without any
// conversion at all.
constexpr Uint32 kAlphaFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_RGB888;

bool allOpaque(int w, int h, const void* pixels, int pitch) {
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0xff) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// RGBA bytes become ARGB8888 where they lie (red and blue trade places),
// sparing a picture's worth of memory while a large one is loaded.
bool swizzleInPlace(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface) ||
        SDL_BYTEORDER != SDL_LIL_ENDIAN) {
        return false;
    }
    for (int y = 0; y < surface->h; ++y) {
        auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, p += 4) {
            std::swap(p[0], p[2]);
        }
    }
    return true;
}

TextureHandle* SdlRenderer::fromSurface(SDL_Surface* surface, bool mayChange) {
    if (mayChange && swizzleInPlace(surface)) {
        return fromArgb(surface, surface->pixels, surface->pitch);
    }
    SDL_Surface* argb = surface->format->format == kAlphaFormat
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, kAlphaFormat, 0);
    if (!argb) {
        log("render: cannot convert a %dx%d picture (%s)", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    TextureHandle* t = fromArgb(surface, argb->pixels, argb->pitch);
    if (argb != surface) {
        SDL_FreeSurface(argb);
    }
    return t;
}

TextureHandle* SdlRenderer::fromArgb(SDL_Surface* surface, const void* pixels, int pitch) {
    const bool opaque = allOpaque(surface->w, surface->h, pixels, pitch);
    // Opaque pictures drop their alpha byte: the window's own format.
    const Uint32 format = opaque ? kOpaqueFormat : kAlphaFormat;
    SDL_Texture* texture =
        SDL_CreateTexture(mRenderer, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!texture) {
        log("render: cannot make a %dx%d texture (%s)", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels, pitch);
    return wrap(texture, surface->w, surface->h, false, opaque);
}

TextureHandle* SdlRenderer::createTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    if (!rgba) {
        SDL_Texture* texture =
            SDL_CreateTexture(mRenderer, kAlphaFormat, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!texture) {
            log("render: cannot make a %dx%d texture (%s)", width, height, SDL_GetError());
            return nullptr;
        }
        return wrap(texture, width, height, false, false);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("render: cannot make a %dx%d texture (%s)", width, height, SDL_GetError());
        return nullptr;
    }
    TextureHandle* t = fromSurface(surface);
    SDL_FreeSurface(surface);
    return t;
}

TextureHandle* SdlRenderer::decodeInPlace(const std::string& path) {
    // A software texture is a picture in memory: the PNG is decoded into it,
    // so no second copy of a large backdrop is ever made.
    SDL_Texture* made = nullptr;
    void* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool alpha = false;
    const bool read =
        PicturePrefetch::decodeArgbInto(path, [&](int w, int h, bool hasAlpha, int& rowPitch) -> void* {
            made = SDL_CreateTexture(mRenderer, hasAlpha ? kAlphaFormat : kOpaqueFormat,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!made || SDL_LockTexture(made, nullptr, &pixels, &rowPitch) != 0) {
                return nullptr;
            }
            width = w;
            height = h;
            alpha = hasAlpha;
            pitch = rowPitch;
            return pixels;
        });
    if (made && pixels) {
        SDL_UnlockTexture(made);
    }
    if (!read) {
        if (made) {
            SDL_DestroyTexture(made);
        }
        return nullptr;
    }
    auto* t = static_cast<SdlTexture*>(
        wrap(made, width, height, false, !alpha || allOpaque(width, height, pixels, pitch)));
    // A software renderer's streaming texture is the picture itself.
    t->readable = true;
    return t;
}

#ifndef __EMSCRIPTEN__
namespace {

// What a PNG's header says: its size, and whether it is the 8-bit RGB or
// RGBA picture that can be decoded straight into a texture.
bool plainPngHeader(const std::string& path, int& width, int& height, bool& alpha) {
    unsigned char h[29];
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    const std::size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < sizeof h || std::memcmp(h, kSignature, sizeof kSignature) != 0 || h[24] != 8 ||
        (h[25] != 2 && h[25] != 6) || h[28] != 0 || h[16] != 0 || h[17] > 0x3f || h[20] != 0 || h[21] > 0x3f) {
        return false;
    }
    width = (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[21] << 16) | (h[22] << 8) | h[23];
    alpha = h[25] == 6;
    return width > 0 && height > 0;
}

} // namespace
#endif

bool SdlRenderer::prefetchTexture(const std::string& path) {
#ifdef __EMSCRIPTEN__
    // The page decodes nothing off its main thread.
    (void)path;
    return false;
#else
    if (!mSoftware || mEarly.count(path) != 0) {
        return mEarly.count(path) != 0;
    }
    auto early = std::make_unique<Early>();
    if (!plainPngHeader(path, early->width, early->height, early->alpha)) {
        return false;
    }
    early->texture = SDL_CreateTexture(mRenderer, early->alpha ? kAlphaFormat : kOpaqueFormat,
                                       SDL_TEXTUREACCESS_STREAMING, early->width, early->height);
    if (!early->texture) {
        return false;
    }
    if (SDL_LockTexture(early->texture, nullptr, &early->pixels, &early->pitch) != 0) {
        SDL_DestroyTexture(early->texture);
        return false;
    }
    // Nothing but this thread touches the locked pixels until it is joined.
    Early* e = early.get();
    e->thread = std::thread([e, path] {
        e->decoded = PicturePrefetch::decodeArgbInto(path, [e](int w, int h, bool alpha, int& pitch) -> void* {
            if (w != e->width || h != e->height || alpha != e->alpha) {
                return nullptr;
            }
            pitch = e->pitch;
            return e->pixels;
        });
        e->opaque = e->decoded && (!e->alpha || allOpaque(e->width, e->height, e->pixels, e->pitch));
    });
    mEarly.emplace(path, std::move(early));
    return true;
#endif
}

std::unique_ptr<SdlRenderer::Early> SdlRenderer::finishEarly(const std::string& path) {
    auto it = mEarly.find(path);
    if (it == mEarly.end()) {
        return nullptr;
    }
    std::unique_ptr<Early> early = std::move(it->second);
    mEarly.erase(it);
    early->thread.join();
    SDL_UnlockTexture(early->texture);
    return early;
}

void SdlRenderer::dropPrefetch(const std::string& path) {
    if (std::unique_ptr<Early> early = finishEarly(path)) {
        SDL_DestroyTexture(early->texture);
    }
}

TextureHandle* SdlRenderer::loadTexture(const std::string& path) {
    if (std::unique_ptr<Early> early = finishEarly(path)) {
        if (early->decoded) {
            auto* t = static_cast<SdlTexture*>(
                wrap(early->texture, early->width, early->height, false, early->opaque));
            t->readable = true;
            return t;
        }
        // Not what its header said: read the ordinary way, which reports.
        SDL_DestroyTexture(early->texture);
    }
    SDL_Surface* surface = PicturePrefetch::take(path);
    if (!surface && mSoftware) {
        if (TextureHandle* t = decodeInPlace(path)) {
            return t;
        }
    }
    if (!surface) {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) {
        log("render: cannot read picture %s (%s)", path.c_str(), IMG_GetError());
        return nullptr;
    }
    TextureHandle* t = fromSurface(surface, true);
    SDL_FreeSurface(surface);
    return t;
}

void SdlRenderer::destroyTexture(TextureHandle* texture) {
    SdlTexture* t = live(texture);
    if (!t) {
        return;
    }
    // Once the entry is gone, a second destroy of the same handle finds nothing and returns.
    mLive.erase(texture);
    SDL_DestroyTexture(t->texture);
    delete t;
}

namespace {

// The engine's quads come as bl, br, tl, tr with the triangles 0 1 2, 2 1 3.
bool isQuadList(const int* indices, int indexCount, int vertexCount) {
    if (indexCount % 6 != 0) {
        return false;
    }
    for (int i = 0; i < indexCount; i += 6) {
        const int b = indices[i];
        if (b < 0 || b + 3 >= vertexCount || indices[i + 1] != b + 1 || indices[i + 2] != b + 2 ||
            indices[i + 3] != b + 2 || indices[i + 4] != b + 1 || indices[i + 5] != b + 3) {
            return false;
        }
    }
    return true;
}

} // namespace

void SdlRenderer::drawTriangles(TextureHandle* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0) {
        return;
    }
    auto* t = texture ? static_cast<SdlTexture*>(texture) : nullptr;
    if (!isQuadList(indices, indexCount, vertexCount)) {
        SDL_SetTextureBlendMode(t ? t->texture : nullptr, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(mRenderer, t ? t->texture : nullptr, reinterpret_cast<const SDL_Vertex*>(vertices),
                           vertexCount, indices, indexCount);
        return;
    }
    drawQuads(t, vertices, indices, indexCount / 6);
}

void SdlRenderer::drawQuads(SdlTexture* t, const Vertex* vertices, const int* indices, int quadCount) {
    SDL_Rect view;
    SDL_RenderGetViewport(mRenderer, &view);
    const auto w = static_cast<float>(view.w), h = static_cast<float>(view.h);
    mRunVertices.clear();
    mRunIndices.clear();
    bool runBlend = false;
    for (int q = 0; q < quadCount; ++q) {
        const Vertex* v = vertices + indices[q * 6];
        const bool seen = v[0].a != 0 || v[1].a != 0 || v[2].a != 0 || v[3].a != 0;
        const float x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
        const float x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
        const float y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
        const float y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
        // SDL would clip every pixel of it away.
        if (!seen || x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h) {
            continue;
        }
        const bool full = v[0].a == 255 && v[1].a == 255 && v[2].a == 255 && v[3].a == 255;
        const bool blend = !full || (t && !t->opaque);
        if (blend != runBlend && !mRunVertices.empty()) {
            drawRun(t, runBlend);
        }
        runBlend = blend;
        const int base = static_cast<int>(mRunVertices.size());
        mRunVertices.insert(mRunVertices.end(), v, v + 4);
        for (int k : {0, 1, 2, 2, 1, 3}) {
            mRunIndices.push_back(base + k);
        }
    }
    if (!mRunVertices.empty()) {
        drawRun(t, runBlend);
    }
}

// A turned rectangle (the windmill's sails) is turned here, texel by texel
// into a scratch picture, and copied from that with blending: SDL's
// triangle rasteriser (and its own turning copy) cost several times more for
// the same pixels. Like the rasteriser it takes the nearest texel, at any
// scale. Only for pictures whose pixels the software renderer lets us read,
// cut upright; false leaves the quad to the triangle path.
bool SdlRenderer::drawTurned(SdlTexture* t, const Vertex* v) {
    if (!t->readable) {
        return false;
    }
    // Corners bottom-left, bottom-right, top-left, top-right; y down.
    const float ax = v[1].x - v[0].x, ay = v[1].y - v[0].y;
    const float bx = v[2].x - v[0].x, by = v[2].y - v[0].y;
    const float aa = ax * ax + ay * ay, bb = bx * bx + by * by;
    const bool uvUpright = v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[2].u && v[1].u == v[3].u;
    const bool rectangle = std::abs(ax * bx + ay * by) <= 1e-3f * std::sqrt(aa * bb) &&
                           std::abs(v[3].x - (v[1].x + bx)) < 0.01f &&
                           std::abs(v[3].y - (v[1].y + by)) < 0.01f;
    if (!uvUpright || !rectangle || aa < 1 || bb < 1) {
        return false;
    }
    const auto tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    const float u0 = v[0].u * tw, u1 = v[1].u * tw, t0 = v[0].v * th, t2 = v[2].v * th;
    SDL_Rect view;
    SDL_RenderGetViewport(mRenderer, &view);
    const float xs[4] = {v[0].x, v[1].x, v[2].x, v[3].x}, ys[4] = {v[0].y, v[1].y, v[2].y, v[3].y};
    const int left = std::max(0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))));
    const int top = std::max(0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
    const int right = std::min(view.w, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))));
    const int bottom = std::min(view.h, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
    if (right <= left || bottom <= top) {
        return true;
    }
    const int w = right - left, h = bottom - top;
    if (!mTurned.texture || mTurned.width < w || mTurned.height < h) {
        const int grownW = std::max(w, mTurned.width), grownH = std::max(h, mTurned.height);
        if (mTurned.texture) {
            SDL_DestroyTexture(mTurned.texture);
        }
        mTurned.texture =
            SDL_CreateTexture(mRenderer, kAlphaFormat, SDL_TEXTUREACCESS_STREAMING, grownW, grownH);
        mTurned.width = mTurned.texture ? grownW : 0;
        mTurned.height = mTurned.texture ? grownH : 0;
        if (!mTurned.texture) {
            return false;
        }
    }
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    const SDL_Rect area{0, 0, w, h};
    if (SDL_LockTexture(t->texture, nullptr, &from, &fromPitch) != 0) {
        t->readable = false;
        return false;
    }
    if (SDL_LockTexture(mTurned.texture, &area, &to, &toPitch) != 0) {
        SDL_UnlockTexture(t->texture);
        return false;
    }
    // A pixel centre p lies at p = v0 + s a + r b; s and r run along a row
    // by fixed steps, and the texel is where they land between the cut's edges.
    const float ds = ax / aa, dr = bx / bb;
    const float sx0 = std::min(u0, u1), sy0 = std::min(t0, t2);
    const int maxX = t->width - 1, maxY = t->height - 1;
    mTurnedSpans.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        auto* out =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + static_cast<std::ptrdiff_t>(y) * toPitch);
        const float px = static_cast<float>(left) + 0.5f - v[0].x;
        const float py = static_cast<float>(top + y) + 0.5f - v[0].y;
        const float s0 = (px * ax + py * ay) / aa, r0 = (px * bx + py * by) / bb;
        // The columns where both stay within [0, 1).
        float lo = 0, hi = static_cast<float>(w);
        for (auto [start, step] : {std::pair{s0, ds}, std::pair{r0, dr}}) {
            if (step == 0) {
                if (start < 0 || start >= 1) {
                    hi = lo;
                }
                continue;
            }
            const float e0 = -start / step, e1 = (1 - start) / step;
            lo = std::max(lo, std::min(e0, e1));
            hi = std::min(hi, std::max(e0, e1));
        }
        const int first = std::clamp(static_cast<int>(std::ceil(lo)), 0, w);
        const int last = std::clamp(static_cast<int>(std::ceil(hi)), first, w);
        std::fill(out, out + first, 0u);
        std::fill(out + last, out + w, 0u);
        mTurnedSpans[static_cast<std::size_t>(y)] = {first, last, s0, r0};
    }
    // In tiles, so that the texels a tile reads stay in the cache however
    // the picture is turned.
    constexpr int kTile = 32;
    for (int ty0 = 0; ty0 < h; ty0 += kTile) {
        for (int tx0 = 0; tx0 < w; tx0 += kTile) {
            for (int y = ty0; y < std::min(h, ty0 + kTile); ++y) {
                const TurnedSpan& span = mTurnedSpans[static_cast<std::size_t>(y)];
                const int x0 = std::max(span.first, tx0), x1 = std::min(span.last, tx0 + kTile);
                auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) +
                                                      static_cast<std::ptrdiff_t>(y) * toPitch);
                for (int x = x0; x < x1; ++x) {
                    const float sv = span.s + ds * static_cast<float>(x),
                                rv = span.r + dr * static_cast<float>(x);
                    const float fu = u0 + sv * (u1 - u0), fv = t0 + rv * (t2 - t0);
                    const int tx = std::clamp(static_cast<int>(std::max(fu, sx0)), 0, maxX);
                    const int ty = std::clamp(static_cast<int>(std::max(fv, sy0)), 0, maxY);
                    out[x] = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from) +
                                                             static_cast<std::ptrdiff_t>(ty) * fromPitch)[tx];
                }
            }
        }
    }
    SDL_UnlockTexture(mTurned.texture);
    SDL_UnlockTexture(t->texture);
    SDL_SetTextureBlendMode(mTurned.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(mTurned.texture, v[0].r, v[0].g, v[0].b);
    SDL_SetTextureAlphaMod(mTurned.texture, v[0].a);
    const SDL_Rect dst{left, top, w, h};
    SDL_RenderCopy(mRenderer, mTurned.texture, &area, &dst);
    return true;
}

// SDL's software renderer scales a copy that crosses the target's edge as a
// whole into a temporary picture before clipping it: during a zoom the
// world's backdrop, mostly off screen, would be smoothed every frame in
// full. So a scaled copy is cut to the texels that land on the target.
// False when nothing of it shows.
bool SdlRenderer::clipScaled(SDL_Rect& src, SDL_FRect& dst) const {
    if (src.w <= 0 || src.h <= 0 ||
        (dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h))) {
        return true;
    }
    SDL_Rect view;
    SDL_RenderGetViewport(mRenderer, &view);
    const int w = view.w, h = view.h;
    if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= static_cast<float>(w) &&
        dst.y + dst.h <= static_cast<float>(h)) {
        return true;
    }
    const float kx = dst.w / static_cast<float>(src.w), ky = dst.h / static_cast<float>(src.h);
    const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    const float x1 = std::min(dst.x + dst.w, static_cast<float>(w)),
                y1 = std::min(dst.y + dst.h, static_cast<float>(h));
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    // Whole texels, and where they land as before: the copy may still reach
    // past the edge by less than a texel, which SDL then scales on its own.
    const int c0 = std::max(0, static_cast<int>(std::floor((x0 - dst.x) / kx)));
    const int c1 = std::min(src.w, static_cast<int>(std::ceil((x1 - dst.x) / kx)));
    const int r0 = std::max(0, static_cast<int>(std::floor((y0 - dst.y) / ky)));
    const int r1 = std::min(src.h, static_cast<int>(std::ceil((y1 - dst.y) / ky)));
    src = SDL_Rect{src.x + c0, src.y + r0, c1 - c0, r1 - r0};
    dst = SDL_FRect{dst.x + static_cast<float>(c0) * kx, dst.y + static_cast<float>(r0) * ky,
                    static_cast<float>(c1 - c0) * kx, static_cast<float>(r1 - r0) * ky};
    return src.w > 0 && src.h > 0 && dst.w >= 1 && dst.h >= 1;
}

namespace {

// Quads come as four corners: top left, top right, bottom left, bottom right.
bool sameColour(const Vertex& a, const Vertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// All four corners of one colour.
bool isPlain(const Vertex* v) {
    return sameColour(v[0], v[1]) && sameColour(v[0], v[2]) && sameColour(v[0], v[3]);
}

// Sides along the axes on the screen.
bool isUpright(const Vertex* v) {
    return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x;
}

// Sides along the axes in the picture too.
bool hasUprightPicture(const Vertex* v) {
    return v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[2].u && v[1].u == v[3].u;
}

const int kQuad[6] = {0, 1, 2, 2, 1, 3};

} // namespace

// An upright quad of one colour as a copy of the picture's rectangle,
// mirrored where its corners say so.
void SdlRenderer::copyQuad(SdlTexture* t, const Vertex* v) {
    const auto tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    const float u0 = std::min(v[0].u, v[1].u) * tw, u1 = std::max(v[0].u, v[1].u) * tw;
    const float t0 = std::min(v[0].v, v[2].v) * th, t1 = std::max(v[0].v, v[2].v) * th;
    // Cut as SDL cuts the rectangle it finds in triangles, so either way
    // draws the same pixels.
    const int sx = static_cast<int>(u0), sy = static_cast<int>(t0);
    SDL_Rect src{sx, sy, static_cast<int>(u1 - static_cast<float>(sx)),
                 static_cast<int>(t1 - static_cast<float>(sy))};
    SDL_FRect dst{std::min(v[0].x, v[1].x), std::min(v[0].y, v[2].y), std::abs(v[1].x - v[0].x),
                  std::abs(v[2].y - v[0].y)};
    int flip = SDL_FLIP_NONE;
    if ((v[1].x - v[0].x) * (v[1].u - v[0].u) < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((v[2].y - v[0].y) * (v[2].v - v[0].v) < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    if (flip == SDL_FLIP_NONE && !clipScaled(src, dst)) {
        return;
    }
    SDL_SetTextureColorMod(t->texture, v[0].r, v[0].g, v[0].b);
    SDL_SetTextureAlphaMod(t->texture, v[0].a);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(mRenderer, t->texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(mRenderer, t->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

// A software renderer draws an upright quad as a copy of a rectangle, and a
// mirrored one too when asked for it so; as triangles it would cost many
// times more.
void SdlRenderer::drawCopies(SdlTexture* t) {
    for (std::size_t i = 0; i < mRunVertices.size(); i += 4) {
        const Vertex* v = &mRunVertices[i];
        const bool upright = isUpright(v) && hasUprightPicture(v);
        const bool plain = isPlain(v);
        if (!upright && plain && drawTurned(t, v)) {
            continue;
        }
        if (!upright || !plain || v[0].x == v[1].x || v[0].y == v[2].y) {
            SDL_RenderGeometry(mRenderer, t->texture, reinterpret_cast<const SDL_Vertex*>(v), 4, kQuad, 6);
        } else {
            copyQuad(t, v);
        }
    }
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->texture, 255);
}

void SdlRenderer::drawRun(SdlTexture* t, bool blend) {
    const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (t) {
        SDL_SetTextureBlendMode(t->texture, mode);
        if (mSoftware) {
            drawCopies(t);
        } else {
            SDL_RenderGeometry(mRenderer, t->texture,
                               reinterpret_cast<const SDL_Vertex*>(mRunVertices.data()),
                               static_cast<int>(mRunVertices.size()), mRunIndices.data(),
                               static_cast<int>(mRunIndices.size()));
        }
    } else {
        // Fills that are upright rectangles of one colour go as rectangles,
        // which keep the blend mode asked for.
        SDL_SetRenderDrawBlendMode(mRenderer, mode);
        for (std::size_t i = 0; i < mRunVertices.size(); i += 4) {
            const Vertex* v = &mRunVertices[i];
            if (isUpright(v) && isPlain(v)) {
                const SDL_FRect r{std::min(v[0].x, v[1].x), std::min(v[0].y, v[2].y),
                                  std::abs(v[1].x - v[0].x), std::abs(v[2].y - v[0].y)};
                SDL_SetRenderDrawColor(mRenderer, v[0].r, v[0].g, v[0].b, v[0].a);
                SDL_RenderFillRectF(mRenderer, &r);
            } else {
                SDL_RenderGeometry(mRenderer, nullptr, reinterpret_cast<const SDL_Vertex*>(v), 4, kQuad, 6);
            }
        }
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    }
    mRunVertices.clear();
    mRunIndices.clear();
}

bool SdlRenderer::isScalingDear() const {
    return mSoftware;
}

TextureHandle* SdlRenderer::makeTarget(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(mRenderer, opaque ? kOpaqueFormat : kAlphaFormat,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        log("render: cannot make a %dx%d render target (%s)", width, height, SDL_GetError());
        return nullptr;
    }
    return wrap(texture, width, height, true, opaque);
}

void SdlRenderer::pushRenderTarget(TextureHandle* target, Color4B clearColor) {
    // A refused push adds nothing to mTargets, so a pop made for it would take off the target
    // outside it.
    SdlTexture* t = live(target);
    if (!t || !t->renderTarget) {
        log("render: push of something that is not a render target ignored");
        return;
    }
    mTargets.push_back(t);
    SDL_SetRenderTarget(mRenderer, t->texture);
    SDL_SetRenderDrawColor(mRenderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(mRenderer);
}

void SdlRenderer::popRenderTarget() {
    if (mTargets.empty()) {
        return;
    }
    mTargets.pop_back();
    // Drawing goes on in the enclosing target, or the window, without a clear, so what was there
    // before the push remains.
    SDL_SetRenderTarget(mRenderer, mTargets.empty() ? nullptr : mTargets.back()->texture);
}

Size SdlRenderer::measureText(const TextRequest& request) {
    return mFonts.measure(request);
}

TextureHandle* SdlRenderer::rasterizeText(const TextRequest& request) {
    SDL_Surface* surface = mFonts.render(request);
    if (!surface) {
        return nullptr;
    }
    TextureHandle* t = fromSurface(surface, true);
    SDL_FreeSurface(surface);
    return t;
}

bool SdlRenderer::readPixels(TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) {
    SdlTexture* t = live(target);
    // Null asks for the window's pixels; any other handle must be a live render target.
    if (target && (!t || !t->renderTarget)) {
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    if (t) {
        SDL_SetRenderTarget(mRenderer, t->texture);
        width = t->width;
        height = t->height;
    } else {
        SDL_SetRenderTarget(mRenderer, nullptr);
        SDL_GetRendererOutputSize(mRenderer, &width, &height);
    }
    // The whole target, bars included: reading is relative to the viewport.
    SDL_Rect view;
    // Read after the target switch and put back before the switch below, since the viewport goes
    // with the target.
    SDL_RenderGetViewport(mRenderer, &view);
    SDL_RenderSetViewport(mRenderer, nullptr);
    // Rows are packed without gaps, so 800x480 takes 1,536,000 bytes. The cast comes first so that
    // the product is computed in size_t, not int.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    bool ok = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_RenderSetViewport(mRenderer, &view);
    SDL_SetRenderTarget(mRenderer, previous);
    if (!ok) {
        log("render: cannot read pixels (%s)", SDL_GetError());
    }
    return ok;
}

} // namespace engine
