#pragma once

#include "engine/backend/sdl/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// Draws for real without a display: SDL's software renderer on an in-memory
// surface, with SDL's dummy video and audio drivers, so it runs on machines
// with no X server and no sound card. What it draws is what a player sees.
class HeadlessSurface {
public:
    // Null (with one log line) when SDL cannot make the surface.
    static std::unique_ptr<HeadlessSurface> create(int width = 800, int height = 480);
    ~HeadlessSurface();
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;

    SdlRenderer& getRenderer() { return *mRenderer; }
    int getWidth() const;
    int getHeight() const;

    // RGBA of one pixel of the last frame, origin top-left.
    uint32_t pixel(int x, int y) const;

private:
    HeadlessSurface() = default;

    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mSdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> mRenderer;
};

// The frame drawn last by `renderer` (its window or surface), as PNG, opaque.
bool saveScreenshot(Renderer& renderer, const std::string& path);

// Writes RGBA8 rows (top to bottom) as a PNG; false with a log line on
// failure, which leaves whatever was at `path` before (a read-only file is
// never replaced) and no part of the new picture.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace engine
