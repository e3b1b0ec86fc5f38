/*
 * Takes AppDelegate through launch, background, foreground and destruction, and checks what each
 * leaves behind in the engine. Some tests call the lifecycle methods by hand and step a headless
 * driver, others hand the app to engine::Runner, which makes the calls itself. Much of the state
 * they look at sits in engine singletons and static settings, so the tests that change the
 * language or the strict mode put it back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/backend/sdl/PicturePrefetch.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Runner.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/HeadlessDriver.h"
#include "screens/GameStart.h"
#include "screens/SceneFactory.h"
#include "tests/support/RecordingHost.h"

namespace {

class AppDelegateTest : public ::testing::Test {
protected:
    // Launch reads pictures from the asset folder, so the root has to be set before any test body
    // runs.
    void SetUp() override { engine::FileUtils::getInstance()->setAssetRoot(VELORINE_ASSET_DIR); }

    engine::Director* director() const { return engine::Director::getInstance(); }
    // Returns null when no scene runs, when the scene is empty, or when its first child is another
    // kind of layer. A non-null result therefore proves that the start screen is the one showing.
    GameStart* startLayer() const {
        auto* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<GameStart*>(scene->getChildren().front());
    }

    engine::testing::HeadlessDriver mDriver;
    testsupport::RecordingHost mHost;
};

TEST_F(AppDelegateTest, LaunchSetsTheEngineUpAndShowsTheStartScreenAtOnce) {
    AppDelegate app;
    app.initGLContextAttrs();
    const auto attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));

    // Turned on first so that the false expected below has to come from launch.
    director()->setDisplayStats(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.5f);
    EXPECT_EQ(director()->getWinSize().width, 800);
    EXPECT_EQ(director()->getWinSize().height, 480);

    mDriver.step();
    // No fade: the start screen itself runs and has finished entering.
    EXPECT_FALSE(director()->getRunningScene()->isTransition());
    EXPECT_NE(startLayer(), nullptr);
    // The host has heard both codes by the end of the first frame. The same check after
    // applicationDidShowFirstFrame() shows that loading the sheet sends nothing further.
    EXPECT_EQ(mHost.codes(), (std::vector<int>{0, 10000}));
    // The shared sheet, which the start screen does not draw from, once it is shown.
    auto* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(frames->getSpriteFrameByName("bomb_btn.png"), nullptr);
    // Called by hand, since the frames of the shared sheet enter the cache only with this call.
    app.applicationDidShowFirstFrame();
    EXPECT_NE(frames->getSpriteFrameByName("bomb_btn.png"), nullptr);
    EXPECT_EQ(mHost.codes(), (std::vector<int>{0, 10000}));
}

TEST_F(AppDelegateTest, BackgroundStopsOnlyTheFrameLoop) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    mDriver.step();
    GameStart* start = startLayer();
    ASSERT_NE(start, nullptr);
    start->setPosition(0, 0);
    // The running move serves as a clock: 60 points in one second, so x grows for as long as
    // frames are processed.
    start->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    mDriver.step(15);
    const float before = start->getPositionX();
    const unsigned frames = director()->getTotalFrames();
    mDriver.clearRecordedAudio();

    app.applicationDidEnterBackground();
    // The driver goes on stepping, but the director must not count a frame or advance the move.
    mDriver.step(30);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    EXPECT_FLOAT_EQ(start->getPositionX(), before);
    EXPECT_TRUE(mDriver.recordedAudio().empty()); // the music is left as it is
    // Going to the background does not write the stored settings to disk either.
    EXPECT_FALSE(std::filesystem::exists(engine::UserDefault::getFilePath()));

    app.applicationWillEnterForeground();
    mDriver.step(5);
    // The same layer object carries on from where it stood; coming back does not build a new start
    // screen.
    EXPECT_EQ(startLayer(), start);
    EXPECT_GT(start->getPositionX(), before);
}

TEST_F(AppDelegateTest, DestructionShutsTheAudioDown) {
    {
        AppDelegate app;
        // Cleared after construction, so whatever is recorded afterwards comes from the destructor
        // at the end of the block.
        mDriver.clearRecordedAudio();
    }
    ASSERT_FALSE(mDriver.recordedAudio().empty());
    EXPECT_EQ(mDriver.recordedAudio().back().op, "end");
}

// Notes the surface as launch leaves it.
class WatchedApp : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        before = getGLView();
        const bool ok = AppDelegate::applicationDidFinishLaunching();
        after = getGLView();
        // The name is copied while the surface exists. The two pointers are only compared once
        // run() has returned, never followed.
        name = after ? after->getViewName() : "";
        return ok;
    }
    engine::GLView* before = nullptr;
    engine::GLView* after = nullptr;
    std::string name;
};

TEST_F(AppDelegateTest, ASurfaceTheHostMadeIsKept) {
    engine::RunConfig config;
    config.title = "Host surface";
    config.headless = true;
    config.frames = 2;
    engine::Runner runner(config);
    WatchedApp app;
    EXPECT_EQ(runner.run(app), 0);
    ASSERT_NE(app.before, nullptr);
    // An equal pointer shows that launch used the surface it found, and the title from the
    // configuration shows that it left the name alone.
    EXPECT_EQ(app.after, app.before);
    EXPECT_EQ(app.name, "Host surface");
}

// Whoever runs the game without ever showing a frame still gets levels that
// draw from the shared sheet.
TEST_F(AppDelegateTest, ALevelLoadsTheSharedSheetWhenNoFrameWasShown) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Launch alone has not loaded the sheet, and applicationDidShowFirstFrame() is not called
    // here, so building the level scene must load it.
    ASSERT_EQ(frames->getSpriteFrameByName("bomb_btn.png"), nullptr);
    ASSERT_NE(SceneFactory::sceneGame(), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("bomb_btn.png"), nullptr);
}

// A window decodes these while it opens: a picture launch reads that is not
// on the list waits for the window, one on it that is not read is decoded
// for nothing.
TEST_F(AppDelegateTest, LaunchPicturesAreWhatLaunchAndTheFirstFrameRead) {
    for (auto language : {engine::LanguageType::ENGLISH, engine::LanguageType::CHINESE}) {
        for (int artScale : {1, 2}) {
            // Set before the list is built, so that the list and the launch it is compared with
            // run under the same language.
            engine::Device::setLanguageOverride(language);
            engine::RunConfig config;
            config.headless = true;
            // One frame is enough, as the list covers launch and the first frame only. More frames
            // could read pictures that do not belong on it.
            config.frames = 1;
            config.artScale = artScale;
            for (const std::string& name : AppDelegate::launchPictures()) {
                config.earlyPictures.push_back(engine::FileUtils::getInstance()->fullPathForFilename(name));
            }
            engine::Runner runner(config);
            AppDelegate app;
            ASSERT_EQ(runner.run(app), 0);
            const std::string what =
                (language == engine::LanguageType::ENGLISH ? "en " : "zh ") + std::to_string(artScale) + "x";
            // The two checks cover both directions: untaken() holds listed pictures that were not
            // read, unlisted() those read without being listed. The label tells which of the four
            // runs failed, such as "zh 2x".
            EXPECT_EQ(engine::PicturePrefetch::untaken(), std::vector<std::string>{}) << what;
            EXPECT_EQ(engine::PicturePrefetch::unlisted(), std::vector<std::string>{}) << what;
        }
    }
    // The override outlives the runner, so it is removed for the tests that follow.
    engine::Device::clearLanguageOverride();
}

TEST_F(AppDelegateTest, StrictRunsFailWhenAnythingIsMissing) {
    struct Case {
        bool strict;
        int missing;
        int runStatus;
        int expected;
    };
    // Missing things count only in strict mode: three of them still give 0 when it is off, while
    // two turn a status of 0 into 1. A run that already failed with 1 keeps that status, whether
    // or not anything is missing.
    const Case cases[] = {
        {false, 3, 0, 0}, {true, 0, 0, 0}, {true, 2, 0, 1}, {true, 2, 1, 1}, {true, 0, 1, 1},
    };
    for (const auto& c : cases) {
        // Without this the three reports of the first case would still be there in the second,
        // which expects none.
        engine::Diagnostics::clear();
        engine::Diagnostics::setStrict(c.strict);
        for (int i = 0; i < c.missing; ++i) {
            engine::Diagnostics::missing("picture", "nothing.png");
        }
        EXPECT_EQ(AppDelegate::strictExitStatus(c.runStatus), c.expected)
            << c.strict << " " << c.missing << " " << c.runStatus;
    }
    engine::Diagnostics::setStrict(false);
    engine::Diagnostics::clear();
}

} // namespace
