#include "engine/platform/Runner.h"

#include "engine/actions/TextureCache.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessSurface.h"
#include "engine/backend/sdl/PicturePrefetch.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/DeferredAudioBackend.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <algorithm>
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
// Up to this much magnification the 1x art still looks sharp enough; beyond
// it a window loads the @2x art.
constexpr float kMaxMagnificationOf1x = 1.25F;

// The art set is chosen once the window is open; the size asked for tells
// which set that will be. A full screen is not known yet, but any desktop
// screen (1000 x 600 and up) magnifies enough for the 2x set.
void prefetchEarlyPictures(const RunConfig& config) {
    int scale = config.artScale;
    if (scale == 0 && !config.headless) {
        const Size asked{static_cast<float>(config.width), static_cast<float>(config.height)};
        scale = config.fullscreen
                    ? 2
                    : Runner::artScaleFor(asked, Director::getInstance()->getWinSize(), config.stretch);
    }
    std::vector<std::string> paths;
    for (const std::string& path : config.earlyPictures) {
        const std::string scaled = TextureCache::scaledFileName(path, scale);
        paths.push_back(scale > 1 && FileUtils::getInstance()->isFileExist(scaled) ? scaled : path);
    }
    PicturePrefetch::start(std::move(paths));
}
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

int Runner::artScaleFor(Size drawable, Size design, bool stretch) {
    if (design.width <= 0 || design.height <= 0) {
        return 1;
    }
    const Rect view = Director::fitViewport(
        design, drawable, stretch ? ResolutionPolicy::EXACT_FIT : ResolutionPolicy::SHOW_ALL);
    const float magnified = std::max(view.size.width / design.width, view.size.height / design.height);
    return magnified > kMaxMagnificationOf1x ? 2 : 1;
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
        bool noDisplay = false;
        mBackend->window = SdlWindow::create(mConfig.title, mConfig.width, mConfig.height, mConfig.fullscreen,
                                             mConfig.allowInvisibleDisplay, &noDisplay);
        if (!mBackend->window) {
            mNoDisplay = noDisplay;
            return false;
        }
        size = mBackend->window->getWindowSize();
        if (!mConfig.stretch) {
            Director::getInstance()->setWindowPolicy(ResolutionPolicy::SHOW_ALL);
        }
        Director::getInstance()->setSkipUnchangedFrames(true);
    }
    // Chosen once, before launch loads anything: a window resized later
    // keeps the art it started with.
    int artScale = mConfig.artScale;
    if (artScale == 0 && mBackend->window) {
        const Size drawable = mBackend->window->getRenderer().getTargetSize();
        artScale = artScaleFor(drawable, Director::getInstance()->getWinSize(), mConfig.stretch);
        log("window: drawable %.0fx%.0f, %dx art", drawable.width, drawable.height, artScale);
    }
    TextureCache::getInstance()->setArtScale(artScale == 0 ? 1 : artScale);
    mView = std::make_unique<GLView>(mConfig.title, size, mConfig.headless);
    Director* director = Director::getInstance();
    director->setRenderer(mBackend->renderer());
    director->setFrameSize(size.width, size.height);
    return true;
}

int Runner::run(Application& app) {
    if (int rc = start(app); rc != 0) {
        return rc;
    }
    loop();
    return finish();
}

void Runner::loop() {
    if (!mConfig.headless) {
        runWindowed();
        return;
    }
    while (step()) {
    }
}

int Runner::start(Application& app) {
    sCurrent = this;
    mApp = &app;
    mFrame = 0;
    mQuit = false;
    mPaused = false;
    mShownFirstFrame = false;
    mFirstFrameDone = false;
    app.initGLContextAttrs();
    mNoDisplay = false;
    if (!mConfig.headless) {
        SdlWindow::prepareEnvironment();
    }
    prefetchEarlyPictures(mConfig);
    if (!openSurface()) {
        PicturePrefetch::discard();
        sCurrent = nullptr;
        mApp = nullptr;
        return mNoDisplay ? kNoDisplay : 1;
    }
    if (mConfig.headless) {
        log("headless: sounds are recorded, not played");
        AudioEngine::getInstance()->setBackend(std::make_unique<HeadlessAudioBackend>());
    } else {
        // The sound card is opened after the first frame is shown: probing
        // for one (that may not be there) must not hold the window up.
        auto deferred = std::make_unique<DeferredAudioBackend>();
        mDeferredAudio = deferred.get();
        AudioEngine::getInstance()->setBackend(std::move(deferred));
    }
    if (!app.applicationDidFinishLaunching()) {
        log("application: launch failed");
        shutdown();
        return 1;
    }
    Director::getInstance()->setReleaseUnusedPictures(true);
    return 0;
}

bool Runner::isRunning() const {
    if (!mApp || mQuit || Director::getInstance()->isEnded() || (mQuitCheck && mQuitCheck())) {
        return false;
    }
    return !(mConfig.headless && mConfig.frames > 0 && mFrame >= static_cast<unsigned>(mConfig.frames));
}

bool Runner::step() {
    pumpEvents(0);
    if (isRunning() && !mPaused) {
        frame();
    }
    return isRunning();
}

