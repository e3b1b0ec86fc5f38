#include "engine/platform/Runner.h"
#include "engine/Engine.h"
#include "engine/actions/Texture2D.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/platform/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes a sprite of one opaque colour. It takes the renderer from the Director, so it is called
// from makeScene or a frame hook, when a run has already set one up.
Sprite* solid(int w, int h, Color3B c) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Filled with 255 so that the loop need only write red, green and blue; the fourth byte,
    // alpha, stays opaque.
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
    }
    return Sprite::createWithTexture(
        Texture2D::createWithHandle(renderer, renderer->createTexture(w, h, px.data())));
}

// Writes down each life-cycle call in order, so a test can compare the whole history at once. An
// empty history after a failed run also tells that launch was never reached.
class TestApp : public Application {
public:
    std::function<Scene*()> makeScene;
    std::vector<std::string> calls;

    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        Director::getInstance()->setDesignResolutionSize(800, 480, ResolutionPolicy::EXACT_FIT);
        // The scene is built here and not before the run, because its textures need the run's
        // renderer. Without makeScene an empty scene is shown.
        Director::getInstance()->runWithScene(makeScene ? makeScene() : Scene::create());
        return true;
    }
    void applicationDidShowFirstFrame() override { calls.push_back("shown"); }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        // The application itself stops and restarts the Director's animation; the Runner's calls
        // only tell it when.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
};

// A scene whose one listener writes down each touch it hears, in design
// points: "began 100,380".
std::function<Scene*()> sceneNoting(std::vector<std::string>& touches) {
    // The closure and the listener's callbacks keep a reference to the vector, so the vector must
    // live as long as the scene can still hear touches.
    return [&touches] {
        Scene* scene = Scene::create();
        auto* listener = EventListenerTouchOneByOne::create();
        auto note = [&touches](const char* what, Touch* t) {
            touches.push_back(std::string(what) + " " + std::to_string(int(t->getLocation().x)) + "," +
                              std::to_string(int(t->getLocation().y)));
        };
        listener->onTouchBegan = [note](Touch* t, Event*) {
            note("began", t);
            // Claims the touch, so that its end or cancellation is delivered to this listener as
            // well.
            return true;
        };
        listener->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
        listener->onTouchCancelled = [note](Touch* t, Event*) { note("cancelled", t); };
        // A fixed priority needs no node to hang the listener on, so the scene can stay empty.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
        return scene;
    };
}

// Red square centred at (150, 100), 100 x 100; a rotated green bar; yellow
// under magenta by local z; a sprite lifted by global z above a later one; a
// half-opaque parent fading its white child.
Scene* knownScene() {
    Scene* scene = Scene::create();
    Sprite* red = solid(100, 100, Color3B(255, 0, 0));
    red->setPosition(150, 100);
    scene->addChild(red);

    Sprite* green = solid(100, 20, Color3B(0, 255, 0));
    green->setPosition(400, 240);
    // Upright, the 100 x 20 bar covers x 390 to 410 and y 190 to 290, so (400, 280) is green and
    // (440, 240) is black. Unrotated it would be the other way round, so the two probes together
    // prove the turn.
    green->setRotation(90);
    scene->addChild(green);

    Sprite* magenta = solid(50, 50, Color3B(255, 0, 255));
    magenta->setPosition(600, 100);
    // Added before yellow but with the higher local z: drawing in the order of adding would leave
    // yellow on top.
    scene->addChild(magenta, 2);
    Sprite* yellow = solid(50, 50, Color3B(255, 255, 0));
    yellow->setPosition(600, 100);
    scene->addChild(yellow, 1);

    Sprite* lifted = solid(50, 50, Color3B(0, 0, 255));
    lifted->setPosition(700, 400);
    // Local z alone, 0 against 5, would put this sprite under the later one; only the global z
    // brings it up.
    lifted->setGlobalZOrder(1);
    scene->addChild(lifted, 0);
    Sprite* later = solid(50, 50, Color3B(0, 255, 255));
    later->setPosition(700, 400);
    scene->addChild(later, 5);

    Node* faded = Node::create();
    faded->setOpacity(128);
    // The parent draws nothing itself, so its opacity can show only through the child. White at
    // 128 of 255 over black gives about 128 in each channel.
    faded->setCascadeOpacityEnabled(true);
    Sprite* white = solid(40, 40, Color3B(255, 255, 255));
    white->setPosition(100, 400);
    faded->addChild(white);
    scene->addChild(faded);
    return scene;
}

