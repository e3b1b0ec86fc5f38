/*
 * Plays level six without a window and checks its rules frame by frame: who sees the heroine,
 * where she may walk, where doors and edges lead, and how the dropped cake clears the way to the
 * win. The fixture starts a fresh play; a test then puts her and often a watcher at exact spots,
 * steps the driver so the level can react, and reads the outcome from the level, the heroine or
 * the global GameData. Placing has to come before stepping, as sight and button visibility are
 * worked out during a frame. Rows that may lose the game begin with a restart, so one row's loss
 * cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "adventure/GameUI.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSix.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

// Step counts below are frames at this rate; seconds() in the base class uses its own constant of
// the same value, so the two must stay equal.
constexpr int kFramesPerSecond = 60;

// Level six built as the game builds it, past its tips board and opening
// zoom, so touch is on.
class LevelSixTest : public levelstest::LevelTest<LevelSix> {
protected:
    // Starting level 6 also sets GameData::LimitLevel to 6, which is what lets the winning test
    // see it rise to 7.
    void SetUp() override { start(6, "LevelSix", GameData::resetLevelSix); }

    // Moves her into the world layer of `section` and stands her at (x, y).
    void place(int section, float x, float y) {
        // Two sections share a world: 1 and 2 the first, 3 and 4 the second, 5 and 6 the third.
        // The cast gives the branches one common pointer type.
        engine::Node* world = section <= 2   ? mLevel->getWorld()
                              : section <= 4 ? static_cast<engine::Node*>(mLevel->getWorld2())
                                             : mLevel->getWorld3();
        LevelTest::place(world, section, x, y);
    }
    // Stops the watcher's patrol before moving him, or the next step would carry him off the
    // tested spot. What `mirrored` means depends on the sprite: the baker then faces left, the
    // guard right.
    static void stand(engine::Sprite* watcher, float x, bool mirrored) {
        watcher->stopAllActions();
        watcher->setPositionX(x);
        watcher->setFlippedX(mirrored);
    }
    // Takes the cake and drops it from the balcony.
    void dropCake() {
        // The button needs both the cake in hand and a frame spent near the balcony's left end (x
        // below 1290), so the flag and the place come before the step. The callback is then called
        // directly instead of through a tap.
        GameData::setHaveCake(true);
        place(6, 1282, 440);
        mDriver.step(1);
        ASSERT_TRUE(mLevel->getCakeBtn()->isVisible());
        mLevel->cakeCallback();
    }
};

TEST_F(LevelSixTest, TheHouseHasTwoFloorsAndTheOtherWorldsOneSectionEach) {
    struct Case {
        int own;
        float x, y;
        int expected;
    };
    // In the house the height of the point decides, not her own section: y 526 is still floor 1
    // and 527 is floor 2. Elsewhere her own section is the answer, so y 700 gives 3 when she
    // stands in section 3.
    const Case cases[] = {
        {1, 500, 526, 1}, {1, 500, 527, 2}, {2, 500, 300, 1}, {2, 500, 600, 2},
        {3, 500, 700, 3}, {4, 500, 100, 4}, {5, 500, 600, 5}, {6, 1300, 100, 6},
    };
    for (const auto& c : cases) {
        place(c.own, 700, c.own == 6 ? 440 : 110);
        EXPECT_EQ(mLevel->checkInSceneNum(engine::Vec2(c.x, c.y)), c.expected)
            << "section " << c.own << " point " << c.x << "," << c.y;
    }
}

TEST_F(LevelSixTest, EachSectionHasItsWalkingRange) {
    struct Case {
        int section;
        float x, dx;
        bool allowed;
    };
    // Limits apply to the position after the step and are inclusive: in section 2, 154 - 1 = 153
    // is allowed and 152 is not, 1219 + 1 = 1220 is allowed and 1221 is not. Section 1's left end
    // and section 5's right end let her on, because crossing them leads to the other world.
    const Case cases[] = {
        {2, 154, -1, true},  {2, 154, -2, false},  {2, 1219, 1, true},  {2, 1219, 2, false},
        {3, 89, -1, true},   {3, 89, -2, false},   {3, 1500, 1, true},  {3, 1500, 2, false},
        {4, 321, -1, true},  {4, 321, -2, false},  {4, 1323, 1, true},  {4, 1323, 2, false},
        {6, 1281, -1, true}, {6, 1281, -2, false}, {6, 1590, 12, true}, {1, 60, -3, true},
        {1, 1239, 1, true},  {1, 1239, 2, false},  {5, 10, -3, true},   {5, 1540, 12, true},
    };
    for (const auto& c : cases) {
        place(c.section, c.x, c.section == 6 ? 440 : 110);
        // place() leaves her idle, so she must be set walking first; otherwise the change to idle
        // on a refused step could not be told from her starting state.
        heroine().walk(c.dx > 0 ? 1 : -1);
        const float got = mLevel->limitVelorinePosX(c.dx);
        const auto label = ::testing::Message() << "section " << c.section << " x " << c.x << " dx " << c.dx;
        EXPECT_EQ(got, c.allowed ? c.dx : 0.0f) << label;
        EXPECT_EQ(heroine().getState(), c.allowed ? Velorine::kStateWalk : Velorine::kStateIdle) << label;
    }
}

TEST_F(LevelSixTest, TheBakerSeesWhatIsInFrontOfHimOrTouchesHim) {
    struct Case {
        float baker;
        bool mirrored; // facing left
        float hero;
        bool hidden;
        bool seen;
        bool turnedLeft;
    };
    const Case cases[] = {
        {500, false, 900, false, true, false},
        {500, true, 900, false, false, true},
        {1000, true, 900, false, true, true},
        {1000, false, 900, false, false, false},
        // touching him from behind: he turns round
        {920, false, 900, false, true, true},
        {880, true, 900, false, true, false},
        // nobody sees into the cauldron, not even standing over it
        {640, false, 640, true, false, false},
    };
    for (const auto& c : cases) {
        restart();
        const auto label = ::testing::Message() << "baker " << c.baker << " hero " << c.hero;
        place(2, c.hero, 560);
        stand(mLevel->getBaker(), c.baker, c.mirrored);
        // Hiding comes after place(), which ends by making her idle.
        if (c.hidden) {
            heroine().grass(heroine().getPosition());
        }
        mDriver.step(1);
        EXPECT_EQ(GameData::LevelOver, c.seen) << label;
        // His facing is compared only when he sees her, so `turnedLeft` has no effect in the
        // unseen rows.
        if (c.seen) {
            EXPECT_EQ(mLevel->getBaker()->isFlippedX(), c.turnedLeft) << label;
        }
    }
}

TEST_F(LevelSixTest, FromTheShopTheBakersSignSaysWhenHeSeesTheTopOfTheStairs) {
    struct Case {
        bool mirrored; // facing left, away from the stairs
        float x;
        const char* word;
    };
    // Near the end of his walk away he is about to turn back: the sign warns
    // in words as well as in colour.
    for (const Case& c :
         {Case{false, 500, "sees the stairs"}, Case{true, 500, "walking away"}, Case{true, 200, "coming back"}}) {
        SCOPED_TRACE(c.word);
        restart();
        place(1, 1060, 110);
        // He turns back at x 170 and walks 36 points a second, so at 200 he is under a second from
        // turning, while at 500 he still has about nine seconds to go.
        stand(mLevel->getBaker(), c.x, c.mirrored);
        mDriver.step(1);
        ASSERT_NE(mLevel->getSigns(), nullptr);
        ASSERT_TRUE(mLevel->getSigns()->markerOf(0)->isVisible());
        EXPECT_EQ(mLevel->getSigns()->wordOf(0), c.word);
    }
}

// The nod is a brief growth of the button: larger five frames after the tap, back at its old scale
// a second later. The tap point is a world position plus the world's offset, which makes it a
// screen point.
TEST_F(LevelSixTest, HiddenInTheCauldronATapElsewhereMakesItsButtonNodAndLeavesHerHidden) {
    Item* cauldron = mLevel->getItem(35);
    ASSERT_NE(cauldron, nullptr);
    stand(mLevel->getBaker(), 1000, false);
    place(2, cauldron->getPostionX(), 560);
    mDriver.step(2);
    tap(35);
    mDriver.step(2);
    ASSERT_EQ(heroine().getState(), Velorine::kStateHidden);
    engine::MenuItemImage* out = cauldron->getButton();
    ASSERT_TRUE(out->isVisible());
    const float scale = out->getScale();
    // A tap on the floor far off, where a walk would take her.
    mDriver.tap(engine::Vec2(cauldron->getPostionX() + 300, 560) + mLevel->getWorld()->getPosition());
    mDriver.step(5);
    EXPECT_GT(out->getScale(), scale);
    EXPECT_EQ(heroine().getState(), Velorine::kStateHidden);
    seconds(1);
    EXPECT_NEAR(out->getScale(), scale, 0.01f);
}

TEST_F(LevelSixTest, TheCakeTwinklesUntilSheTakesIt) {
    const auto twinkles = [this] {
        int n = 0;
        // Counts by node name on every call, so the same lambda serves before and after the cake
        // is taken.
        for (const engine::Node* child : mLevel->getWorld()->getChildren()) {
            n += child->getName() == "twinkle6" ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(twinkles(), 0);
    // The baker far off, his back to her.
    stand(mLevel->getBaker(), 1000, false);
    place(2, 330, 560);
    tap(34);
    seconds(2);
    // Stops here if he saw her, since the cake checks mean nothing in a lost game.
    ASSERT_FALSE(GameData::LevelOver);
    EXPECT_TRUE(GameData::getHaveCake());
    EXPECT_EQ(twinkles(), 0);
}

TEST_F(LevelSixTest, UpInTheKitchenTheViewShowsTheCakeOnTheTableWhileItIsThere) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "cake taken" : "cake on the table");
        restart();
        if (taken) {
            mLevel->removeItem(34);
        }
        // The baker at the far end, his back to the stairs.
        stand(mLevel->getBaker(), 300, true);
        place(1, 1060, 110);
        mDriver.step(1);
        tap(3);
        seconds(2);
        ASSERT_EQ(heroine().getInSceneNum(), 2);
        ASSERT_FALSE(GameData::LevelOver);
        // Adding the world's offset turns a world x into a screen x in a view 800 wide. The two
        // cases pull opposite ways: the cake at the left must not slide below 0, while the door at
        // 1215 is in view only once the offset is -415 or less.
        const float worldX = mLevel->getWorld()->getPositionX();
        EXPECT_GE(heroine().getRect().getMinX() + worldX, 0.0f);
        EXPECT_LE(heroine().getRect().getMaxX() + worldX, 800.0f);
        if (!taken) {
            Item* cake = mLevel->getItem(34);
            ASSERT_NE(cake, nullptr);
            EXPECT_GE(cake->getSprite()->getBoundingBox().getMidX() + worldX, 0.0f);
        } else {
            // Without the cake the view keeps the purple door beside her.
            EXPECT_LE(1215.0f + worldX, 800.0f);
        }
    }
}

TEST_F(LevelSixTest, OnTheGroundFloorASignShowsTheWayToTheHallWhileTheLeftEdgeIsOutOfView) {
    struct Case {
        int section;
        float worldX;
        bool shown;
    };
    const Case cases[] = {{1, -500, true}, {1, 0, false}, {2, -500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << " world at " << c.worldX);
        restart();
        stand(mLevel->getBaker(), 300, true);
        place(c.section, 1060, c.section == 1 ? 110 : 560);
        mLevel->getWorld()->setPosition(c.worldX, 0);
        mDriver.step(1);
        const WatchMarkers* signs = mLevel->getSigns();
        ASSERT_NE(signs, nullptr);
        // Looks the sign up by its words, not its index, and counts it only if its marker is
        // visible.
        bool shown = false;
        for (std::size_t i = 0; i < signs->size(); ++i) {
            shown = shown || (signs->wordOf(i) == "to the hall" && signs->markerOf(i)->isVisible());
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(LevelSixTest, TheBarracksGuardIgnoresOnlyASoldier) {
    struct Case {
        float guard;
        bool mirrored; // facing right
        float hero;
        bool soldier;
        bool seen;
    };
    // Mirrored, he faces right: from 520 he sees her at 800 but not at 330. At 860 he has his back
    // to her at 800 yet notices her, being only 60 away. The soldier rows repeat two positions
    // where he would otherwise see her, so only the armour can explain the difference.
    const Case cases[] = {
        {520, true, 330, false, false},    {520, true, 800, false, true}, {1200, false, 800, false, true},
        {1200, false, 1400, false, false}, {860, true, 800, false, true}, {520, true, 800, true, false},
        {1200, false, 800, true, false},
    };
    for (const auto& c : cases) {
        restart();
        const auto label = ::testing::Message() << "guard " << c.guard << " hero " << c.hero;
        place(3, c.hero, 110);
        if (c.soldier) {
            heroine().changeSoldier();
        }
        stand(mLevel->getGuard(), c.guard, c.mirrored);
        mDriver.step(1);
        EXPECT_EQ(GameData::LevelOver, c.seen) << label;
    }
}

TEST_F(LevelSixTest, ThePalaceDoorShowsItsSignForTwoSecondsToAGirlInADress) {
    stand(mLevel->getBaker(), 300, true);
    place(2, 1215, 560);
    mDriver.step(1);
    tap(58);
    engine::Sprite* sign = mLevel->getForbid();
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->isVisible());
    // Brackets the two seconds: still shown after 114 frames, gone after 126.
    mDriver.step(2 * kFramesPerSecond - 6);
    EXPECT_TRUE(sign->isVisible());
    mDriver.step(12);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(heroine().getInSceneNum(), 2);
    EXPECT_EQ(heroine().getParent(), mLevel->getWorld());

    // In the armour the same door leads onto the balcony.
    heroine().changeSoldier();
    heroine().idle();
    tap(58);
    mDriver.step(kFramesPerSecond);
    EXPECT_EQ(heroine().getInSceneNum(), 6);
    EXPECT_EQ(heroine().getParent(), mLevel->getWorld3());
}

TEST_F(LevelSixTest, ADoorTappedTwiceWhileSheFadesSendsHerOnce) {
    stand(mLevel->getBaker(), 300, true);
    place(2, 1215, 560);
    heroine().changeSoldier();
    heroine().idle();
    mDriver.step(1);
    tap(58);
    // Ten frames is a sixth of a second, well inside the passage, so the second tap lands while
    // the first is still under way.
    mDriver.step(10);
    tap(58);
    // Through, the first look round the palace and back where it began.
    mDriver.step(kFramesPerSecond + 7 * kFramesPerSecond);
    EXPECT_EQ(heroine().getInSceneNum(), 6);
    EXPECT_TRUE(mLevel->isTouchEnabled());
    // Exact position and scale show that the look round ended where it started and was not left
    // halfway.
    EXPECT_EQ(mLevel->getWorld3()->getPosition(), AgentCreater::getLayoutPoint("worldpos6.3"));
    EXPECT_EQ(mLevel->getWorld3()->getScale(), 1.0f);
}

TEST_F(LevelSixTest, TheCakeButtonShowsOnlyAtTheLeftEndOfTheBalcony) {
    GameData::setHaveCake(true);
    struct Case {
        float x, y;
        bool shown;
    };
    // The rows share one play and their order matters: 1290 has to switch off the button that 1289
    // left on.
    const Case cases[] = {{1281, 440, true}, {1289, 440, true}, {1290, 440, false}, {1400, 440, false}};
    for (const auto& c : cases) {
        place(6, c.x, c.y);
        mDriver.step(1);
        EXPECT_EQ(mLevel->getCakeBtn()->isVisible(), c.shown) << "x " << c.x;
    }
    // Below the balcony's floor line the button keeps what it was.
    place(6, 1285, 440);
    mDriver.step(1);
    // At height 440 this x would hide the button; at 400 the level leaves it alone, so it is still
    // visible from 1285.
    place(6, 1400, 400);
    mDriver.step(1);
    EXPECT_TRUE(mLevel->getCakeBtn()->isVisible());
}

TEST_F(LevelSixTest, TheDroppedCakeEmptiesTheHallInTurn) {
    dropCake();
    EXPECT_TRUE(mLevel->getCakeDropped());
    EXPECT_TRUE(mLevel->getResetBaker());
    EXPECT_FALSE(mLevel->getCakeBtn()->isVisible());
    // A second tap drops nothing more.
    mLevel->cakeCallback();
    // The fall (1.5 s), then the stepmother 6.5 s and the daughters 7.5 s
    // and 8.5 s later.
    const int fall = kFramesPerSecond * 3 / 2;
    // Counted from the drop, this is frame 474, just short of the stepmother's leaving at 1.5 +
    // 6.5 = 8 s, frame 480. The next step of 12 passes it.
    mDriver.step(fall + 6 * kFramesPerSecond + 24);
    ASSERT_NE(mLevel->getMother(), nullptr);
    mDriver.step(12);
    EXPECT_EQ(mLevel->getMother(), nullptr);
    engine::Sprite* yellow = mLevel->getYellowSister();
    ASSERT_NE(yellow, nullptr);
    // Holds a reference so the sprite can still be read after the level removes it; the release
    // below balances it.
    yellow->retain();
    // Now at frame 546, past the first daughter's 540 but before the second's 600, which the
    // following step passes.
    mDriver.step(kFramesPerSecond);
    EXPECT_EQ(mLevel->getRedSister(), nullptr);
    EXPECT_NE(yellow->getParent(), nullptr);
    mDriver.step(kFramesPerSecond);
    EXPECT_EQ(yellow->getParent(), nullptr);
    yellow->release();
    // One cry, although the cake callback ran twice.
    EXPECT_EQ(countAudio("female_angry"), 1);
    EXPECT_FALSE(GameData::LevelOver);
}

TEST_F(LevelSixTest, BackFromTheBalconyTheBakerWalksHomeFromSixToNineHundred) {
    dropCake();
    mDriver.step(2);
    place(6, 1520, 440);
    mDriver.step(1);
    tap(60);
    engine::Sprite* baker = mLevel->getBaker();
    const float from = baker->getPositionX();
    EXPECT_GE(from, 600.0f);
    EXPECT_LE(from, 900.0f);
    EXPECT_TRUE(baker->isFlippedX());
    // Going back through the door uses up the flag that dropping the cake had set.
    EXPECT_FALSE(mLevel->getResetBaker());
    // She comes in behind him, unseen, and goes down before he turns.
    mDriver.step(kFramesPerSecond + 2);
    EXPECT_EQ(heroine().getInSceneNum(), 2);
    EXPECT_FALSE(GameData::LevelOver);
    place(1, 1060, 110);
    // 900 points in 25 s: home at x 170, then off to the right again.
    const int walk = static_cast<int>((from - 170.0f) / 900.0f * 25.0f * kFramesPerSecond);
    // 62 frames have already run since the door, so this stops two frames before the turn. The 64
    // after it leave about a second of walking right, hence the 36 points.
    mDriver.step(walk - kFramesPerSecond - 4);
    EXPECT_TRUE(baker->isFlippedX());
    EXPECT_GT(baker->getPositionX(), 170.0f);
    mDriver.step(4 + kFramesPerSecond);
    EXPECT_FALSE(baker->isFlippedX());
    EXPECT_NEAR(baker->getPositionX(), 170.0f + 36.0f, 2.0f);
}

TEST_F(LevelSixTest, TheMirrorButtonFollowsTheSpotBeforeTheMirror) {
    dropCake();
    mDriver.step(12 * kFramesPerSecond);
    ASSERT_EQ(mLevel->getMother(), nullptr);
    engine::MenuItemImage* mirror = mLevel->getSwitchBtn();
    // The values crowd around 550 - 40 and 550 + 40, where the button changes. The expected result
    // comes from her own rectangle, so it follows her size.
    for (float x : {470.0f, 509.0f, 510.0f, 550.0f, 590.0f, 591.0f, 700.0f}) {
        place(5, x, 110);
        mDriver.step(1);
        const bool holds = heroine().getRect().containsPoint(engine::Vec2(550, 150));
        EXPECT_EQ(mirror->isVisible(), holds) << "x " << x;
    }
}

TEST_F(LevelSixTest, TheMirrorMakesAPrincessWhoWinsOnceAfterTenSeconds) {
    dropCake();
    // The last daughter leaves 10 s after the drop, so after 12 s the hall is empty and she can
    // stand there unseen.
    mDriver.step(12 * kFramesPerSecond);
    place(5, 550, 110);
    mDriver.step(1);
    mLevel->switchCallback();
    EXPECT_FALSE(mLevel->isTouchEnabled());
    mDriver.step(30);
    mLevel->switchCallback();
    // This is frame 598 from the first call, and the next four pass the ten seconds at 600. Had
    // the second call restarted the wait, the win would come only at 630.
    mDriver.step(10 * kFramesPerSecond - 32);
    EXPECT_FALSE(GameData::LevelOver);
    mDriver.step(4);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_EQ(heroine().getPostionX(), 200.0f);
    EXPECT_EQ(countAudio("victorySound"), 1);
    EXPECT_EQ(GameData::LimitLevel, 7);
}

TEST_F(LevelSixTest, TheStepmotherStillInTheHallSeesHerAndTheDaughtersTurn) {
    // The cake has not been dropped, so the whole family is still there and one frame is enough to
    // lose.
    place(5, 900, 110);
    mDriver.step(1);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_TRUE(mLevel->getMother()->isFlippedX());
    EXPECT_FALSE(mLevel->getRedSister()->isFlippedX());
    EXPECT_FALSE(mLevel->getYellowSister()->isFlippedX());
    EXPECT_EQ(countAudio("girl_shout"), 1);
}

TEST_F(LevelSixTest, TheLevelsEdgesLeadBetweenTheHouseAndTheHall) {
    place(1, 49, 110);
    // The first step lets the level notice the edge; the second then covers the passage.
    mDriver.step(1);
    mDriver.step(kFramesPerSecond);
    EXPECT_EQ(heroine().getInSceneNum(), 5);
    EXPECT_EQ(heroine().getParent(), mLevel->getWorld3());
    // The first look round the palace, then out by the garden door.
    mDriver.step(7 * kFramesPerSecond);
    // Empties the hall before she crosses it again, and also moves her to the balcony, so she is
    // placed anew below.
    dropCake();
    mDriver.step(12 * kFramesPerSecond);
    place(5, 1551, 110);
    mDriver.step(1);
    mDriver.step(kFramesPerSecond);
    EXPECT_EQ(heroine().getInSceneNum(), 1);
    EXPECT_EQ(heroine().getParent(), mLevel->getWorld());
    // She arrives at 100, clear of the 49 that sent her out.
    EXPECT_EQ(heroine().getPostionX(), 100.0f);
    EXPECT_FALSE(GameData::LevelOver);
}

} // namespace
