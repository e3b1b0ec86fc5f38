/*
 * Runs actions on nodes in a headless engine and checks them against exact frame counts, at 60
 * frames to the second. An action given to a node goes to that node's action manager, which a
 * scheduler ticks as the driver steps, so a test starts its actions, steps to just before or onto
 * a boundary, and reads the node. The tests go from single interval actions and easings to
 * sequences, repeats and spawns, then to actions stopped or removed while running, a scheduler
 * with its own speed, and sprite animation. Callbacks count their calls in locals captured by
 * reference, so those locals must outlive the steps.
 */
#include "tests/engine/EngineTestSupport.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineTest;

namespace {

class ActionTest : public EngineTest {
protected:
    // Hangs in the running scene, so actions started on it or on its children are ticked by the
    // driver.
    Node* node = nullptr;
    void SetUp() override {
        Scene* scene = runEmptyScene();
        node = Node::create();
        scene->addChild(node);
    }
};

} // namespace

// Each action runs on a fresh node for its duration (1 s = 60 frames): it must
// not be done a frame early and must hold the exact end value on time.
TEST_F(ActionTest, IntervalActionsReachTheirEndValuesOnTime) {
    // make and prepare are functions, so that an action is created and its node set up when the
    // case's turn comes, after the earlier cases have stepped their frames.
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node*)> prepare;
        std::function<void(Node*)> expectEnd;
    };
    auto none = [](Node*) {};
    // To cases end at the given value whatever the start, By cases at start plus change: from (10,
    // 10), the same vector gives (30, -90) for MoveTo and (40, -80) for MoveBy. RotateTo from 350
    // to 10 must read 10 at the end, not 370.
    const std::vector<Case> cases = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(30, -90)); }, [](Node* n) { n->setPosition(10, 10); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, -90)); }},
        {"MoveBy", [] { return MoveBy::create(1, Vec2(30, -90)); }, [](Node* n) { n->setPosition(10, 10); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40, -80)); }},
        {"ScaleTo", [] { return ScaleTo::create(1, 0.5f); }, none,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 0.5f); }},
        {"ScaleBy", [] { return ScaleBy::create(1, 2, 3); }, [](Node* n) { n->setScale(2); },
         [](Node* n) {
             // ScaleBy multiplies: a start of 2 with factors 2 and 3 gives 4 and 6.
             EXPECT_FLOAT_EQ(n->getScaleX(), 4);
             EXPECT_FLOAT_EQ(n->getScaleY(), 6);
         }},
        {"RotateTo short way", [] { return RotateTo::create(1, 10); }, [](Node* n) { n->setRotation(350); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 10); }},
        {"RotateBy", [] { return RotateBy::create(1, -720); }, none,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -720); }},
        {"FadeOut", [] { return FadeOut::create(1); }, none, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(1); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeTo", [] { return FadeTo::create(1, 100); }, none,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"JumpBy", [] { return JumpBy::create(1, Vec2(100, 0), 50, 3); }, none,
         [](Node* n) {
             // After the last of three hops the node must be back on the ground, 100 points along;
             // the tolerance allows for rounding in the curve.
             EXPECT_NEAR(n->getPositionX(), 100, 1e-4);
             EXPECT_NEAR(n->getPositionY(), 0, 1e-4);
         }},
        {"JumpTo", [] { return JumpTo::create(1, Vec2(5, 5), 50, 1); }, none,
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(5, 5), 1e-4f)); }},
        {"BezierTo",
         [] {
             // The end point comes first in the config and the two control points after it, so the
             // node must finish at (200, 0).
             return BezierTo::create(1, ccBezierConfig{{200, 0}, {0, 100}, {200, 100}});
         },
         none, [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(200, 0), 1e-3f)); }},
        {"EaseIn", [] { return EaseIn::create(MoveTo::create(1, Vec2(80, 0)), 2); }, none,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 80); }},
        {"EaseBackIn", [] { return EaseBackIn::create(MoveBy::create(1, Vec2(0, 480))); }, none,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionY(), 480); }},
        {"EaseBackOut", [] { return EaseBackOut::create(MoveBy::create(1, Vec2(0, -480))); }, none,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionY(), -480); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        node->addChild(n);
        c.prepare(n);
        n->runAction(c.make());
        // 59 frames fall one short of the second, so the action must still be listed; the next
        // step has to finish it and take it off the node.
        driver.step(59);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1);
        driver.step(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        c.expectEnd(n);
    }
}

