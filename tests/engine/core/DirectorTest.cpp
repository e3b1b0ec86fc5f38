/*
 * Pins down when the director carries out scene changes and in which order the scenes hear about
 * them. Replace, push and pop only queue a change; the next frame step performs it and fires the
 * enter and exit callbacks, which the logging scenes append to one shared log. The tests ask for a
 * change, step a known number of frames and compare the log. A frame lasts 1/60 second, so
 * durations translate directly into step counts.
 */
#include "tests/engine/EngineTestSupport.h"

#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineTest;

namespace {

// At namespace scope this outlives each fixture, so entries would carry over from one test to the
// next if SetUp did not clear it.
std::vector<std::string> gLog;

// Each override calls the base first and logs afterwards. Since the base passes the event on to
// the children, a logging child appears in the log before its logging parent.
class LoggingScene : public Scene {
public:
    static LoggingScene* create(const std::string& name) {
        auto* s = new LoggingScene();
        s->init();
        s->setName(name);
        // The caller gets no reference of its own: a scene that nothing retains is gone once the
        // autorelease pool drains.
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        gLog.push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        gLog.push_back(getName() + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        gLog.push_back(getName() + ".exitStart");
    }
    void onExit() override {
        Scene::onExit();
        gLog.push_back(getName() + ".exit");
    }
};

class DirectorTest : public EngineTest {
protected:
    Director* director = Director::getInstance();
    void SetUp() override { gLog.clear(); }
};

} // namespace

TEST_F(DirectorTest, SceneChangesWaitForTheNextFrame) {
    LoggingScene* a = LoggingScene::create("a");
    director->runWithScene(a);
    // Even the very first scene is not running until a frame has been stepped.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    driver.step();
    EXPECT_EQ(director->getRunningScene(), a);

    LoggingScene* b = LoggingScene::create("b");
    gLog.clear();
    director->replaceScene(b);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_TRUE(gLog.empty());
    driver.step();
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.exitStart", "a.exit", "b.enter", "b.enterDone"}));
}

TEST_F(DirectorTest, PushAndPopKeepTheSceneUnderneath) {
    LoggingScene* level = LoggingScene::create("level");
    driver.runScene(level);
    Node* walker = Node::create();
    level->addChild(walker);
    walker->runAction(MoveBy::create(1, Vec2(60, 0)));
    driver.step(30);

    LoggingScene* overlay = LoggingScene::create("overlay");
    gLog.clear();
    director->pushScene(overlay);
    // The stack grows at once, although the overlay is shown only by the next step.
    EXPECT_EQ(director->getSceneCount(), 2u);
    driver.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"level.exitStart", "level.exit", "overlay.enter",
                                              "overlay.enterDone"}));
    // Read after the step that showed the overlay, so the frame of the change itself cannot
    // disturb the comparison.
    float x = walker->getPositionX();
    driver.step(30); // the level under the overlay is paused
    EXPECT_EQ(walker->getPositionX(), x);

    gLog.clear();
    director->popScene();
    driver.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"overlay.exitStart", "overlay.exit", "level.enter",
                                              "level.enterDone"}));
    EXPECT_EQ(director->getRunningScene(), level);
    // About 30 of the move's 60 frames are left, so 40 steps finish it. Ending at 60 shows that
    // the action resumed where it had paused and did not start over.
    driver.step(40);
    EXPECT_NEAR(walker->getPositionX(), 60, 1e-3);
}

// The stack goes from level and overlay to level alone, then to next alone, all before a frame
// runs. The level is on top only between the two calls, so it must not receive an enter callback.
TEST_F(DirectorTest, PopThenReplaceInOneFrameDropsTheOverlayAndTheOldLevel) {
    LoggingScene* level = LoggingScene::create("level");
    driver.runScene(level);
    int levelDeaths = 0;
    struct Flag : Ref {
        int* deaths;
        ~Flag() override { ++*deaths; }
    };
    // Created with new and not autoreleased, so the test owns a reference and has to release it at
    // the end.
    auto* marker = new Flag();
    marker->deaths = &levelDeaths;
    level->setUserData(marker);

    director->pushScene(LoggingScene::create("overlay"));
    driver.step();
    gLog.clear();
    director->popScene();
    LoggingScene* next = LoggingScene::create("next");
    director->replaceScene(next);
    EXPECT_EQ(director->getSceneCount(), 1u);
    // Taken before the step, because the level has left the stack and its reference count is still
    // to be read after the change.
    level->retain();
    driver.step();
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(gLog, (std::vector<std::string>{"overlay.exitStart", "overlay.exit", "next.enter",
                                              "next.enterDone"}));
    // Only our reference keeps the old level now.
    EXPECT_EQ(level->getReferenceCount(), 1u);
    level->release();
    marker->release();
    EXPECT_EQ(levelDeaths, 1);
}