// A picture as RGBA bytes, four to a pixel, top row first and with no padding between rows, which
// is the layout the index in at relies on.
struct Png {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // Design point (origin bottom-left) scaled to the picture.
    std::array<int, 3> at(float x, float y) const {
        // For (400, 280) in a 400 x 240 picture this gives column 200 and row (480 - 280) * 240 /
        // 480 = 100. The point must lie inside the design with y above 0, since y = 0 would give
        // row h, one past the last.
        int px_ = static_cast<int>(x * w / 800.0f);
        int py = static_cast<int>((480 - y) * h / 480.0f);
        const uint8_t* p = &px[(static_cast<std::size_t>(py) * w + px_) * 4];
        return {p[0], p[1], p[2]};
    }
};

// A file that cannot be loaded gives a 0 x 0 picture, so the caller must check the size before it
// calls at.
Png readPng(const std::string& file) {
    Png png;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        return png;
    }
    // RGBA32 means the bytes lie as red, green, blue, alpha in memory on any machine, so at can
    // read them by position.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    png.w = c->w;
    png.h = c->h;
    for (int y = 0; y < c->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
        // Only the w * 4 bytes of pixels are copied; the padding up to the pitch is left behind.
        png.px.insert(png.px.end(), row, row + c->w * 4);
    }
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return png;
}

// Gives each test a fresh Director and its own file for a screenshot, and clears both away
// afterwards so that no scene or picture passes to the next test.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        shot = (fs::temp_directory_path() / ("velorine-runner-test-" + std::to_string(getpid()) + ".png"))
                   .string();
    }
    void TearDown() override {
        // Also right for tests that write no screenshot: removing a file that is not there is no
        // error.
        fs::remove(shot);
        Director::resetForTests();
    }
    std::string shot;
};

TEST_F(RunnerTest, HeadlessShotShowsTheKnownSceneStretchedToTheSurface) {
    using RGB = std::array<int, 3>;
    struct Probe {
        float x, y;
        RGB colour;
        const char* what;
    };
    // Points are chosen a little inside or outside an edge. The red square covers x 100 to 200 and
    // y 50 to 150, so (105, 55) lies 5 points within its corner and (95, 100) lies 5 points to its
    // left.
    const Probe probes[] = {
        {150, 100, {255, 0, 0}, "red square centre"},
        {105, 55, {255, 0, 0}, "red square near its bottom-left corner"},
        {95, 100, {0, 0, 0}, "left of the red square"},
        {400, 280, {0, 255, 0}, "rotated bar stands upright"},
        {440, 240, {0, 0, 0}, "beside the rotated bar"},
        {600, 100, {255, 0, 255}, "higher local z on top"},
        {700, 400, {0, 0, 255}, "global z above a later sibling"},
        {100, 400, {128, 128, 128}, "cascaded half opacity"},
    };
    // The same probes in design points must hold at full and at half size, so the picture has to
    // be scaled and not cropped.
    for (Size size : {Size(800, 480), Size(400, 240)}) {
        Director::resetForTests();
        RunConfig config;
        config.headless = true;
        config.frames = 2;
        config.width = static_cast<int>(size.width);
        config.height = static_cast<int>(size.height);
        config.shotPath = shot;
        TestApp app;
        app.makeScene = knownScene;
        Runner runner(config);
        unsigned hooked = 0;
        // Compares and then counts: frames must be numbered 0, 1 without a gap, and the count left
        // over is the number of frames run.
        runner.setFrameHook([&](unsigned frame) { EXPECT_EQ(frame, hooked++); });
        ASSERT_EQ(runner.run(app), 0);
        EXPECT_EQ(hooked, 2u);

        Png png = readPng(shot);
        // Asserted, not just expected, because the probes would index an empty buffer if the
        // screenshot could not be read.
        ASSERT_EQ(png.w, config.width);
        ASSERT_EQ(png.h, config.height);
        for (const Probe& p : probes) {
            RGB got = png.at(p.x, p.y);
            for (int i = 0; i < 3; ++i) {
                // A margin of 3 in each channel leaves room for rounding in the blend and in the
                // scaling.
                EXPECT_NEAR(got[i], p.colour[i], 3) << p.what << " at " << size.width << "x" << size.height;
            }
        }
    }
}

