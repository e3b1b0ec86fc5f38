#pragma once

#include "engine/core/Types.h"
#include "engine/events/Key.h"
#include "engine/events/Touch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application;
struct InputEvent;
class DeferredAudioBackend;
class GLView;
class Renderer;

struct RunConfig {
    std::string title = "Velorine";
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    // Windowed: stretch the picture to the window instead of keeping its
    // shape with bars around it.
    bool stretch = false;
    // Windowed: accept SDL's offscreen and dummy video drivers, which show
    // nothing (tests of the window code); otherwise they are refused.
    bool allowInvisibleDisplay = false;
    // No window and no sound card: draw into a picture, record the sounds.
    bool headless = false;
    // Headless: frames to run (0: until the game ends). Windowed: ignored.
    int frames = 0;
    // Headless: where to write the last frame as PNG (empty: nowhere).
    std::string shotPath;
    // The art set: 1 or 2 (the @2x files) forces one; 0 lets a window pick
    // by its drawable size at launch. Headless runs pick 1x, so their
    // pictures do not depend on the art set built.
    int artScale = 0;
    // The pictures the first frame needs (full paths, 1x), decoded while
    // the window opens, in the art set it will pick.
    std::vector<std::string> earlyPictures;
};

// Owns the back end and the frame loop. Windowed, game frames are exactly
// 1/60 s of game time each and are paced to the wall clock whatever the
// display rate; headless, frames run back to back as fast as they can.
class Runner {
public:
    // Called before each Director step with the number of the frame about
    // to run (0 first). Scripted play and the desktop host hang off it.
    using FrameHook = std::function<void(unsigned frame)>;

    explicit Runner(RunConfig config);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // The runner of the run in progress, or null.
    static Runner* current();

    // The art set a window whose drawable is `drawable` pixels shows best:
    // 2 when the 1x art, fitted to it by the policy, would be magnified more
    // than 1.25 times (on its longer stretch), else 1.
    static int artScaleFor(Size drawable, Size design, bool stretch);

    void setFrameHook(FrameHook hook) { mHook = std::move(hook); }
    // Sees every window touch, in design points, just before the game does
    // (recording a session hangs off it).
    using TouchHook = std::function<void(unsigned frame, TouchPhase phase, Vec2 designPoint)>;
    void setTouchHook(TouchHook hook) { mTouchHook = std::move(hook); }
    // Window keys the runner does not keep for itself (F11 and Alt+Enter
    // toggle full screen), as they are pressed, before the next frame.
    using KeyHook = std::function<void(Key key)>;
    void setKeyHook(KeyHook hook) { mKeyHook = std::move(hook); }
    // With this hook set, the keyboard's keys come here as the keys
    // themselves (engine/events/KeyCode.h), for a game whose player may
    // choose what they do; a controller's buttons still go to the key hook.
    using KeyCodeHook = std::function<void(int code)>;
    void setKeyCodeHook(KeyCodeHook hook) { mKeyCodeHook = std::move(hook); }
    // Asked whenever the loop checks whether to go on, in the background
    // too, when no frame runs: true ends the run (a host told to stop).
    using QuitCheck = std::function<bool()>;
    void setQuitCheck(QuitCheck check) { mQuitCheck = std::move(check); }
    const RunConfig& getConfig() const { return mConfig; }

    // Launches `app` and runs until the window closes, the game ends or the
    // frames are done; then shuts down audio and frees every picture.
    // 0 when all went well; 1 when the surface could not be made, launch
    // failed or the screenshot could not be written; kNoDisplay when a
    // window was wanted and there is no display to show it on.
    static constexpr int kNoDisplay = 2;
    int run(Application& app);

    // The same run for a host that owns the loop (a browser's animation
    // frames, a managed runtime): start once, step until it returns false,
    // then finish. start() returns 0 when the game is launched, otherwise
    // what run() would have returned, with everything shut down again.
    int start(Application& app);
    // Takes the window's events, then runs one game frame unless the game is
    // in the background. No pacing: the caller decides when. False once the
    // run is over (window closed, game ended, frames done).
    bool step();
    // Runs a started run to its end as run() does: paced to the wall clock
    // in a window, back to back headless. Then call finish().
    void loop();
    // Ends a started run: the headless shot, audio and pictures. What run()
    // returns.
    int finish();
    bool isRunning() const;

    // The host's life cycle: the app went to the background (only the frame
    // loop stops) and came back. Each acts once however often it is called.
    void pause();
    void resume();
    bool isPaused() const { return mPaused; }
    // The host saw the touch in progress cancelled (a browser's
    // touchcancel): it ends as cancelled, after the window's events already
    // queued, and its finger's lifting then presses nothing.
    void cancelTouch();
    // A touch from the host, in design points, seen by the touch hook and
    // then by the game.
    void touch(TouchPhase phase, int id, Vec2 designPoint);

    GLView* getGLView() const { return mView.get(); }
    // Names the surface (the window title).
    GLView* nameView(const std::string& name);
    Renderer* getRenderer() const;
    unsigned getFrame() const { return mFrame; }
    // The frame drawn last, as PNG.
    bool saveScreenshot(const std::string& path);

    // Ends the loop after the current frame.
    void quit() { mQuit = true; }

private:
    bool openSurface();
    void pumpEvents(int waitMs);
    void windowTouch(const InputEvent& event);
    void frame();
    void runWindowed();
    void shutdown();
    // Tells the application, once.
    void showedFirstFrame();

    struct Backend;
    RunConfig mConfig;
    std::unique_ptr<Backend> mBackend;
    std::unique_ptr<GLView> mView;
    FrameHook mHook;
    TouchHook mTouchHook;
    KeyHook mKeyHook;
    KeyCodeHook mKeyCodeHook;
    QuitCheck mQuitCheck;
    Application* mApp = nullptr;
    unsigned mFrame = 0;
    bool mQuit = false;
    bool mPaused = false;
    // A touch that went down in the bars: it and its moves are nobody's.
    bool mTouchInBars = false;
    bool mNoDisplay = false;
    // Windowed, until the first frame is shown: where the game's sounds wait.
    DeferredAudioBackend* mDeferredAudio = nullptr;
    // The application was told; the first frame was shown.
    bool mShownFirstFrame = false;
    bool mFirstFrameDone = false;
};

} // namespace engine