TEST_F(ActionTest, EasingsBendTheMiddle) {
    // With rate 2 the easing squares the time: halfway, 0.5 * 0.5 = 0.25 of the 100 points.
    node->runAction(EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2));
    driver.step(30);
    EXPECT_NEAR(node->getPositionX(), 25, 0.01);
    // Stopping leaves the node where it is, and MoveTo starts from the current position, so the
    // node is put back before the next easing.
    node->stopAllActions();
    node->setPosition(0, 0);
    // Back-in first goes the wrong way a little.
    node->runAction(EaseBackIn::create(MoveTo::create(1, Vec2(100, 0))));
    // 12 frames are a fifth of the way, where the curve is still below zero.
    driver.step(12);
    EXPECT_LT(node->getPositionX(), 0);
    node->stopAllActions();
    node->setPosition(0, 0);
    node->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
    // At three quarters of the time the node is past its target and has yet to settle back.
    driver.step(45);
    EXPECT_GT(node->getPositionX(), 100);
}

TEST_F(ActionTest, InstantAtTheEndOfASequenceRunsInTheSameStep) {
    int calls = 0;
    float xAtCall = -1;
    // The callback notes x as it runs, which shows that the move was brought to its exact end, 50,
    // before the instant action behind it fired.
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(50, 0)), CallFunc::create([&] {
                                         ++calls;
                                         xAtCall = node->getPositionX();
                                     }),
                                     nullptr));
    // The move takes 30 frames: the callback must stay silent for 29 and run on the thirtieth.
    driver.step(29);
    EXPECT_EQ(calls, 0);
    driver.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(xAtCall, 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, SequenceOfInstantsAndDelaysKeepsItsBoundaries) {
    std::vector<std::string> log;
    auto mark = [&](const char* s) { return CallFunc::create([&log, s] { log.push_back(s); }); };
    node->runAction(Sequence::create(mark("start"), DelayTime::create(0.25f), mark("quarter"), Hide::create(),
                                     DelayTime::create(0.25f), Show::create(), mark("half")));
    // The first instant action needs no time of its own and runs in the first step, together with
    // the start of the delay.
    driver.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // 15 frames in all, 0.25 s: the mark and the Hide behind the delay both run in this step.
    driver.step(14);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "quarter"}));
    EXPECT_FALSE(node->isVisible());
    // Frame 29, one short of the second boundary, so there are still two marks.
    driver.step(14);
    EXPECT_EQ(log.size(), 2u);
    driver.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "quarter", "half"}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsForTheLongest) {
    node->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(50, 0)), ScaleTo::create(1, 3), nullptr));
    driver.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    // Halfway from scale 1 to 3. The move is already done, yet the spawn stays on the node as one
    // action until the longer scaling ends.
    EXPECT_NEAR(node->getScale(), 2, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    driver.step(30);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatRunsExactlyNTimes) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++calls; }), nullptr),
        3));
    // One run of the sequence takes 0.25 s, or 15 frames; the three runs end at frame 45.
    driver.step(15);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    driver.step(30);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // Further frames after the end must not start a fourth run.
    driver.step(30);
    EXPECT_EQ(calls, 3);

    // Repeating an instant action does it n times in one step.
    int instant = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 5));
    // The repeated action has no duration, so a single step has to get through all five runs.
    driver.step();
    EXPECT_EQ(instant, 5);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr)));
    // A run lasts 0.1 s, or 6 frames, so 60 frames hold 10 runs.
    driver.step(60);
    EXPECT_EQ(calls, 10);
    // 600 more frames must add exactly 100. If a run started from zero instead of from the time
    // left over by the one before, rounding could add up over this many runs and lose a call.
    driver.step(600);
    EXPECT_EQ(calls, 110);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    // runAction hands back the action it was given, so the tag can be set after the start and the
    // pointer compared below.
    Action* a = node->runAction(MoveBy::create(1, Vec2(10, 0)));
    a->setTag(7);
    node->runAction(RotateBy::create(1, 90))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    driver.step(60);
    // The move was stopped before the first step, so x is exactly 0, while the rotation with the
    // other tag runs to its end.
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

