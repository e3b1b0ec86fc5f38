/*
 * Drives a small test level with simulated frames and touches and checks what each leaves behind
 * in the heroine, the view, the shared GameData and the codes sent to the host. Most tests call
 * start() to get a level that already takes touches; start(false) leaves the tips board up so that
 * the opening itself can be played. Input is followed by driver steps, since walking, zooming and
 * scene changes happen over frames. GameData, the event dispatcher and UserDefault are shared
 * beyond one level, so table tests run SetUp and TearDown around each row.
 */
#include "adventure/GameScene.h"

#include "bridge/StatusCodes.h"

#include "engine/core/Menu.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/UserDefault.h"
#include "screens/SceneFactory.h"
#include "tests/adventure/LevelFixture.h"

namespace {

class GameSceneTest : public LevelTest {
protected:
    // Asks only whether the code is among those the host recorded, not when or how often. Where
    // the exact sequence counts, a test clears the host and compares host.codes().
    bool sent(int code) const { return host.saw(code); }
};

// The opening in order: the board comes in within 0.8 s and waits, Play dismisses it, then the
// world zooms out and back. Counted from Play, at 3.8 s the board is gone and the world is still
// small with touch off; at 6.8 s and two frames the scale is 1 again and touch is on.
TEST_F(GameSceneTest, TipsBoardThenOverviewZoomThenTouch) {
    start(false);
    EXPECT_TRUE(sent(4));
    ASSERT_NE(level->getTipsBoard(), nullptr);
    EXPECT_EQ(level->getLevelScheduler()->getTimeScale(), 1.0f);
    driver.step(frames(0.8f) + 2);
    EXPECT_EQ(level->getTipsBoard()->getPosition(), engine::Vec2(400, 290));

    // Nothing answers before the board is dismissed.
    driver.tap(engine::Vec2(600, 50));
    // The speed button sits at this point, as the speed cycle test below shows, so GameSpeed
    // staying at 1 means the tap was refused.
    driver.tap(engine::Vec2(760, 440));
    driver.drag(engine::Vec2(400, 240), engine::Vec2(300, 240));
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
    EXPECT_EQ(GameData::GameSpeed, 1.0f);
    EXPECT_EQ(level->getWorld()->getPosition(), engine::Vec2(0, 0));

    auto* play = driver.findNodeByName("start.play", true);
    ASSERT_NE(play, nullptr);
    driver.tap(engine::testing::worldCentre(play));
    EXPECT_TRUE(sent(17));
    // This stops in the middle of the zoom: touch must still be off here although the board has
    // already left.
    driver.step(frames(0.8f) + frames(3.0f));
    EXPECT_EQ(level->getTipsBoard(), nullptr);
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_LT(level->getWorld()->getScale(), 1.0f);
    driver.step(frames(3.0f) + 2);
    EXPECT_TRUE(level->isTouchEnabled());
    EXPECT_EQ(level->getWorld()->getScale(), 1.0f);
    EXPECT_EQ(level->getWorld()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(driver.findNodeByName("start.play"), nullptr);
}

// The limit is 10 points from where the finger went down, the limit itself included. (350, 50) to
// (356, 58) is 6 and 8, exactly 10, a tap; 356.1 makes it about 10.06, a drag; (350, 40) is 10
// straight down, a tap again.
TEST_F(GameSceneTest, TapOrDragIsDecidedByDistanceAlone) {
    struct Case {
        engine::Vec2 end;
        bool walks;
    };
    // Moved events pan the world meanwhile; the tap still counts from where
    // the finger went down.
    for (const Case c : {Case{{356, 58}, true}, Case{{356.1f, 58}, false}, Case{{350, 40}, true}}) {
        SCOPED_TRACE(c.end.x);
        // Each row needs a fresh level, or the pan and the walk of the row before would carry
        // over.
        SetUp();
        start();
        // Off the origin, screen and world coordinates differ, so a destination wrongly taken from
        // the screen would show up below.
        level->getWorld()->setPosition(-200, -100);
        driver.touchBegin(engine::Vec2(350, 50));
        driver.step();
        driver.touchMove(c.end);
        driver.step();
        driver.touchEnd(c.end);
        driver.step();
        const engine::Vec2 world = level->getWorld()->getPosition();
        // Even a tap pans by the finger's small move: the first row takes the world from (-200,
        // -100) to (-194, -92).
        EXPECT_EQ(world, engine::Vec2(-200, -100) + (c.end - engine::Vec2(350, 50)));
        EXPECT_EQ(heroine().getIsMoving(), c.walks);
        if (c.walks) {
            EXPECT_EQ(heroine().getState(), Velorine::kStateWalk);
            // The destination is counted with the world where the pan left it: in the first row
            // 356 - (-194) = 550.
            EXPECT_FLOAT_EQ(heroine().getDesPosX(), c.end.x - world.x);
            EXPECT_EQ(heroine().getDir(), 1);
        }
        TearDown();
    }
}

// A tap is dropped when her state is one of the four listed or when it lands on another floor;
// otherwise it sets her destination and the side she faces, even in mid-walk.
TEST_F(GameSceneTest, TapsWalkHerOnlyWhenFreeAndInHerSection) {
    start();
    for (int state :
         {Velorine::kStateClimb, Velorine::kStateTransfer, Velorine::kStateScript, Velorine::kStateHidden}) {
        SCOPED_TRACE(state);
        heroine().setState(state);
        driver.tap(engine::Vec2(650, 50));
        EXPECT_FALSE(heroine().getIsMoving());
        EXPECT_EQ(heroine().getState(), state);
    }
    // The loop leaves her hidden, a state that refuses taps by itself. Without idle() the next
    // check would pass whatever floor was tapped.
    heroine().idle();

    // Right beside her but on the upper floor.
    driver.tap(engine::Vec2(505, 301));
    EXPECT_FALSE(heroine().getIsMoving());

    // Only two points lower than the tap just refused, so the border of her section lies between y
    // 299 and y 301.
    driver.tap(engine::Vec2(300, 299));
    EXPECT_TRUE(heroine().getIsMoving());
    EXPECT_EQ(heroine().getDir(), -1);
    // While she walks, a tap turns her.
    driver.tap(engine::Vec2(700, 50));
    EXPECT_EQ(heroine().getDir(), 1);
    EXPECT_FLOAT_EQ(heroine().getDesPosX(), 700);
}

// She moves in steps as long as the speed and stops once the rest is within one such step. At
// speed 4 towards 603 she is 7 short at 596 and goes on, then 3 short at 600 and stops. At speed 2
// going left to 401 she stops at 402, 1 short.
TEST_F(GameSceneTest, SheStopsWithinTheGameSpeedOfTheDestination) {
    struct Case {
        float speed;
        float destination;
        float stop;
    };
    for (const Case c : {Case{1, 603.5f, 603}, Case{4, 603, 600}, Case{2, 401, 402}}) {
        SCOPED_TRACE(c.speed);
        SetUp();
        start();
        setSpeed(c.speed);
        driver.tap(engine::Vec2(c.destination, 50));
        walkOut();
        EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
        EXPECT_FALSE(heroine().getIsMoving());
        EXPECT_FLOAT_EQ(heroine().getPostionX(), c.stop);
        TearDown();
    }
}

TEST_F(GameSceneTest, ALongStrideStopsJustPastTheDestination) {
    // With a step longer than the stop window she would miss the window and
    // walk on to the end of the floor.
    AgentCreater::mLayout.set("velorine.speedx", 3.0f);
    start();
    driver.tap(engine::Vec2(601, 50));
    walkOut(200);
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
    // One stride of 3 is allowed to either side. The state alone would not do, as she also ends up
    // idle after running to the end of the floor.
    EXPECT_NEAR(heroine().getPostionX(), 601, 3);
}

TEST_F(GameSceneTest, TheWalkingLimitStopsHer) {
    start();
    // With the world at its far left position, the tap at screen x 790 means world x 1590, which
    // is past the end of her floor.
    level->getWorld()->setPosition(-800, 0);
    driver.tap(engine::Vec2(790, 50));
    walkOut();
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
    EXPECT_FLOAT_EQ(heroine().getPostionX(), TestLevel::kGroundMaxX);
}

// Both walks end idle, so the sign is what tells them apart: none after reaching a point 60 ahead,
// one after the limit cut the walk short.
TEST_F(GameSceneTest, AWalkStoppedShortByTheLimitShowsTheWayIsShutAnArrivalDoesNot) {
    start();
    auto* world = level->getWorld();
    driver.tap(engine::Vec2(heroine().getPostionX() + 60, 50));
    walkOut();
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
    EXPECT_EQ(world->getChildByName("wayshut"), nullptr);

    world->setPosition(-800, 0);
    driver.tap(engine::Vec2(790, 50));
    walkOut();
    ASSERT_FLOAT_EQ(heroine().getPostionX(), TestLevel::kGroundMaxX);
    auto* sign = world->getChildByName("wayshut");
    ASSERT_NE(sign, nullptr);
    // Ahead of her, the way she was going.
    EXPECT_GT(sign->getPositionX(), heroine().getRect().getMaxX());
    // The sign goes by itself within 1.5 s. It is looked up by name again, because the earlier
    // pointer must not be used once the node may be gone.
    driver.step(frames(1.5f));
    EXPECT_EQ(world->getChildByName("wayshut"), nullptr);
}

// A level that sets no walking limits gives her no room to move: she takes the tap and plays the
// walk, but her x stays at 500.
TEST_F(GameSceneTest, WithoutLimitsSheWalksOnTheSpot) {
    scene = engine::Scene::create();
    auto* plain = PlainLevel::create();
    scene->addChild(plain);
    driver.runScene(scene);
    plain->tipsCallback();
    // The whole opening after the board is dismissed: 0.8 s for the board and twice 3 s for the
    // zoom, plus two frames. A tap before that would not be answered.
    driver.step(frames(6.8f) + 2);
    driver.tap(engine::Vec2(650, 50));
    driver.step(30);
    EXPECT_EQ(plain->getVelorine()->getState(), Velorine::kStateWalk);
    EXPECT_FLOAT_EQ(plain->getVelorine()->getPostionX(), 500);
}

// The world may lie between -800 and 0 in x and between -480 and 0 in y. A move that would pass an
// edge is dropped on that axis, not cut to fit, while the other axis still moves: from (-795,
// -100) by (-10, 5) it would reach -805, so x stays -795 and y becomes -95. Landing exactly on the
// edge, as in the last row, is allowed.
TEST_F(GameSceneTest, PanningStopsAtEachEdgeOfTheBackground) {
    struct Case {
        engine::Vec2 from;
        engine::Vec2 delta;
        engine::Vec2 to;
    };
    // Background 1600 x 960 on an 800 x 480 screen.
    const Case cases[] = {
        {{0, 0}, {-100, -50}, {-100, -50}},     {{0, 0}, {10, -10}, {0, -10}},
        {{-795, -100}, {-10, 5}, {-795, -95}},  {{-100, -475}, {5, -10}, {-95, -475}},
        {{-100, -100}, {0, 150}, {-100, -100}}, {{-790, -470}, {-10, -10}, {-800, -480}},
    };
    start();
    EXPECT_EQ(level->bkgSize(), engine::Size(1600, 960));
    for (const Case& c : cases) {
        level->getWorld()->setPosition(c.from);
        level->panForTranslation(c.delta);
        EXPECT_EQ(level->getWorld()->getPosition(), c.to) << c.from.x << "," << c.from.y;
    }
    level->getWorld()->setPosition(0, 0);
    // This goes through touches instead of a direct call. At over 100 points it is far beyond the
    // tap limit, so she must stay put.
    driver.drag(engine::Vec2(400, 240), engine::Vec2(300, 200));
    EXPECT_EQ(level->getWorld()->getPosition(), engine::Vec2(-100, -40));
    EXPECT_FALSE(heroine().getIsMoving());
}

TEST_F(GameSceneTest, WalkingNearTheEdgeScrollsTheViewWithHer) {
    // Her right side in screen coordinates: the world's offset plus her right side in the world.
    const auto screenRight = [this] {
        return level->getWorld()->getPositionX() + heroine().getRect().getMaxX();
    };
    start();
    driver.tap(engine::Vec2(790, 50));
    walkOut();
    EXPECT_FLOAT_EQ(heroine().getPostionX(), 790);
    EXPECT_LT(level->getWorld()->getPositionX(), 0);
    // The view keeps her 100 points off the right edge of the 800 wide screen; the half point is
    // tolerance.
    EXPECT_LE(screenRight(), 700.5f);
    EXPECT_EQ(level->getWorld()->getPositionY(), 0);

    // Walking back, away from that edge, leaves the view where it is.
    const float x = level->getWorld()->getPositionX();
    driver.tap(engine::Vec2(500, 50));
    walkOut();
    EXPECT_EQ(level->getWorld()->getPositionX(), x);

    // Out to the end of her floor: the view follows no further than that.
    for (int i = 0; i < 8; ++i) {
        // The same screen point means a larger world x each time the view has scrolled, so
        // repeating the tap takes her on by stages until the floor ends.
        driver.tap(engine::Vec2(790, 50));
        walkOut();
    }
    EXPECT_FLOAT_EQ(heroine().getPostionX(), TestLevel::kGroundMaxX);
    // -800 is the background's width of 1600 less the screen's 800; any further would show past
    // its edge.
    EXPECT_GE(level->getWorld()->getPositionX(), -800);
    EXPECT_LE(screenRight(), 700.5f);
}

// Framing where she goes, the view is still by the time she is near the
// edge, where a button she walks up to would show: it must not slide away.
TEST_F(GameSceneTest, FollowingAheadTheViewHasSettledBeforeSheArrives) {
    start();
    level->followAhead();
    driver.tap(engine::Vec2(790, 50));
    // The count keeps a heroine who never gets to 690 from hanging the test.
    for (int i = 0; i < 2000 && heroine().getPostionX() < 690; ++i) {
        driver.step();
    }
    const float settled = level->getWorld()->getPositionX();
    EXPECT_LT(settled, 0);
    walkOut();
    EXPECT_FLOAT_EQ(heroine().getPostionX(), 790);
    // Exact equality is meant: over the last 100 points of her walk the view may not move at all.
    EXPECT_EQ(level->getWorld()->getPositionX(), settled);
    EXPECT_LE(level->getWorld()->getPositionX() + heroine().getRect().getMaxX(), 700.5f);
}

// Arriving during a zoom (seen on a ladder, the failure zoom shows the whole
// house), the zoom keeps the view: a framing for the unzoomed world would
// leave the zoomed one on empty wall.
TEST_F(GameSceneTest, AnArrivalDuringAZoomLeavesTheViewToTheZoom) {
    start();
    // Far outside the part of the world on screen, so that following her would have to move the
    // view.
    heroine().setPostion(engine::Vec2(1500, 50));
    engine::Node* world = level->getWorld();
    // A scale other than 1 is enough to count as a zoom; no zoom action needs to run.
    world->setScale(0.5f);
    world->setPosition(engine::Vec2(40, 30));
    level->followVelorine(true);
    EXPECT_EQ(world->getPosition(), engine::Vec2(40, 30));
    world->setScale(1.0f);
    level->followVelorine(true);
    EXPECT_NE(world->getPosition(), engine::Vec2(40, 30)) << "unzoomed, the view follows her";
}

TEST_F(GameSceneTest, TheViewDoesNotFollowHerWhileThePlayerDrags) {
    start();
    driver.tap(engine::Vec2(790, 50));
    // The finger goes down after the tap has set her walking and stays down until she arrives, so
    // the view has the whole walk in which it could wrongly follow.
    driver.touchBegin(engine::Vec2(400, 300));
    driver.step();
    driver.touchMove(engine::Vec2(400, 280));
    walkOut();
    // Only the drag's own 20 points down show; her walk to 790 adds nothing in x.
    EXPECT_EQ(level->getWorld()->getPosition(), engine::Vec2(0, -20));
    driver.touchEnd(engine::Vec2(400, 280));
    driver.step();
    // Letting go after 20 points is no tap, so the destination stays the one set before the drag.
    EXPECT_FLOAT_EQ(heroine().getPostionX(), 790);
}

TEST_F(GameSceneTest, ItemsKnowWhenSheStandsAtThem) {
    start();
    Item* key = level->addItem(5, 5, engine::Vec2(700, 120));
    // This one is at x 500 but in the second world, so closeness alone must not mark it as
    // touched.
    Item* hidden = level->addItem(6, 5, engine::Vec2(500, 120), level->getWorld2());
    // An empty entry in the item map, which the proximity test has to pass over in the steps
    // below.
    level->items()[7] = nullptr;
    driver.step();
    EXPECT_FALSE(key->getIsBeTouched());
    // A room that is not shown takes no part.
    EXPECT_FALSE(hidden->getIsBeTouched());

    heroine().setPostionX(700);
    driver.step();
    EXPECT_TRUE(key->getIsBeTouched());
    EXPECT_TRUE(key->getButton()->isVisible());
    heroine().setPostionX(300);
    driver.step();
    EXPECT_FALSE(key->getIsBeTouched());
    EXPECT_FALSE(key->getButton()->isVisible());

    // Climbing past it does not count.
    heroine().setState(Velorine::kStateClimb);
    heroine().setPostionX(700);
    driver.step();
    EXPECT_FALSE(key->getIsBeTouched());
}

TEST_F(GameSceneTest, ItemsRemovedDuringTheTestAreSkipped) {
    start();
    // Both items will be put at x 500. Waiting at 800 keeps her away from them until the listener
    // that removes them is in place.
    heroine().setPostionX(800);
    Item* door = level->addItem(2, 2, engine::Vec2(500, 120));
    Item* arch = level->addItem(3, 3, engine::Vec2(500, 120));
    ASSERT_TRUE(door && arch);
    // Coming to the door makes the level take both out, the door itself
    // included, while the proximity test is on the door.
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener("showTips", [this](engine::EventCustom*) {
        level->removeItem(3);
        level->removeItem(2);
    });
    heroine().setPostionX(500);
    driver.step();
    EXPECT_EQ(level->getItem(2), nullptr);
    EXPECT_EQ(level->getItem(3), nullptr);
    // Only one of the two items announced itself: the other was removed before its turn and must
    // not be tested any more.
    EXPECT_EQ(countEvents("showTips"), 1);
    driver.step();

    // A key that was never there leaves nothing behind to skip.
    level->removeItem(42);
    Item* late = level->addItem(42, 5, engine::Vec2(500, 120));
    driver.step();
    EXPECT_TRUE(late->getIsBeTouched());
}

// Each press moves on from 1 to 2 to 4 and back to 1. The three buttons share one place and carry
// their speed as tag, so the same tap always meets the one being shown, and the level's scheduler
// has to follow GameSpeed.
TEST_F(GameSceneTest, SpeedButtonsCycleOneTwoFour) {
    struct Press {
        int code;
        float speed;
        int shown;
    };
    start();
    for (const Press p : {Press{28, 2, 2}, Press{29, 4, 4}, Press{30, 1, 1}}) {
        // Without this the codes of the start and of earlier presses would be in the list compared
        // below.
        host.clear();
        driver.tap(engine::Vec2(760, 440));
        EXPECT_EQ(host.codes(), std::vector<int>{p.code});
        EXPECT_EQ(GameData::GameSpeed, p.speed);
        EXPECT_EQ(level->getLevelScheduler()->getTimeScale(), p.speed);
        for (int tag : {1, 2, 4}) {
            EXPECT_EQ(level->fold(tag)->isVisible(), tag == p.shown) << tag;
        }
    }
}

// Winning raises the limit only when the level won is the limit itself. Winning 2 with limit 2
// gives 3 and stores it; winning 1 with limit 3 changes nothing; winning 8 stays at 8, which is as
// far as the limit goes.
TEST_F(GameSceneTest, WinningUnlocksTheNextLevelOnlyAtTheFrontier) {
    struct Case {
        int level;
        int limit;
        int after;
        int stored; // -1: nothing written
    };
    const Case cases[] = {{2, 2, 3, 3}, {7, 7, 8, 8}, {1, 3, 3, -1}, {8, 8, 8, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The third row expects nothing stored although the first one stored 3, so the rows depend
        // on the fixture's reset between them.
        SetUp();
        GameData::setLevelNum(c.level);
        GameData::LimitLevel = c.limit;
        start();
        driver.clearRecordedAudio();
        level->success();
        EXPECT_TRUE(GameData::LevelOver);
        EXPECT_EQ(GameData::LimitLevel, c.after);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("limitLevel", -1), c.stored);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/victory.wav"});
        driver.step();
        // The next scene is pushed on top of the level, which stays underneath, hence two scenes.
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
        TearDown();
    }
}

TEST_F(GameSceneTest, ATapInTheWorldEndsTheOverviewAndIsTakenTheHudsButtonsDoNot) {
    start(false);
    driver.step(frames(0.8f) + 2);
    driver.tap(engine::testing::worldCentre(driver.findNodeByName("start.play", true)));
    // The 0.8 s see the board out, and one second more lands inside the zoom.
    driver.step(frames(0.8f) + frames(1.0f));
    ASSERT_FALSE(level->isTouchEnabled());
    ASSERT_LT(level->getWorld()->getScale(), 1.0f);

    // The speed button keeps its own answer: none while the zoom runs.
    auto* speed = driver.findNodeByName("fold1", true);
    ASSERT_NE(speed, nullptr);
    driver.tap(engine::testing::worldCentre(speed));
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_EQ(GameData::GameSpeed, 1.0f);

    // In the world: the zoom's end at once, then the tap walks her.
    driver.tap(engine::Vec2(600, 50));
    EXPECT_TRUE(level->isTouchEnabled());
    EXPECT_EQ(level->getWorld()->getScale(), 1.0f);
    EXPECT_EQ(level->getWorld()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(heroine().getState(), Velorine::kStateWalk);
    // and nothing of the zoom is left to move the view again (her walk to
    // the screen's edge may scroll it sideways).
    driver.step(frames(5.0f));
    EXPECT_EQ(level->getWorld()->getScale(), 1.0f);
    EXPECT_EQ(level->getWorld()->getPosition().y, 0.0f);

    // The failure zoom is no overview: a tap leaves it running.
    level->failScaleWorld();
    driver.step(frames(0.5f));
    driver.tap(engine::Vec2(600, 50));
    EXPECT_LT(level->getWorld()->getScale(), 1.0f);
    EXPECT_FALSE(level->isTouchEnabled());
}

TEST_F(GameSceneTest, FailureZoomEndsInTheFailOverlay) {
    start();
    driver.tap(engine::Vec2(650, 50));
    // She is in the middle of a walk here, which the failure has to break off as well as turning
    // touch off.
    level->failScaleWorld();
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_FALSE(heroine().getIsMoving());
    // Drops whatever has sounded so far, so that only what plays during or after the zoom is
    // compared.
    driver.clearRecordedAudio();
    // Five frames short of 2.5 s there is no overlay yet; the ten frames after it cross that
    // point. This pins the end of the zoom to within a few frames.
    driver.step(frames(2.5f) - 5);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    driver.step(10);
    EXPECT_EQ(level->getWorld()->getScale(), 0.5f);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/gameOver.wav"});
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
}

TEST_F(GameSceneTest, EffectAnimationsAndTheirPace) {
    start();
    setSpeed(4);
    int once = 0;
    int repeated = 0;
    int missing = 0;
    level->playEffect("mark", engine::Vec2(10, 10), [&] { ++once; });
    level->playEffectRepeat("mark", engine::Vec2(10, 10), 5, [&] { ++repeated; });
    // An unknown effect still calls back, so a level waiting for the end of an animation is not
    // left stuck.
    level->playEffect("no.such.effect", engine::Vec2(10, 10), [&] { ++missing; });
    engine::Sprite* forever = level->playEffectRepeatForever("mark", engine::Vec2(10, 10));
    // Two frames of 0.1 s: 0.05 s at speed 4 for the level's own effect;
    // five rounds keep the engine's pace.
    driver.step(6);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(repeated, 0);
    // Five rounds of 0.2 s take one second, and this second comes on top of the six frames already
    // gone.
    driver.step(frames(1.0f));
    EXPECT_EQ(repeated, 1);
    EXPECT_EQ(forever->getParent(), level->getWorld());
    EXPECT_EQ(forever->getLocalZOrder(), 10);
}

TEST_F(GameSceneTest, ItemListenersComeBackAfterEachCover) {
    start();
    level->addItem(1, 1, engine::Vec2(900, 100));
    level->addItem(2, 2, engine::Vec2(1000, 100));
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    EXPECT_EQ(dispatcher->getCustomListenerCount("tipClick"), 3u);

    // Covering the level makes the HUD leave, and that drops these names for everyone, the items'
    // listeners included. Each item therefore has to register again when the level returns.
    SceneFactory::pushOverlay(engine::Scene::create());
    driver.step();
    for (const char* name : {"tipClick", "putBucket", "takeBucket", "useProp"}) {
        EXPECT_EQ(dispatcher->getCustomListenerCount(name), 0u) << name;
    }
    SceneFactory::popOverlay();
    driver.step();
    // The HUD's and one per item, never twice.
    for (const char* name : {"tipClick", "putBucket", "takeBucket", "useProp"}) {
        EXPECT_EQ(dispatcher->getCustomListenerCount(name), 3u) << name;
    }
}

TEST_F(GameSceneTest, ALevelHearsItsOwnEventsOnlyWhileOnScreen) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    start(false);
    EXPECT_TRUE(sent(status::levelEntered(2)));
    // A listener the level did not add itself, under one of the names it clears, to show below
    // that clearing goes by name and not by owner.
    dispatcher->addCustomEventListener("bathe", [](engine::EventCustom*) {});
    dispatcher->dispatchCustomEvent("chickMove", nullptr);
    EXPECT_EQ(level->heardChickMoves(), 1);

    // Covered and shown again, it hears each event once.
    SceneFactory::pushOverlay(engine::Scene::create());
    driver.step();
    SceneFactory::popOverlay();
    driver.step();
    dispatcher->dispatchCustomEvent("chickMove", nullptr);
    // Two and not three: a second registration on return would have counted this one event twice.
    EXPECT_EQ(level->heardChickMoves(), 2);

    // Leaving takes every listener of its names, anybody's.
    driver.runScene(engine::Scene::create());
    driver.step();
    EXPECT_EQ(dispatcher->getCustomListenerCount("chickMove"), 0u);
    EXPECT_EQ(dispatcher->getCustomListenerCount("bathe"), 0u);
}

// The speed and the over flag are static and would outlive the level; left as set here, the next
// level would start at speed 4 and already over.
TEST_F(GameSceneTest, LeavingTheLevelResetsItsState) {
    start();
    level->addItem(4, 4, engine::Vec2(500, 120));
    setSpeed(4);
    GameData::LevelOver = true;
    driver.runScene(engine::Scene::create());
    driver.step();
    EXPECT_FALSE(GameData::LevelOver);
    EXPECT_EQ(GameData::GameSpeed, 1.0f);
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getCustomListenerCount("tipClick"), 0u);
}

} // namespace
