#pragma once

#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRenderer.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The desktop window: an SDL window with its renderer (accelerated when the
// machine has one, software otherwise) and the event pump.
class SdlWindow {
public:
    // Null (with one log line) when no window can be opened. `noDisplay` is
    // set when that is because there is no display at all: SDL then offers
    // only drivers that show nothing (offscreen, dummy), which are refused
    // unless `allowInvisible` (tests that drive the window code).
    static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height, bool fullscreen,
                                             bool allowInvisible = false, bool* noDisplay = nullptr);
    // True for a video driver that draws where nobody can see it.
    static bool isInvisibleDriver(const char* name);
    // Sets what the display's libraries read from the environment: call it
    // before create, while no other thread runs.
    static void prepareEnvironment();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& getRenderer() { return *mRenderer; }
    bool isAccelerated() const { return mAccelerated; }
    void setTitle(const std::string& title);
    // Between a window and the whole screen.
    void toggleFullscreen();
    bool isFullscreen() const;
    // Window size in the units of mouse events (not drawable pixels).
    Size getWindowSize() const;

    // Appends what happened since the last call. With `waitMs` > 0 and
    // nothing pending, sleeps up to that long for an event.
    void pump(std::vector<InputEvent>& out, int waitMs = 0);
    // The host took the game away while a finger may be down.
    void cancelTouch(std::vector<InputEvent>& out) { mInput.cancelTouch(out); }
    // The same cancel, after the events already queued: the next pump ends
    // the touch then in progress as cancelled.
    void queueTouchCancel();

private:
    SdlWindow() = default;

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mSdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> mRenderer;
    SdlInput mInput;
    bool mAccelerated = false;
    bool mControllers = false;
};

} // namespace engine