TEST_F(RunnerTest, LaunchFailureAndUnwritableShotAreErrors) {
    struct Failing : TestApp {
        bool applicationDidFinishLaunching() override { return false; }
    } failing;
    RunConfig config;
    config.headless = true;
    config.frames = 1;
    // The Runner is a temporary, gone again before the next one below is made.
    EXPECT_EQ(Runner(config).run(failing), 1);

    // Here launch and the frame can go well; the run still has to report that its picture could
    // not be written.
    config.shotPath = "/nonexistent-folder/shot.png";
    TestApp app;
    EXPECT_EQ(Runner(config).run(app), 1);
}

// A host that owns the loop: each step is one frame, the background holds
// frames back, the frame budget and the game's end stop the run.
TEST_F(RunnerTest, SteppedRunAdvancesOneFramePerStepAndHoldsInTheBackground) {
    TestApp app;
    std::vector<std::string> touches;
    app.makeScene = sceneNoting(touches);
    RunConfig config;
    config.headless = true;
    // A budget of four frames: step answers true after the first three, and false on the fourth
    // although that frame still runs.
    config.frames = 4;
    Runner runner(config);
    std::vector<unsigned> hooked;
    runner.setFrameHook([&](unsigned frame) { hooked.push_back(frame); });
    std::vector<unsigned> touchFrames;
    runner.setTouchHook([&](unsigned frame, TouchPhase, Vec2) { touchFrames.push_back(frame); });

    ASSERT_EQ(runner.start(app), 0);
    EXPECT_TRUE(runner.step());
    EXPECT_TRUE(runner.step());
    EXPECT_EQ(hooked, (std::vector<unsigned>{0, 1}));

    runner.pause();
    // Pausing and resuming twice must not repeat the call to the application; the history below
    // holds one background and one foreground.
    runner.pause();
    // A step in the background answers true, as the run is still alive, but runs no frame: the
    // counter stays at 2.
    EXPECT_TRUE(runner.step());
    EXPECT_TRUE(runner.isPaused());
    EXPECT_EQ(runner.getFrame(), 2u);
    runner.resume();
    runner.resume();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "shown", "background", "foreground"}));

    // A host's touch is already in design points, so nothing is flipped. It reaches the scene at
    // once, without a step, and is hooked under number 2, the frame that comes next.
    runner.touch(TouchPhase::BEGAN, 0, Vec2(120, 340));
    EXPECT_EQ(touches, (std::vector<std::string>{"began 120,340"}));
    EXPECT_EQ(touchFrames, (std::vector<unsigned>{2}));

    EXPECT_TRUE(runner.step());
    EXPECT_FALSE(runner.step()); // the fourth frame was the last
    // Stepping on after the end is allowed and runs nothing: the list below still ends at frame 3.
    EXPECT_FALSE(runner.step());
    EXPECT_EQ(hooked, (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(runner.finish(), 0);
    EXPECT_EQ(Runner::current(), nullptr);

    // Unbounded, the game's own end stops it.
    Director::resetForTests();
    // Zero means no budget, so only the game or a quit can end this run.
    config.frames = 0;
    Runner endless(config);
    TestApp second;
    ASSERT_EQ(endless.start(second), 0);
    EXPECT_TRUE(endless.step());
    // The end is noticed by the next step, which answers false and leaves the frame counter at 1.
    Director::getInstance()->end();
    EXPECT_FALSE(endless.step());
    EXPECT_EQ(endless.getFrame(), 1u);
    EXPECT_EQ(endless.finish(), 0);
}

// What launch leaves for later is done before anything can need it: after
// the first frame, or before a touch that comes sooner, and only once.
TEST_F(RunnerTest, TheApplicationHearsOfTheFirstFrameOnceAndBeforeAnyTouch) {
    RunConfig config;
    config.headless = true;
    config.frames = 3;
    for (bool touchFirst : {false, true}) {
        Director::resetForTests();
        TestApp app;
        Runner runner(config);
        // What the application had been told when each touch went in.
        std::vector<std::string> seen;
        // Notes the application's latest call at the moment of each touch. If a touch went in
        // before the first-frame call, this would read "launch".
        runner.setTouchHook([&](unsigned, TouchPhase, Vec2) { seen.push_back(app.calls.back()); });
        ASSERT_EQ(runner.start(app), 0);
        EXPECT_EQ(app.calls, std::vector<std::string>{"launch"});
        if (touchFirst) {
            runner.touch(TouchPhase::BEGAN, 0, Vec2(10, 10));
        }
        runner.step();
        // Sent in both cases, though without touchFirst no touch has begun. The hook hears it
        // either way, and the hook is all that this test counts.
        runner.touch(TouchPhase::ENDED, 0, Vec2(10, 10));
        runner.step();
        EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "shown"})) << touchFirst;
        // With touchFirst two touches were hooked, otherwise only the one after the first step,
        // and "shown" had come before each of them.
        EXPECT_EQ(seen, std::vector<std::string>(touchFirst ? 2 : 1, "shown")) << touchFirst;
        EXPECT_EQ(runner.finish(), 0);
    }
}

