/*
 * Checks how SceneFactory changes the scene stack: replacing with or without a fade, pushing and
 * popping overlays, and popping then replacing in one go. After each change the tests step some
 * frames and read the running scene and the stack depth from the Director. A marked layer tells
 * whether a level was destroyed or only covered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/testing/HeadlessDriver.h"
#include "screens/GameStart.h"
#include "screens/SceneFactory.h"
#include "tests/support/RecordingHost.h"

namespace {

// A level stand-in that tells when it is destroyed (the level's reset runs then).
class MarkedLayer : public engine::Layer {
public:
    // The new layer is autoreleased, so it must be added to a parent to stay alive. The flag has
    // to outlive the layer, whose destructor writes to it.
    static MarkedLayer* create(bool* destroyed) {
        auto* layer = new MarkedLayer(destroyed);
        layer->init();
        layer->autorelease();
        return layer;
    }

protected:
    explicit MarkedLayer(bool* destroyed) : mDestroyed(destroyed) {}
    ~MarkedLayer() override { *mDestroyed = true; }

private:
    bool* mDestroyed;
};

engine::Scene* markedScene(bool* destroyed) {
    auto* scene = engine::Scene::create();
    scene->addChild(MarkedLayer::create(destroyed));
    return scene;
}

class SceneFlowTest : public ::testing::Test {
protected:
    // SceneFactory keeps the maker between tests. One set below captures a local and this fixture
    // by reference, so leaving it in place would let a later sceneGame() call use dead objects.
    void TearDown() override { SceneFactory::setGameSceneMaker(nullptr); }

    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::Scene* running() const { return director()->getRunningScene(); }
    // Half a second of fade and a little more.
    void fade() { mDriver.step(40); }

    // Outlives the driver, which destroys whatever scenes are left when the
    // test ends.
    bool mLevelGone = false;
    // Must stay below mLevelGone, since members are destroyed in reverse order.
    engine::testing::HeadlessDriver mDriver;
    testsupport::RecordingHost mHost;
};

TEST_F(SceneFlowTest, EveryFactoryOperationGivesASceneWithItsLayer) {
    // No maker is registered in this test, so sceneGame() has to give a scene with a layer without
    // one.
    const std::function<engine::Scene*()> makers[] = {
        SceneFactory::sceneGameStart, SceneFactory::sceneSelectLevel, SceneFactory::sceneStoryShow,
        SceneFactory::sceneSuccess,   SceneFactory::sceneFail,        SceneFactory::scenePause,
        SceneFactory::sceneGuide,     SceneFactory::sceneGame,
    };
    mDriver.runScene(SceneFactory::sceneGame()); // overlays are built over a level
    for (std::size_t i = 0; i < std::size(makers); ++i) {
        engine::Scene* scene = makers[i]();
        ASSERT_NE(scene, nullptr) << i;
        EXPECT_FALSE(scene->getChildren().empty()) << i;
    }
    EXPECT_FLOAT_EQ(SceneFactory::SwitchTime, 0.5f);
}

TEST_F(SceneFlowTest, TheRegisteredMakerBuildsTheLevelScene) {
    int made = 0;
    SceneFactory::setGameSceneMaker([&] {
        ++made;
        return markedScene(&mLevelGone);
    });
    engine::Scene* scene = SceneFactory::sceneGame();
    // No frame has been stepped yet, so the maker must have run within the sceneGame() call, and
    // just once.
    EXPECT_EQ(made, 1);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<MarkedLayer*>(scene->getChildren().front()), nullptr);
}

TEST_F(SceneFlowTest, ReplaceWithFadeTakesSwitchTimeAndLeavesOneScene) {
    mDriver.runScene(SceneFactory::sceneGameStart());
    engine::Scene* book = SceneFactory::sceneSelectLevel();
    SceneFactory::replaceWithFade(book);
    mDriver.step();
    // An ASSERT, because the cast to TransitionScene below is valid only if this holds.
    ASSERT_TRUE(running()->isTransition());
    EXPECT_FLOAT_EQ(static_cast<engine::TransitionScene*>(running())->getDuration(),
                    SceneFactory::SwitchTime);
    fade();
    EXPECT_EQ(running(), book);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(SceneFlowTest, OverlaysStackOverTheLevelAndPopBackToIt) {
    engine::Scene* level = markedScene(&mLevelGone);
    mDriver.runScene(level);
    SceneFactory::pushOverlay(SceneFactory::scenePause());
    mDriver.step();
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_NE(running(), level);

    SceneFactory::popOverlay();
    mDriver.step();
    EXPECT_EQ(running(), level);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_FALSE(mLevelGone);

    // The level is never popped away from under itself.
    SceneFactory::popOverlay();
    // Only the level is left, so this pop must do nothing. Popping it would leave no scene to run,
    // which is why isEnded() is checked as well.
    mDriver.step();
    EXPECT_EQ(running(), level);
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(SceneFlowTest, PopThenReplaceDestroysTheLevelAndLeavesOnlyTheNewScene) {
    mDriver.runScene(markedScene(&mLevelGone));
    SceneFactory::pushOverlay(SceneFactory::sceneSuccess());
    mDriver.step();
    ASSERT_EQ(director()->getSceneCount(), 2u);

    engine::Scene* book = SceneFactory::sceneSelectLevel();
    SceneFactory::popThenReplace(book);
    // Checked before any frame is stepped: the overlay and the level must already have given way
    // to a single entry.
    EXPECT_EQ(director()->getSceneCount(), 1u);
    fade();
    EXPECT_EQ(running(), book);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // Read after the fade, since the outgoing level takes part in it.
    EXPECT_TRUE(mLevelGone);
}

TEST_F(SceneFlowTest, AScreenThatCouldNotBeBuiltLeavesTheStackAlone) {
    engine::Scene* start = SceneFactory::sceneGameStart();
    mDriver.runScene(start);
    // A null scene stands for a screen that could not be built. Each operation must ignore it
    // before touching the stack.
    SceneFactory::replaceWithFade(nullptr);
    SceneFactory::replaceNow(nullptr);
    SceneFactory::pushOverlay(nullptr);
    SceneFactory::popThenReplace(nullptr);
    // Gives a change that was wrongly queued time to show.
    fade();
    EXPECT_EQ(running(), start);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(SceneFlowTest, StoryToLevelIsImmediate) {
    mDriver.runScene(SceneFactory::sceneStoryShow());
    engine::Scene* level = SceneFactory::sceneGame();
    SceneFactory::replaceNow(level);
    // A single frame must be enough here, where a fade would need about 40.
    mDriver.step();
    EXPECT_EQ(running(), level);
}

} // namespace