int Runner::finish() {
    if (!mApp) {
        return 1;
    }
    int rc = 0;
    if (mConfig.headless && !mConfig.shotPath.empty() && !saveScreenshot(mConfig.shotPath)) {
        rc = 1;
    }
    shutdown();
    return rc;
}

void Runner::frame() {
    if (mHook) {
        mHook(mFrame);
    }
    Director::getInstance()->mainLoopStep();
    ++mFrame;
    if (mFirstFrameDone || Director::getInstance()->getDrawnFrames() == 0) {
        return;
    }
    mFirstFrameDone = true;
    if (mDeferredAudio) {
        log("window: first frame shown");
    }
    showedFirstFrame();
    PicturePrefetch::discard();
    if (mDeferredAudio) {
        // Unless the game has put another back end in its place meanwhile.
        if (AudioEngine::getInstance()->getBackend() == mDeferredAudio) {
            mDeferredAudio->open(SdlAudioBackend::create());
        }
        mDeferredAudio = nullptr;
    }
}

void Runner::showedFirstFrame() {
    if (mApp && !mShownFirstFrame) {
        mShownFirstFrame = true;
        mApp->applicationDidShowFirstFrame();
    }
}

void Runner::pause() {
    if (mApp && !mPaused) {
        // A host pause can come while a finger is down (a hidden browser
        // tab). It will not be seen lifting, or its lifting would act on a
        // game that has moved on: it is cancelled now, in the window and in
        // the game, so nothing stays pressed.
        if (mBackend->window) {
            std::vector<InputEvent> events;
            mBackend->window->cancelTouch(events);
            for (const InputEvent& e : events) {
                windowTouch(e);
            }
        }
        Director::getInstance()->getEventDispatcher()->cancelAllTouches();
        mPaused = true;
        mApp->applicationDidEnterBackground();
    }
}

void Runner::cancelTouch() {
    if (!mApp) {
        return;
    }
    if (mBackend->window) {
        mBackend->window->queueTouchCancel();
    } else {
        Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    }
}

void Runner::resume() {
    if (mApp && mPaused) {
        mPaused = false;
        mApp->applicationWillEnterForeground();
    }
}

void Runner::touch(TouchPhase phase, int id, Vec2 designPoint) {
    showedFirstFrame();
    if (mTouchHook) {
        mTouchHook(mFrame, phase, designPoint);
    }
    Director::getInstance()->getEventDispatcher()->handleTouch(phase, id, designPoint);
}

void Runner::windowTouch(const InputEvent& e) {
    Director* director = Director::getInstance();
    if (e.phase == TouchPhase::BEGAN) {
        mTouchInBars = !director->isInViewport(e.windowPoint);
    }
    if (!mTouchInBars) {
        touch(e.phase, e.id, director->convertToGL(e.windowPoint));
    }
}

void Runner::pumpEvents(int waitMs) {
    if (!mBackend->window) {
        return;
    }
    Director* director = Director::getInstance();
    std::vector<InputEvent> events;
    mBackend->window->pump(events, waitMs);
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::TOUCH:
            windowTouch(e);
            break;
        case InputEvent::Kind::BACKGROUND:
            pause();
            break;
        case InputEvent::Kind::FOREGROUND:
            resume();
            director->setNeedsRedraw();
            break;
        case InputEvent::Kind::RESIZED:
            director->setFrameSize(e.windowPoint.x, e.windowPoint.y);
            mView->setFrameSize({e.windowPoint.x, e.windowPoint.y});
            director->setNeedsRedraw();
            break;
        case InputEvent::Kind::EXPOSED:
            director->setNeedsRedraw();
            break;
        case InputEvent::Kind::QUIT:
            mQuit = true;
            break;
        case InputEvent::Kind::KEY:
            if (e.key == Key::F11 || (e.key == Key::ENTER && e.alt)) {
                mBackend->window->toggleFullscreen();
            } else if (e.code != 0 && mKeyCodeHook) {
                mKeyCodeHook(e.code);
            } else if (mKeyHook && e.key != Key::NONE) {
                mKeyHook(e.key);
            }
            break;
        }
    }
}

// Game frames are paced to the wall clock: each is due 1/60 s after the last.
void Runner::runWindowed() {
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(Director::getInstance()->getAnimationInterval()));
    auto due = Clock::now();

    while (isRunning()) {
        if (mPaused) {
            pumpEvents(kBackgroundWaitMs);
            // Time spent away is not game time.
            due = Clock::now();
            continue;
        }
        auto now = Clock::now();
        if (now - due > interval * kMaxCatchUpFrames) {
            due = now - interval * kMaxCatchUpFrames;
        }
        if (due > now) {
            std::this_thread::sleep_until(due);
            continue;
        }
        step();
        due += interval;
    }
}

bool Runner::saveScreenshot(const std::string& path) {
    Renderer* renderer = mBackend->renderer();
    return renderer && engine::saveScreenshot(*renderer, path);
}

void Runner::shutdown() {
    PicturePrefetch::discard();
    mDeferredAudio = nullptr;
    AudioEngine::getInstance()->end();
    // Scenes and caches hold pictures of this back end: let them go while it lives.
    Director::resetForTests();
    Director::getInstance()->setRenderer(nullptr);
    mView.reset();
    mBackend->window.reset();
    mBackend->headless.reset();
    mApp = nullptr;
    sCurrent = nullptr;
}

} // namespace engine