// The window back end on SDL's dummy video driver: no display needed.
TEST_F(RunnerTest, WindowTurnsMouseIntoDesignTouchesAndFocusIntoLifeCycle) {
    // SDL reads these hints when it starts its video and audio, so they must be set before the run
    // does that.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    TestApp app;
    std::vector<std::string> touches;
    app.makeScene = sceneNoting(touches);
    RunConfig config;
    // The dummy driver shows nothing on a screen, and a windowed run refuses such a driver unless
    // this is set.
    config.allowInvisibleDisplay = true;
    Runner runner(config);
    // SDL copies the event into its queue, so the hook can change and push the same variable
    // again.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    runner.setFrameHook([&](unsigned frame) {
        SDL_Event e{};
        // Window y counts down from the top: 380 becomes 480 - 380 = 100 in the design, and 80
        // becomes 400.
        if (frame == 1) {
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 100;
            e.button.y = 380;
            push(e);
            e.type = SDL_MOUSEBUTTONUP;
            e.button.x = 200;
            e.button.y = 80;
            push(e);
        } else if (frame == 3) {
            // The focus must come back too, because the background holds frames back and the quit
            // waits for frame 5.
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            push(e);
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            push(e);
        } else if (frame == 5) {
            e.type = SDL_QUIT;
            push(e);
        }
    });
    std::vector<std::string> hooked;
    runner.setTouchHook([&](unsigned frame, TouchPhase phase, Vec2 p) {
        // Written as frame, phase, place: "2:0 100,100" is a touch that began, seen with frame 2
        // next, and phase 2 is its end.
        hooked.push_back(std::to_string(frame) + ":" + std::to_string(static_cast<int>(phase)) + " " +
                         std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    });
    int rc = runner.run(app);
    // Skips only if the run failed before launch, which would have left a mark in calls. A failure
    // after launch still fails the test.
    if (rc != 0 && app.calls.empty()) {
        GTEST_SKIP() << "SDL cannot open a window even on the dummy driver";
    }
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0], "began 100,100");
    EXPECT_EQ(touches[1], "ended 200,400");
    // Pushed during frame 1's hook, seen before frame 2 runs.
    EXPECT_EQ(hooked, (std::vector<std::string>{"2:0 100,100", "2:2 200,400"}));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "shown", "background", "foreground"}));
    EXPECT_EQ(Runner::current(), nullptr);
}

