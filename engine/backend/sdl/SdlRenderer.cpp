#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/backend/sdl/PicturePrefetch.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

static_assert(sizeof(SDL_Vertex) == sizeof(Vertex), "engine vertices go to SDL_RenderGeometry as they are");
static_assert(offsetof(SDL_Vertex, color) == offsetof(Vertex, r));
static_assert(offsetof(SDL_Vertex, tex_coord) == offsetof(Vertex, u));

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : mRenderer(renderer) {
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    SDL_SetRenderTarget(mRenderer, nullptr);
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
    SDL_RenderSetViewport(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
}

void SdlRenderer::setViewport(const Rect& area) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    const SDL_Rect view{static_cast<int>(area.origin.x), static_cast<int>(area.origin.y),
                        static_cast<int>(area.size.width), static_cast<int>(area.size.height)};
    if (!mTargets.empty() || (view.x == 0 && view.y == 0 && view.w == w && view.h == h)) {
        return;
    }
    SDL_RenderSetViewport(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    SDL_RenderClear(mRenderer);
    // The viewport also clips: what lies beyond the picture's edge stays in the bars' colour.
    SDL_RenderSetViewport(mRenderer, &view);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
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

TextureHandle* SdlRenderer::wrap(SDL_Texture* texture, int width, int height, bool target) {
    // Scaled pictures are smoothed; the game's art is drawn for it.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto* t = new SdlTexture;
    t->texture = texture;
    t->width = width;
    t->height = height;
    t->renderTarget = target;
    mLive.emplace(t, t);
    return t;
}

SdlTexture* SdlRenderer::live(TextureHandle* handle) const {
    auto it = mLive.find(handle);
    return it == mLive.end() ? nullptr : it->second;
}

TextureHandle* SdlRenderer::fromSurface(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(mRenderer, surface);
    if (!texture) {
        log("render: cannot make a %dx%d texture (%s)", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    return wrap(texture, surface->w, surface->h, false);
}

TextureHandle* SdlRenderer::createTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        log("render: cannot make a %dx%d texture (%s)", width, height, SDL_GetError());
        return nullptr;
    }
    if (rgba) {
        SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    }
    return wrap(texture, width, height, false);
}

TextureHandle* SdlRenderer::loadTexture(const std::string& path) {
    SDL_Surface* surface = PicturePrefetch::take(path);
    if (!surface) {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) {
        log("render: cannot read picture %s (%s)", path.c_str(), IMG_GetError());
        return nullptr;
    }
    TextureHandle* t = fromSurface(surface);
    SDL_FreeSurface(surface);
    return t;
}

void SdlRenderer::destroyTexture(TextureHandle* texture) {
    SdlTexture* t = live(texture);
    if (!t) {
        return;
    }
    mLive.erase(texture);
    SDL_DestroyTexture(t->texture);
    delete t;
}

void SdlRenderer::drawTriangles(TextureHandle* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0) {
        return;
    }
    SDL_Texture* sdl = texture ? static_cast<SdlTexture*>(texture)->texture : nullptr;
    SDL_RenderGeometry(mRenderer, sdl, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
}

TextureHandle* SdlRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        log("render: cannot make a %dx%d render target (%s)", width, height, SDL_GetError());
        return nullptr;
    }
    return wrap(texture, width, height, true);
}

void SdlRenderer::pushRenderTarget(TextureHandle* target, Color4B clearColor) {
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
    TextureHandle* t = fromSurface(surface);
    SDL_FreeSurface(surface);
    return t;
}

bool SdlRenderer::readPixels(TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) {
    SdlTexture* t = live(target);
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
    SDL_RenderGetViewport(mRenderer, &view);
    SDL_RenderSetViewport(mRenderer, nullptr);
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