// The fade takes 0.5 seconds, which is 30 frames, and its starting frame already counts as the
// first. The old scene leaves and the new one enters on frame 15 (1 + 13 + 1), and the new scene
// finishes entering on frame 30.
TEST_F(DirectorTest, FadeSpreadsTheCallbacksOverItsDuration) {
    LoggingScene* a = LoggingScene::create("a");
    driver.runScene(a);
    LoggingScene* b = LoggingScene::create("b");
    gLog.clear();
    director->replaceScene(TransitionFade::create(0.5f, b));
    driver.step(); // starts: the fade's first frame
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.exitStart"}));
    driver.step(13);
    EXPECT_EQ(gLog.size(), 1u);
    driver.step(); // 15 frames = half way: swap
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.exitStart", "a.exit", "b.enter"}));
    driver.step(14);
    // Frame 29: the transition is still the running scene, one frame before it hands over to b.
    EXPECT_EQ(gLog.size(), 3u);
    EXPECT_TRUE(director->getRunningScene()->isTransition());
    driver.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.exitStart", "a.exit", "b.enter", "b.enterDone"}));
    EXPECT_EQ(director->getRunningScene(), b);
    // The stack has to hold b itself by now, or a later push or pop would work on the finished
    // transition.
    EXPECT_EQ(director->getSceneStack().back(), b);
    driver.step();
    // One more frame must not deliver any callback a second time.
    EXPECT_EQ(gLog.size(), 4u);
}

TEST_F(DirectorTest, NodeAddedDuringTheFadeInFinishesEnteringWithTheScene) {
    driver.runScene(LoggingScene::create("a"));
    LoggingScene* b = LoggingScene::create("b");
    director->replaceScene(TransitionFade::create(0.5f, b));
    // One frame past the swap on frame 15, so b has entered but has not finished entering.
    driver.step(16);
    ASSERT_TRUE(b->isRunning());
    auto* late = LoggingScene::create("late"); // any node that logs
    gLog.clear();
    b->addChild(late);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late.enter"}));
    // This reaches frame 31, just past the end on frame 30. The late node receives its enterDone
    // together with b, not at the moment it is added.
    driver.step(15);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late.enter", "late.enterDone", "b.enterDone"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing) {
    Scene* scene = runEmptyScene();
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "t");
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    unsigned frames = director->getTotalFrames();
    director->stopAnimation();
    // Queued while stopped: the request is kept over the ten idle steps and carried out by the
    // first step after the restart.
    director->replaceScene(Scene::create());
    driver.step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(director->getTotalFrames(), frames);
    director->startAnimation();
    driver.step();
    // Only the address is compared, since the old scene may have been destroyed by the change.
    EXPECT_NE(director->getRunningScene(), scene);
}

TEST_F(DirectorTest, WindowPointsBecomeDesignPoints) {
    director->setFrameSize(1600, 960);
    struct Case {
        Vec2 window, design;
    };
    // The window is twice the 800x480 design size and its y axis points down. For (800, 240), x is
    // 800 / 2 = 400 and y is 480 - 240 / 2 = 360.
    const Case cases[] = {{{0, 0}, {0, 480}}, {{1600, 960}, {800, 0}}, {{800, 240}, {400, 360}}};
    for (const Case& c : cases) {
        EXPECT_EQ(director->convertToGL(c.window), c.design);
        EXPECT_EQ(director->convertToUI(c.design), c.window);
    }
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheGame) {
    runEmptyScene();
    director->popScene();
    // No step is needed here: popping the only scene ends the game within the call.
    EXPECT_TRUE(director->isEnded());
}