// A host pause (a hidden browser tab, a phone app sent away) with a touch
// still down: the touch is cancelled at once, whether it came from the window
// or from the host, and the window's later release reaches nobody.
TEST_F(RunnerTest, AHostPauseCancelsTheTouchInProgress) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    TestApp app;
    std::vector<std::string> touches;
    app.makeScene = sceneNoting(touches);
    RunConfig config;
    config.allowInvisibleDisplay = true;
    Runner runner(config);
    // Uses start and step in place of run, so that the test can pause between two frames as a host
    // would.
    if (runner.start(app) != 0) {
        GTEST_SKIP() << "SDL cannot open a window even on the dummy driver";
    }
    // Queues a left button event at window (100, 100), which is (100, 380) in the design. The
    // scene hears of it at a later step.
    auto button = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 100;
        SDL_PushEvent(&e);
    };
    using Seen = std::vector<std::string>;
    runner.step(); // the scene shows
    button(SDL_MOUSEBUTTONDOWN);
    runner.step();
    runner.pause();
    EXPECT_EQ(touches, (Seen{"began 100,380", "cancelled 100,380"}));
    // The release of a touch already cancelled. It is stepped over once paused and once resumed,
    // and the list must not grow in either.
    button(SDL_MOUSEBUTTONUP);
    runner.step();
    runner.resume();
    runner.step();
    EXPECT_EQ(touches, (Seen{"began 100,380", "cancelled 100,380"}));
    // Nothing stays pressed: the next click is a whole tap.
    button(SDL_MOUSEBUTTONDOWN);
    // Press and release wait in the queue together, and a single step must deliver both, in order.
    button(SDL_MOUSEBUTTONUP);
    runner.step();
    EXPECT_EQ(touches, (Seen{"began 100,380", "cancelled 100,380", "began 100,380", "ended 100,380"}));

    touches.clear();
    // The same for a touch that came from the host: its design point comes back unchanged in the
    // cancellation.
    runner.touch(TouchPhase::BEGAN, 0, Vec2(300, 200));
    runner.pause();
    EXPECT_EQ(touches, (Seen{"began 300,200", "cancelled 300,200"}));
    runner.resume();
    runner.quit();
    EXPECT_EQ(runner.finish(), 0);
}

