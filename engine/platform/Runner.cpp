#include "engine/platform/Runner.h"

#include "engine/backend/headless/HeadlessSurface.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"

#include <chrono>
#include <thread>
#include <vector>

namespace engine {

namespace {
Runner* sCurrent = nullptr;
// After a stall (a debugger, a dragged window) the game catches up this many
// frames at most instead of racing through the lost time.
constexpr int kMaxCatchUpFrames = 5;
// How long the loop sleeps waiting for events while in the background.
constexpr int kBackgroundWaitMs = 100;
} // namespace

struct Runner::Backend {
    std::unique_ptr<HeadlessSurface> headless;
    std::unique_ptr<SdlWindow> window;

    Renderer* renderer() const {
        if (headless) {
            return &headless->getRenderer();
        }
        return window ? &window->getRenderer() : nullptr;
    }
};

Runner::Runner(RunConfig config) : mConfig(std::move(config)), mBackend(std::make_unique<Backend>()) {}

Runner::~Runner() {
    if (sCurrent == this) {
        sCurrent = nullptr;
    }
}

Runner* Runner::current() {
    return sCurrent;
}

Renderer* Runner::getRenderer() const {
    return mBackend->renderer();
}

GLView* Runner::nameView(const std::string& name) {
    if (!mView) {
        return nullptr;
    }
    mView->setViewName(name);
    if (mBackend->window) {
        mBackend->window->setTitle(name);
    }
    return mView.get();
}

bool Runner::openSurface() {
    Size size{static_cast<float>(mConfig.width), static_cast<float>(mConfig.height)};
    if (mConfig.headless) {
        mBackend->headless = HeadlessSurface::create(mConfig.width, mConfig.height);
        if (!mBackend->headless) {
            return false;
        }
    } else {
        mBackend->window =
            SdlWindow::create(mConfig.title, mConfig.width, mConfig.height, mConfig.fullscreen);
        if (!mBackend->window) {
            return false;
        }
        size = mBackend->window->getWindowSize();
    }
    mView = std::make_unique<GLView>(mConfig.title, size, mConfig.headless);
    Director* director = Director::getInstance();
    director->setRenderer(mBackend->renderer());
    director->setFrameSize(size.width, size.height);
    return true;
}

int Runner::run(Application& app) {
    sCurrent = this;
    mFrame = 0;
    mQuit = false;
    app.initGLContextAttrs();
    if (!openSurface()) {
        sCurrent = nullptr;
        return 1;
    }
    if (mConfig.headless) {
        log("headless: sounds are recorded, not played");
        AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
    } else {
        AudioEngine::getInstance()->setBackend(SdlAudioBackend::create());
    }
    if (!app.applicationDidFinishLaunching()) {
        log("application: launch failed");
        shutdown();
        return 1;
    }
    int rc = mConfig.headless ? runHeadless() : runWindowed(app);
    shutdown();
    return rc;
}

void Runner::step() {
    if (mHook) {
        mHook(mFrame);
    }
    Director::getInstance()->mainLoopStep();
    ++mFrame;
}

int Runner::runHeadless() {
    Director* director = Director::getInstance();
    for (int i = 0; (mConfig.frames <= 0 || i < mConfig.frames) && !mQuit && !director->isEnded(); ++i) {
        step();
    }
    if (!mConfig.shotPath.empty() && !saveScreenshot(mConfig.shotPath)) {
        return 1;
    }
    return 0;
}

int Runner::runWindowed(Application& app) {
    using Clock = std::chrono::steady_clock;
    Director* director = Director::getInstance();
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director->getAnimationInterval()));
    std::vector<InputEvent> events;
    bool background = false;
    auto due = Clock::now();

    while (!mQuit && !director->isEnded()) {
        events.clear();
        mBackend->window->pump(events, background ? kBackgroundWaitMs : 0);
        for (const InputEvent& e : events) {
            switch (e.kind) {
            case InputEvent::Kind::TOUCH: {
                Vec2 point = director->convertToGL(e.windowPoint);
                if (mTouchHook) {
                    mTouchHook(mFrame, e.phase, point);
                }
                director->getEventDispatcher()->handleTouch(e.phase, e.id, point);
                break;
            }
            case InputEvent::Kind::BACKGROUND:
                background = true;
                app.applicationDidEnterBackground();
                break;
            case InputEvent::Kind::FOREGROUND:
                background = false;
                app.applicationWillEnterForeground();
                // Time spent away is not game time.
                due = Clock::now();
                break;
            case InputEvent::Kind::RESIZED:
                director->setFrameSize(e.windowPoint.x, e.windowPoint.y);
                mView->setFrameSize({e.windowPoint.x, e.windowPoint.y});
                break;
            case InputEvent::Kind::QUIT:
                mQuit = true;
                break;
            }
        }
        if (mQuit || background) {
            continue;
        }
        auto now = Clock::now();
        if (now - due > frame * kMaxCatchUpFrames) {
            due = now - frame * kMaxCatchUpFrames;
        }
        while (due <= now && !mQuit && !director->isEnded()) {
            step();
            due += frame;
        }
        std::this_thread::sleep_until(due);
    }
    return 0;
}

bool Runner::saveScreenshot(const std::string& path) {
    Renderer* renderer = mBackend->renderer();
    return renderer && engine::saveScreenshot(*renderer, path);
}

void Runner::shutdown() {
    AudioEngine::getInstance()->end();
    // Scenes and caches hold pictures of this back end: let them go while it lives.
    Director::resetForTests();
    Director::getInstance()->setRenderer(nullptr);
    mView.reset();
    mBackend->window.reset();
    mBackend->headless.reset();
    sCurrent = nullptr;
}

} // namespace engine