TEST_F(ActionTest, RemoveSelfInTheMiddleOfASequenceEndsIt) {
    int after = 0;
    Node* child = Node::create();
    node->addChild(child);
    // The last callback is due in the same step as the removal, but leaving the parent ends the
    // child's actions, so it must not run.
    child->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                      CallFunc::create([&] { ++after; }), nullptr));
    driver.step(6);
    EXPECT_TRUE(node->getChildren().empty());
    driver.step(10);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, CallbackMayStopAllActionsOfItsNode) {
    int calls = 0;
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                         ++calls;
                                         // Stops the very sequence that is running this callback,
                                         // then starts a new action from inside it. The manager
                                         // has to cope with its list changing during the tick, and
                                         // the second callback of the stopped sequence must not
                                         // run.
                                         node->stopAllActions();
                                         node->runAction(FadeOut::create(0.5f));
                                     }),
                                     CallFunc::create([&] { ++calls; }), nullptr));
    driver.step(30);
    EXPECT_EQ(calls, 1);
    // What is left is the fade started in the callback; the move and the sequence are both gone.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    driver.step(30);
    EXPECT_EQ(node->getOpacity(), 0);
    // The move was started first and so had its thirtieth tick before the callback stopped it:
    // half of 60 points. It must not have moved on in the 30 frames since.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, OwnSchedulerTimeScaleDrivesOwnActionManager) {
    // A level's own scheduler at game speed 2 ticks its own action manager.
    Scheduler* levelScheduler = Scheduler::create();
    ActionManager* levelActions = ActionManager::create();
    // The test keeps its own reference to both objects while frames run, and gives it back at the
    // end.
    levelScheduler->retain();
    levelActions->retain();
    // Time passes down a chain: the director's scheduler ticks the level's, which doubles the step
    // and ticks the level's action manager, which moves the nodes that use it.
    Director::getInstance()->getScheduler()->scheduleUpdate(levelScheduler, 0);
    levelScheduler->scheduleUpdate(levelActions, Scheduler::PRIORITY_SYSTEM);
    levelScheduler->setTimeScale(2);

    Node* fast = Node::create();
    // Set before runAction, since the action goes to the manager the node has at that moment.
    fast->setActionManager(levelActions);
    node->addChild(fast);
    fast->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    driver.step(15);
    // 15 frames are 0.25 s, which the level's scheduler turns into 0.5 s: 30 of the 60 points,
    // against 15 for the node on the normal clock.
    EXPECT_NEAR(fast->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(fast), 0);

    // The order matters: first the level's scheduler is unhooked so that no later frame ticks it,
    // then the node leaves while its manager still exists, and the two references go last.
    Director::getInstance()->getScheduler()->unscheduleUpdate(levelScheduler);
    fast->removeFromParent();
    levelActions->release();
    levelScheduler->release();
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay) {
    NullRenderer* r = Director::getInstance()->getNullRenderer();
    // Tells the null renderer the size of a picture that has no file: 64 x 16 holds four frames of
    // 16 x 16 side by side.
    r->registerTexture("/sheet.png", 64, 16);
    Texture2D* tex = TextureCache::getInstance()->addImage("/sheet.png");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(SpriteFrame::createWithTexture(tex, Rect(16.0f * i, 0, 16, 16)));
    }
    // Four frames of 0.1 s, played twice, last 0.8 s, which is the 48 steps of the loop below.
    Animation* anim = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    AnimationCache::getInstance()->addAnimation(anim, "walk");
    Sprite* s = Sprite::create();
    node->addChild(s);
    s->runAction(Animate::create(AnimationCache::getInstance()->getAnimation("walk")));
    // Holds changes, not steps: a frame is added when it differs from the last one noted, so 6
    // steps on the same frame leave one entry.
    std::vector<int> shown;
    for (int f = 0; f < 48; ++f) {
        driver.step();
        for (int i = 0; i < 4; ++i) {
            if (s->getSpriteFrame() == frames[i] && (shown.empty() || shown.back() != i)) {
                shown.push_back(i);
            }
        }
        // f starts at 0, so this is after the sixth step, at 0.1 s, when the second frame must
        // already be up.
        if (f == 5) {
            EXPECT_EQ(s->getSpriteFrame(), frames[1]) << "frame 1 from 0.1 s";
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
    // The sprite was created without a picture and takes its size from the frames it is shown.
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
}