// Without a display SDL offers only drivers that show nothing: a windowed run
// refuses them before launching the game.
TEST_F(RunnerTest, WindowOnAnInvisibleDriverIsRefusedBeforeLaunch) {
    for (const char* driver : {"dummy", "offscreen"}) {
        // Over the environment's choice of driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        TestApp app;
        // Left at its defaults on purpose: allowInvisibleDisplay is not set, and that is what
        // makes the run refuse the driver.
        RunConfig config;
        EXPECT_EQ(Runner(config).run(app), Runner::kNoDisplay) << driver;
        EXPECT_TRUE(app.calls.empty()) << driver;
    }
    // The loop leaves "offscreen" set at override priority, which a plain SDL_SetHint in a later
    // test could not replace. Setting "dummy" at the same priority does replace it.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

// A window of another shape shows the whole picture, unstretched, between
// bars; taps map through the same fit and taps on the bars reach nobody.
TEST_F(RunnerTest, WindowKeepsTheShapeWithBarsAndMapsTapsThroughTheFit) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    struct Case {
        int w, h;
        bool stretch;
        Rect picture;  // where the 800 x 480 picture lands, window pixels
        Vec2 barPoint; // a window point outside it (or -1: there is none)
    };
    const Case cases[] = {
        {1280, 720, false, Rect(40, 0, 1200, 720), Vec2(20, 360)},
        {480, 800, false, Rect(0, 256, 480, 288), Vec2(240, 100)},
        {1920, 1080, false, Rect(60, 0, 1800, 1080), Vec2(1900, 500)},
        {1280, 720, true, Rect(0, 0, 1280, 720), Vec2(-1, -1)},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::to_string(c.w) + "x" + std::to_string(c.h) + (c.stretch ? " stretched" : "");
        Director::resetForTests();
        std::vector<Vec2> began;
        TestApp app;
        app.makeScene = [&] {
            Scene* scene = Scene::create();
            // Wider than the design: whatever lies beyond its edges must not show in the bars.
            Sprite* wide = solid(1600, 480, Color3B(200, 100, 50));
            wide->setPosition(400, 240);
            scene->addChild(wide);
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [&](Touch* t, Event*) {
                began.push_back(t->getLocation());
                return true;
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
            return scene;
        };
        RunConfig config;
        config.allowInvisibleDisplay = true;
        config.width = c.w;
        config.height = c.h;
        config.stretch = c.stretch;
        Runner runner(config);
        std::vector<uint8_t> rgba;
        int pw = 0, ph = 0;
        auto click = [](Vec2 p) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(p.y);
            SDL_PushEvent(&e);
            e.type = SDL_MOUSEBUTTONUP;
            SDL_PushEvent(&e);
        };
        // A finger comes as a share of the window, through the renderer's own
        // event watch, with the picture's viewport set by the frame before.
        auto press = [&](Vec2 p) {
            SDL_Event e{};
            e.type = SDL_FINGERDOWN;
            e.tfinger.fingerId = 7;
            e.tfinger.x = p.x / static_cast<float>(c.w);
            e.tfinger.y = p.y / static_cast<float>(c.h);
            SDL_PushEvent(&e);
            e.type = SDL_FINGERUP;
            SDL_PushEvent(&e);
        };
        runner.setFrameHook([&](unsigned frame) {
            if (frame == 1 || frame == 2) {
                auto tap = frame == 1 ? std::function<void(Vec2)>(click) : std::function<void(Vec2)>(press);
                // The picture's centre and a point a quarter in from its bottom-left corner.
                tap({c.picture.getMidX(), c.picture.getMidY()});
                tap({c.picture.origin.x + c.picture.size.width / 4,
                     c.picture.origin.y + c.picture.size.height * 3 / 4});
                if (c.barPoint.x >= 0) {
                    tap(c.barPoint);
                }
            } else if (frame == 4) {
                runner.getRenderer()->readPixels(nullptr, rgba, pw, ph);
                runner.quit();
            }
        });
        int rc = runner.run(app);
        if (rc != 0 && app.calls.empty()) {
            GTEST_SKIP() << "SDL cannot open a window even on the dummy driver";
        }
        ASSERT_EQ(rc, 0) << name;
        // Mouse first, then finger: each lands where it was, and neither in the bars.
        ASSERT_EQ(began.size(), 4u) << name;
        for (std::size_t i = 0; i < began.size(); i += 2) {
            const char* what = i == 0 ? " mouse" : " finger";
            EXPECT_NEAR(began[i].x, 400, 1) << name << what;
            EXPECT_NEAR(began[i].y, 240, 1) << name << what;
            EXPECT_NEAR(began[i + 1].x, 200, 1) << name << what;
            EXPECT_NEAR(began[i + 1].y, 120, 1) << name << what;
        }

        ASSERT_EQ(pw, c.w) << name;
        ASSERT_EQ(ph, c.h) << name;
        auto pixel = [&](Vec2 p) {
            const uint8_t* q =
                &rgba[(static_cast<std::size_t>(p.y) * pw + static_cast<std::size_t>(p.x)) * 4];
            return std::array<int, 3>{q[0], q[1], q[2]};
        };
        EXPECT_EQ(pixel({c.picture.getMidX(), c.picture.getMidY()}), (std::array<int, 3>{200, 100, 50}))
            << name;
        EXPECT_EQ(pixel({c.picture.origin.x + 1, c.picture.origin.y + 1}), (std::array<int, 3>{200, 100, 50}))
            << name;
        if (c.barPoint.x >= 0) {
            const Color4B bar = SdlRenderer::kBarColour;
            EXPECT_EQ(pixel(c.barPoint), (std::array<int, 3>{bar.r, bar.g, bar.b})) << name;
        }
    }
}

