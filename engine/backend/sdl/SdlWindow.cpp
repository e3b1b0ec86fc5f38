#include "engine/backend/sdl/SdlWindow.h"

#include "engine/backend/sdl/GraphicsDevice.h"
#include "engine/services/Log.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {

void refuse(const char* why) {
    log("window: no display to open a window on (%s). Set DISPLAY (or WAYLAND_DISPLAY) to a running "
        "display, or run with --headless.",
        why);
}

} // namespace

bool SdlWindow::isInvisibleDriver(const char* name) {
    return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
}

void SdlWindow::prepareEnvironment() {
#ifdef __linux__
    // The game reads no typed text, so X's input method needs no compose
    // table: parsing the locale's, thousands of lines at every start, was
    // over half the time it took to open the display. One set already stays.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height, bool fullscreen,
                                             bool allowInvisible, bool* noDisplay) {
    if (noDisplay) {
        *noDisplay = false;
    }
    // Linear filtering wherever the design picture is stretched to the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string error = SDL_GetError();
        if (noDisplay) {
            *noDisplay = true;
        }
        refuse(error.c_str());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw into nothing: the
    // game would run unseen for ever.
    if (const char* driver = SDL_GetCurrentVideoDriver(); !allowInvisible && isInvisibleDriver(driver)) {
        if (noDisplay) {
            *noDisplay = true;
        }
        const std::string why = std::string("video driver \"") + driver + "\"";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        refuse(why.c_str());
        return nullptr;
    }
    // Without a graphics device GL is drawn in software all the same, and
    // starting it (Mesa's llvmpipe) costs more than the rest of the launch
    // together. SDL's own software renderer draws the picture the headless
    // runs draw, at no more cost a frame. SDL_RENDER_DRIVER still wins.
    const bool gpu = hasGraphicsDevice();
    if (!gpu) {
        // Nor may the window's surface start GL to find out whether it is fast.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w->mWindow =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->mWindow) {
        log("window: cannot open a window (%s)", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->mSdlRenderer = SDL_CreateRenderer(w->mWindow, -1,
                                         (gpu ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE) |
                                             SDL_RENDERER_TARGETTEXTURE);
    w->mAccelerated = w->mSdlRenderer != nullptr;
    if (!w->mSdlRenderer) {
        w->mSdlRenderer = SDL_CreateRenderer(w->mWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->mSdlRenderer) {
        log("window: no renderer (%s)", SDL_GetError());
        SDL_DestroyWindow(w->mWindow);
        w->mWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->mSdlRenderer, &info) == 0) {
        w->mAccelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        log("window: %s renderer \"%s\"%s", w->mAccelerated ? "accelerated" : "software", info.name,
            gpu ? "" : " (no graphics device)");
    }
    w->mRenderer = std::make_unique<SdlRenderer>(w->mSdlRenderer);
    // Controllers are a help, not a need: a game without them still plays.
    // Those plugged in already are reported as added, and opened then.
    w->mControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!w->mControllers) {
        log("window: no game controllers (%s)", SDL_GetError());
    }
    Size size = w->getWindowSize();
    w->mInput.setWindowSize(static_cast<int>(size.width), static_cast<int>(size.height));
    return w;
}

SdlWindow::~SdlWindow() {
    mRenderer.reset();
    if (mSdlRenderer) {
        SDL_DestroyRenderer(mSdlRenderer);
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        if (mControllers) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last one out also lets SDL free what it keeps beside its subsystems.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(mWindow, title.c_str());
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullscreen() {
    const bool to = !isFullscreen();
    if (SDL_SetWindowFullscreen(mWindow, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("window: cannot %s full screen (%s)", to ? "go" : "leave", SDL_GetError());
        return;
    }
    log("window: %s", to ? "full screen" : "in a window again");
}

Size SdlWindow::getWindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::queueTouchCancel() {
    SDL_Event event{};
    event.type = SdlInput::touchCancelEventType();
    if (event.type == static_cast<Uint32>(-1) || SDL_PushEvent(&event) < 0) {
        log("window: cannot queue a touch cancel (%s)", SDL_GetError());
    }
}

void SdlWindow::pump(std::vector<InputEvent>& out, int waitMs) {
    SDL_Event event;
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs)) {
        mInput.handle(event, out);
    }
    while (SDL_PollEvent(&event)) {
        mInput.handle(event, out);
    }
}

} // namespace engine
