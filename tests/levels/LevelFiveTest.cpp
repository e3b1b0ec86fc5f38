/*
 * Drives level five's puzzles by calling the level's callbacks directly and stepping frames
 * between them. The colour tests read the expected button tag from the level and answer rightly or
 * wrongly, under fixed random seeds. Others set the ring pieces, the press or the heroine to exact
 * values first, so that each limit is tried on both sides. Waits matter throughout: some checks
 * are made in the middle of a move or between questions, others only after everything has settled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "adventure/GameUI.h"
#include "adventure/Item.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Device.h"
#include "levels/LevelFive.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

// Level five built as the game builds it, past its tips board and opening
// zoom, so touch is on.
class LevelFiveTest : public levelstest::LevelTest<LevelFive> {
protected:
    void SetUp() override {
        // The seed is set after the reset, as part of the start callback. SetUp runs on the
        // finished object, so the virtual call reaches the override in a derived fixture.
        start(5, "LevelFive", [this] {
            GameData::resetLevelFive();
            engine::Device::seed(seed());
        });
    }

    virtual unsigned seed() const { return 1; }

    // The face asks its first colour.
    void askFirst() {
        mLevel->triggerCallback();
        mDriver.step(40);
    }
    // Answers and then waits 40 frames, long enough for the next question to be open. Tests that
    // need the moment between questions call colorCallback themselves and do not step.
    void press(int tag) {
        mLevel->colorCallback(mLevel->getButton(tag));
        mDriver.step(40);
    }
};

// Takes the parameter through WithParamInterface because the base fixture already derives from the
// GoogleTest class; TestWithParam would bring in a second copy of it.
class LevelFiveSeeds : public LevelFiveTest, public ::testing::WithParamInterface<unsigned> {
protected:
    unsigned seed() const override { return GetParam(); }
};

TEST_P(LevelFiveSeeds, EveryColourIsAskedOnceAndEveryPlaceUsedOnce) {
    std::set<float> places;
    for (int tag = 200; tag <= 203; ++tag) {
        places.insert(mLevel->getButton(tag)->getPositionX());
    }
    // A set ignores which button has which place, so any arrangement passes, but two buttons
    // sharing a place would leave only three entries and fail.
    EXPECT_EQ(places, (std::set<float>{90, 250, 410, 570}));

    askFirst();
    std::set<int> asked;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(mLevel->getColorsEnabled());
        const int tag = mLevel->getExpectedTag();
        asked.insert(tag);
        ASSERT_NE(mLevel->getEyeLeft(), nullptr);
        // Tags 200 to 203 index the colour names from 0, so tag 202 must show the eye named after
        // entry 2.
        EXPECT_EQ(mLevel->getEyeLeft()->getName(),
                  std::string("eye_") + LevelFive::kColorNames[static_cast<std::size_t>(tag - 200)]);
        press(tag);
        EXPECT_FALSE(mLevel->getButton(tag)->isEnabled());
    }
    // Four questions gave four different tags, so none was repeated.
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(mLevel->getEyeLeft(), nullptr);
    // Gives the reward time to play out; by then the gem is held, its sprite is gone and she is
    // idle again.
    mDriver.step(260);
    EXPECT_TRUE(GameData::getHaveGem());
    EXPECT_EQ(mLevel->getGem(), nullptr);
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
    EXPECT_FALSE(GameData::LevelOver);
}

// Every button shows its own colour and shape while a colour is asked, and
// between questions too.
TEST_F(LevelFiveTest, TheButtonsKeepTheirColoursWhileAColourIsAsked) {
    // The lambda returns nothing because ASSERT_NE needs a void function; a failure there leaves
    // the lambda only, not the test.
    const auto expectOwnFrames = [this] {
        for (int i = 0; i < 4; ++i) {
            auto* image = dynamic_cast<engine::Sprite*>(mLevel->getButton(200 + i)->getNormalImage());
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                                   std::string(LevelFive::kColorNames[static_cast<std::size_t>(i)]) +
                                                   ".png"))
                << LevelFive::kColorNames[static_cast<std::size_t>(i)];
        }
    };
    askFirst();
    ASSERT_TRUE(mLevel->getColorsEnabled());
    expectOwnFrames();
    // Called without stepping, so the second check sees the buttons between two questions.
    mLevel->colorCallback(mLevel->getButton(mLevel->getExpectedTag()));
    expectOwnFrames();
}

// Fixed seeds let a failing arrangement be run again.
INSTANTIATE_TEST_SUITE_P(Seeds, LevelFiveSeeds, ::testing::Values(1u, 7u, 42u));

// The door back up from the lower hall shows the way it leads.
TEST_F(LevelFiveTest, TheLowerHallsWayBackUpHasAnUpButton) {
    Item* up = mLevel->getItem(53);
    ASSERT_NE(up, nullptr);
    auto* image = dynamic_cast<engine::Sprite*>(up->getButton()->getNormalImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("up.png"));
}

TEST_F(LevelFiveTest, InTheLowerHallASignPointsToTheWandUntilSheHasIt) {
    const auto wandSign = [this] {
        const WatchMarkers* signs = mLevel->getSigns();
        for (std::size_t i = 0; signs != nullptr && i < signs->size(); ++i) {
            if (signs->wordOf(i) == "the wand" && signs->markerOf(i)->isVisible()) {
                return true;
            }
        }
        return false;
    };
    struct Case {
        int section;
        float worldY;
        bool shown;
    };
    // The lower hall with the press room's door out of view; the upper hall.
    for (const Case& c : {Case{2, 0, true}, Case{1, -480, false}}) {
        SCOPED_TRACE(testing::Message() << "section " << c.section);
        LevelTest::place(mLevel->getWorld(), c.section, 300, c.section == 2 ? 110 : 560);
        mLevel->getWorld()->setPosition(0, c.worldY);
        mDriver.step(1);
        EXPECT_EQ(wandSign(), c.shown);
    }
    // Goes back to the case where the sign was shown. The last case left it hidden, so without
    // this the final check would prove nothing about the wand.
    LevelTest::place(mLevel->getWorld(), 2, 300, 110);
    mLevel->getWorld()->setPosition(0, 0);
    int wand = 33;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("tipClick", &wand);
    mDriver.step(1);
    EXPECT_FALSE(wandSign());
}

TEST_F(LevelFiveTest, AWrongColourOnTheLastQuestionStillFails) {
    askFirst();
    for (int i = 0; i < 2; ++i) {
        press(mLevel->getExpectedTag());
    }
    const int third = mLevel->getExpectedTag();
    // Picks a button other than the one asked: third 202 gives 200, third 200 gives 201.
    const int other = third == 200 ? 201 : 200;
    const auto shade = [this](int tag) { return mLevel->getButton(tag)->getNormalImage()->getColor(); };
    EXPECT_EQ(shade(other), engine::Color3B(255, 255, 255));
    mLevel->colorCallback(mLevel->getButton(third));
    // Taps between questions are not heard, and the buttons look it.
    EXPECT_NE(shade(other), engine::Color3B(255, 255, 255));
    mLevel->colorCallback(mLevel->getButton(other));
    EXPECT_FALSE(GameData::LevelOver);
    mDriver.step(40);
    ASSERT_TRUE(mLevel->getColorsEnabled());
    EXPECT_EQ(shade(other), engine::Color3B(255, 255, 255));
    const int last = mLevel->getExpectedTag();
    press(last == 200 ? 201 : 200);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_FALSE(GameData::getHaveGem());
}

// The rotations of pieces 1 to 3 before the turn, in degrees. Helm tags 204 to 206 turn pieces 1
// to 3, each by 30 degrees.
struct RingCase {
    float a1, a2, a3;
    int turned; // helm tag
    bool aligned;
};

TEST_F(LevelFiveTest, RingsCompareWholeAnglesWithinOneTurnAfterATurn) {
    // In the first case piece 3 goes from 0 to 30 and 390 comes down to 30, so all agree. In the
    // last, 329.5 becomes 359.5, and all three are 359 once fractions are dropped.
    const RingCase cases[] = {
        {30, 390, 0, 206, true},                                           // 30 and 390 are one angle
        {60, 60, 0, 206, false},                                           // still 30 apart
        {330, 690, 0, 204, false},                                         // 360 against 330 and 0
        {330, 690, 0, 206, false},        {359.9f, 0, 329.5f, 206, false}, // whole degrees: 359 against 0
        {359.9f, 359, 329.5f, 206, true},                                  // and 359.9 is 359
    };
    for (const auto& c : cases) {
        // An aligned case leaves the helms disabled, so they are enabled again before the next
        // one.
        for (int tag = 204; tag <= 206; ++tag) {
            mLevel->getButton(tag)->setEnabled(true);
        }
        mLevel->getJigsaw(1)->setRotation(c.a1);
        mLevel->getJigsaw(2)->setRotation(c.a2);
        mLevel->getJigsaw(3)->setRotation(c.a3);
        mLevel->helmCallback(mLevel->getButton(c.turned));
        mDriver.step(40);
        // Helm 204 being disabled is taken as the sign of alignment, whichever helm was turned.
        EXPECT_EQ(!mLevel->getButton(204)->isEnabled(), c.aligned)
            << c.a1 << " " << c.a2 << " " << c.a3 << " turning " << c.turned;
    }
}

TEST_F(LevelFiveTest, RingsThatStartAlikeStopNothingUntilOneIsTurned) {
    for (int n = 1; n <= 3; ++n) {
        mLevel->getJigsaw(n)->setRotation(90);
    }
    mDriver.step(10);
    EXPECT_TRUE(mLevel->getButton(205)->isEnabled());
    // Six quick taps, five frames apart, while it turns: every one is a
    // turn, taken in its order, and the wheel turns with its piece.
    for (int tap = 0; tap < 6; ++tap) {
        mLevel->helmCallback(mLevel->getButton(205));
        mDriver.step(5);
    }
    mDriver.step(40);
    // 70 frames after the first tap the piece is past its first turn (90 + 30 = 120) but short of
    // the sixth (90 + 6 * 30 = 270), so the taps are queued rather than applied at once.
    EXPECT_GT(mLevel->getJigsaw(2)->getRotation(), 120);
    EXPECT_LT(mLevel->getJigsaw(2)->getRotation(), 270);
    mDriver.step(160);
    EXPECT_FLOAT_EQ(mLevel->getJigsaw(2)->getRotation(), 270);
    EXPECT_FLOAT_EQ(mLevel->getButton(205)->getNormalImage()->getRotation(), 180);
    EXPECT_FLOAT_EQ(mLevel->getButton(204)->getNormalImage()->getRotation(), 0);
    // Six of these turns take the piece from 270 to 450, which is 90 again and matches the other
    // two, so the helm must end up disabled.
    for (int i = 0; i < 10; ++i) {
        mLevel->helmCallback(mLevel->getButton(205));
        mDriver.step(40);
    }
    EXPECT_FALSE(mLevel->getButton(205)->isEnabled());
}

TEST_F(LevelFiveTest, ThePressStartsAfterTheRoomIsShownAndAStoppedLowPressBarsOnlyTheWayOutOfTheAlcove) {
    heroine().transfer(4, mLevel->getWorld3(), engine::Vec2(1300, 110), 1, [this] { mLevel->scaleWorld(); });
    mDriver.step(30 + 370);
    EXPECT_TRUE(mLevel->getWallMoving());
    EXPECT_GT(mLevel->getWall()->getNumberOfRunningActions(), 0);

    // Stops the press so that it stays at the heights set below.
    mLevel->getWall()->stopAllActions();
    mLevel->getWall()->setPositionY(624);
    heroine().idle();
    heroine().setPostionX(1253);
    heroine().walk(-1);
    EXPECT_EQ(mLevel->limitVelorinePosX(-3), 0.0f);
    // One unit higher than the height that barred her, and the same step left is allowed. She is
    // set walking again first, so both checks start from a walk to the left.
    mLevel->getWall()->setPositionY(625);
    heroine().walk(-1);
    EXPECT_EQ(mLevel->limitVelorinePosX(-3), -3.0f);

    // Stopped low over her by the door, it leaves her free to walk either
    // way, into the alcove too.
    mLevel->getWall()->setPositionY(618);
    // At 1250 she is just 3 short of the place where she was barred, and the press is lower still,
    // yet a step either way must come back unchanged.
    for (float x : {200.0f, 1250.0f}) {
        for (float dx : {-3.0f, 3.0f}) {
            heroine().idle();
            heroine().setPostionX(x);
            heroine().walk(dx > 0 ? 1 : -1);
            EXPECT_EQ(mLevel->limitVelorinePosX(dx), dx) << "at " << x << " by " << dx;
        }
    }
}

} // namespace