// The art set is chosen from the drawable before the game loads anything: a
// window that would magnify the 1x art more than 1.25 times gets the @2x art,
// headless runs keep 1x whatever their size, and --art forces either.
TEST_F(RunnerTest, ArtSetIsChosenFromTheDrawableAtLaunch) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    struct Case {
        int w, h;
        bool stretch, headless;
        int forced; // RunConfig::artScale
        int expected;
    };
    // Unstretched, the smaller of width / 800 and height / 480 decides, and only more than 1.25
    // brings the 2x art: 1001 x 601 gives 1.251 and so 2. For 1920 x 480 that is min(2.4, 1) = 1,
    // but stretched the larger, 2.4, counts.
    const Case cases[] = {
        {800, 480, false, false, 0, 1},   {1000, 600, false, false, 0, 1}, // 1.25 exactly
        {1001, 601, false, false, 0, 2},  {1280, 720, false, false, 0, 2},
        {1920, 1080, false, false, 0, 2}, {480, 800, false, false, 0, 1}, // portrait: 0.6
        {1920, 480, false, false, 0, 1},  {1920, 480, true, false, 0, 2}, // stretched 2.4 wide
        {1920, 1080, false, false, 1, 1}, {800, 480, false, false, 2, 2},
        {800, 480, false, true, 0, 1},    {800, 480, false, true, 2, 2},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) +
                                 (c.stretch ? " stretched" : "") + (c.headless ? " headless" : "") +
                                 " forced " + std::to_string(c.forced);
        Director::resetForTests();
        TestApp app;
        // No case expects -1, so a scene that was never built cannot pass for a right answer.
        int atLaunch = -1;
        app.makeScene = [&] {
            // Must be read during launch: the scale is back at 1 when the run has finished.
            atLaunch = TextureCache::getInstance()->getArtScale();
            return Scene::create();
        };
        RunConfig config;
        config.allowInvisibleDisplay = true;
        config.width = c.w;
        config.height = c.h;
        config.stretch = c.stretch;
        config.headless = c.headless;
        config.frames = 1;
        config.artScale = c.forced;
        Runner runner(config);
        runner.setFrameHook([&](unsigned) { runner.quit(); });
        const int rc = runner.run(app);
        if (rc != 0 && app.calls.empty()) {
            GTEST_SKIP() << "SDL cannot open a window even on the dummy driver";
        }
        ASSERT_EQ(rc, 0) << name;
        EXPECT_EQ(atLaunch, c.expected) << name;
        EXPECT_EQ(TextureCache::getInstance()->getArtScale(), 1) << name << ": a finished run leaves 1x";
    }
}

