#include "engine/backend/headless/HeadlessSurface.h"

#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::unique_ptr<HeadlessSurface> HeadlessSurface::create(int width, int height) {
    // Never reach for a display or a sound card, even when one is there.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("headless: cannot start SDL (%s)", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<HeadlessSurface> h(new HeadlessSurface);
    // The layout of a window's surface, so that what is drawn here goes
    // through the same paths of SDL as in a window.
    h->mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (h->mSurface) {
        h->mSdlRenderer = SDL_CreateSoftwareRenderer(h->mSurface);
    }
    if (!h->mSdlRenderer) {
        log("headless: cannot make a %dx%d drawing surface (%s)", width, height, SDL_GetError());
        if (h->mSurface) {
            SDL_FreeSurface(h->mSurface);
            h->mSurface = nullptr;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    h->mRenderer = std::make_unique<SdlRenderer>(h->mSdlRenderer);
    return h;
}

HeadlessSurface::~HeadlessSurface() {
    mRenderer.reset();
    if (mSdlRenderer) {
        SDL_DestroyRenderer(mSdlRenderer);
    }
    if (mSurface) {
        SDL_FreeSurface(mSurface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last one out also lets SDL free what it keeps beside its subsystems.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

int HeadlessSurface::getWidth() const {
    return mSurface->w;
}

int HeadlessSurface::getHeight() const {
    return mSurface->h;
}

uint32_t HeadlessSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mSurface->w || y >= mSurface->h) {
        return 0;
    }
    const auto* row = static_cast<const uint8_t*>(mSurface->pixels) + y * mSurface->pitch;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], mSurface->format, &r, &g, &b, &a);
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

bool saveScreenshot(Renderer& renderer, const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer.readPixels(nullptr, rgba, w, h)) {
        log("screenshot: cannot read the frame for %s", path.c_str());
        return false;
    }
    // The screen has no see-through parts.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return savePng(path, rgba, w, h);
}

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        log("screenshot: nothing to write to %s", path.c_str());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) {
        log("screenshot: cannot write %s (%s)", path.c_str(), SDL_GetError());
    }
    if (s) {
        SDL_FreeSurface(s);
    }
    return ok;
}

} // namespace engine