// On the 2x art a window shows the @2x picture's own pixels, one to one where
// the window is twice the design: detail the 1x picture does not have.
TEST_F(RunnerTest, AWindowOnThe2xArtShowsTheFinerPixelsOfThe2xPicture) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const fs::path folder = fs::temp_directory_path() / ("velorine-art-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // 1x: plain grey, 8 x 8. 2x: 16 x 16 columns of red and white, one pixel each.
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(plain, nullptr, SDL_MapRGBA(plain->format, 128, 128, 128, 255));
    SDL_Surface* fine = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    // Green is 0 in red columns and 255 in white ones, so the green byte alone tells neighbours
    // apart. In the 1x grey it is 128 throughout.
    for (int x = 0; x < 16; ++x) {
        const SDL_Rect column{x, 0, 1, 16};
        SDL_FillRect(fine, &column,
                     x % 2 ? SDL_MapRGBA(fine->format, 255, 255, 255, 255)
                           : SDL_MapRGBA(fine->format, 255, 0, 0, 255));
    }
    ASSERT_EQ(IMG_SavePNG(plain, (folder / "stripes.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(fine, (folder / "stripes@2x.png").c_str()), 0);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(fine);

    // With 0 the window decides, and 1600 / 800 = 2 brings the 2x art. With 1 the same window has
    // to magnify the plain picture.
    for (int forced : {0, 1}) {
        SCOPED_TRACE(forced == 0 ? "auto" : "forced 1x");
        Director::resetForTests();
        FileUtils::getInstance()->setAssetRoot(folder.string());
        TestApp app;
        Size content;
        app.makeScene = [&] {
            Scene* scene = Scene::create();
            // The game asks for the plain name in both cases; the art scale alone decides which
            // file supplies the pixels.
            Sprite* stripes = Sprite::create("stripes.png");
            if (stripes) {
                content = stripes->getContentSize();
                stripes->setPosition(400, 240);
                scene->addChild(stripes);
            }
            return scene;
        };
        RunConfig config;
        config.allowInvisibleDisplay = true;
        config.width = 1600;
        config.height = 960;
        config.artScale = forced;
        Runner runner(config);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        runner.setFrameHook([&](unsigned frame) {
            if (frame == 1) {
                runner.getRenderer()->readPixels(nullptr, rgba, w, h);
                runner.quit();
            }
        });
        const int rc = runner.run(app);
        if (rc != 0 && app.calls.empty()) {
            GTEST_SKIP() << "SDL cannot open a window even on the dummy driver";
        }
        ASSERT_EQ(rc, 0);
        // The size in design points is that of the 1x picture whichever art is loaded, so layouts
        // do not depend on the art set.
        EXPECT_EQ(content, Size(8, 8));
        ASSERT_EQ(w, 1600);
        // The picture covers window pixels 792 to 807 each way; a row through its middle.
        auto green = [&](int x) { return rgba[(static_cast<std::size_t>(480) * w + x) * 4 + 1]; };
        EXPECT_EQ(green(788), 0) << "the picture is 16 window pixels wide, not more";
        EXPECT_EQ(green(811), 0);
        int changes = 0;
        // Twelve pairs of neighbours, from 794 and 795 to 805 and 806, all well inside the
        // picture. With one art pixel to one window pixel each pair differs by 255; smoothing or
        // doubling would lower the count.
        for (int x = 794; x < 806; ++x) {
            changes += std::abs(green(x + 1) - green(x)) > 200 ? 1 : 0;
        }
        EXPECT_EQ(changes, forced == 0 ? 12 : 0);
    }
    fs::remove_all(folder);
}

// A window shows its last picture until told otherwise: frames that would
// draw the same picture are not drawn, while the game keeps ticking.
TEST_F(RunnerTest, WindowSkipsFramesThatWouldDrawTheSamePicture) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    TestApp app;
    // Set when the scene is built at launch and used by the hook while that scene is running; the
    // scene holds the sprite.
    Sprite* mover = nullptr;
    app.makeScene = [&] {
        Scene* scene = Scene::create();
        mover = solid(50, 50, Color3B(255, 0, 0));
        mover->setPosition(100, 100);
        scene->addChild(mover);
        return scene;
    };
    RunConfig config;
    config.allowInvisibleDisplay = true;
    Runner runner(config);
    std::vector<unsigned> drawn; // frames drawn before each frame runs
    runner.setFrameHook([&](unsigned frame) {
        Director* d = Director::getInstance();
        // The hook runs once for each frame from 0, so drawn[n] is the number of pictures drawn
        // before frame n.
        drawn.push_back(d->getDrawnFrames());
        if (frame == 10) {
            // Five frames long at 60 a second, so at least five new pictures must be drawn by
            // frame 17.
            mover->runAction(MoveBy::create(5.0f / 60.0f, Vec2(50, 0)));
        } else if (frame == 20) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            SDL_PushEvent(&e);
        } else if (frame == 25) {
            // A picture changed in place: a new texture at what may be the old one's address.
            mover->setTexture(solid(50, 50, Color3B(0, 255, 0))->getTexture());
        } else if (frame == 30) {
            runner.quit();
        }
    });
    int rc = runner.run(app);
    if (rc != 0 && app.calls.empty()) {
        GTEST_SKIP() << "SDL cannot open a window even on the dummy driver";
    }
    ASSERT_EQ(rc, 0);
    // Index 30 is read below, so the list needs entries for frames 0 to 30.
    ASSERT_GE(drawn.size(), 31u);
    EXPECT_EQ(drawn[10], 1u) << "a still scene is drawn once";
    // The move draws each of its frames, then the picture stands still again.
    EXPECT_GE(drawn[17] - drawn[10], 5u);
    // The move is over by frame 17, and drawing must stop with it.
    EXPECT_EQ(drawn[20], drawn[17]);
    EXPECT_EQ(drawn[22], drawn[20] + 1) << "an uncovered window is drawn again";
    EXPECT_EQ(drawn[27], drawn[25] + 1) << "a new picture is drawn";
    EXPECT_EQ(drawn[30], drawn[27]);
}

} // namespace
} // namespace engine
