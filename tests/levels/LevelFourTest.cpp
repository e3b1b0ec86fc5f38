#include <gtest/gtest.h>

#include <string>

#include "actors/MotherIV.h"
#include "adventure/GameUI.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "levels/LevelFour.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

// Level four built as the game builds it, past its tips board and opening
// zoom. The stepmother is stopped so that each test puts her where it needs.
class LevelFourTest : public levelstest::LevelTest<LevelFour> {
protected:
    void SetUp() override {
        LevelTest::start(4, "LevelFour", GameData::resetLevelFour);
        holdMother();
    }

    // A fresh play of the level: the one before is destroyed with its tools.
    void start() {
        restart();
        holdMother();
    }
    void holdMother() {
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NE(mLevel->getMotherIV(), nullptr);
        mLevel->getMotherIV()->stop();
        mDriver.clearRecordedAudio();
    }

    MotherIV& mother() const { return *mLevel->getMotherIV(); }
    void putMother(float x, int dir) {
        mother().setPostionX(x);
        if (dir != 0) {
            mother().setDir(dir);
        }
    }
};

struct SectionCase {
    int own;
    float x, y;
    int expected;
};

TEST_F(LevelFourTest, TapsCountByFloorInTheHouseAndAnywhereInTheGarden) {
    const SectionCase cases[] = {
        {1, 500, 504, 1}, {1, 500, 505, 2}, {2, 500, 504, 1},
        {2, 500, 700, 2}, {3, 800, 100, 3}, {3, 800, 700, 3},
    };
    for (const auto& c : cases) {
        heroine().setInSceneNum(c.own);
        EXPECT_EQ(mLevel->checkInSceneNum(engine::Vec2(c.x, c.y)), c.expected)
            << "section " << c.own << " point " << c.x << "," << c.y;
    }
}

struct LimitCase {
    int section;
    float x, dx;
    bool allowed;
};

TEST_F(LevelFourTest, EachPartHasItsWalkingRange) {
    const LimitCase cases[] = {
        // the lower floor is open to the left: that is the way out
        {1, 1553, 1, true}, {1, 1553, 2, false}, {1, 20, -30, true},  {2, 203, -1, true}, {2, 203, -2, false},
        {2, 1553, 1, true}, {2, 1553, 2, false}, {3, 1599, 12, true}, {3, 5, -12, true},
    };
    for (const auto& c : cases) {
        place(c.section, c.x, c.section == 2 ? 500 : 100);
        heroine().walk(c.dx > 0 ? 1 : -1);
        const float got = mLevel->limitVelorinePosX(c.dx);
        const auto label = ::testing::Message() << "section " << c.section << " x " << c.x << " dx " << c.dx;
        EXPECT_EQ(got, c.allowed ? c.dx : 0.0f) << label;
        EXPECT_EQ(heroine().getState(), c.allowed ? Velorine::kStateWalk : Velorine::kStateIdle) << label;
    }
}

struct WatchCase {
    const char* what;
    int motherDir; // 0: as she starts, before her first turn
    float motherX;
    float heroineX;
    bool candle;
    bool hidden;
    bool lost;
};

TEST_F(LevelFourTest, TheStepmotherSeesWhatIsInFrontOfHerOrWalksIntoHer) {
    const WatchCase cases[] = {
        {"facing right, ahead of her", 1, 600, 1000, false, false, true},
        {"facing right, behind her", 1, 600, 300, false, false, false},
        {"facing left, ahead of her", -1, 600, 300, false, false, true},
        {"facing left, behind her", -1, 600, 1000, false, false, false},
        {"not turned yet, ahead of her", 0, 1000, 600, false, false, true},
        {"not turned yet, behind her", 0, 600, 1000, false, false, false},
        {"in the dark with the candle", 1, 600, 1350, true, false, false},
        {"just short of the dark", 1, 600, 1349, true, false, true},
        {"at the dark end without the candle", 1, 600, 1450, false, false, true},
        {"walked into from behind", -1, 600, 660, false, false, true},
        {"in the pot, ahead of her", -1, 600, 300, false, true, false},
        {"in the pot, under her nose", -1, 600, 610, false, true, false},
    };
    for (const auto& c : cases) {
        start();
        putMother(c.motherX, c.motherDir);
        GameData::setHaveCandle(c.candle);
        place(2, c.heroineX, 500);
        if (c.hidden) {
            heroine().grass(heroine().getPosition());
        }
        mDriver.step(1);
        EXPECT_EQ(GameData::LevelOver, c.lost) << c.what;
        EXPECT_EQ(countAudio("playEffect", "girl_shout"), c.lost ? 1 : 0) << c.what;
    }
}

TEST_F(LevelFourTest, CaughtFromBehindSheTurnsToFaceTheHeroine) {
    putMother(600, -1);
    place(2, 660, 500);
    mDriver.step(1);
    ASSERT_TRUE(GameData::LevelOver);
    EXPECT_EQ(mother().getDir(), 1);
    // one look is enough: the level is over and nothing is checked again
    mDriver.step(30);
    EXPECT_EQ(countAudio("playEffect", "girl_shout"), 1);
}

// From the kitchen's far end the way up is out of view: a sign at the edge
// shows its door until the door itself is on screen, and never upstairs.
TEST_F(LevelFourTest, TheDoorUpHasASignAtTheEdgeWhileItIsOutOfViewDownstairs) {
    const WatchMarkers* markers = mLevel->getWatchMarkers();
    ASSERT_NE(markers, nullptr);
    ASSERT_NE(markers->markerOf(1), nullptr);
    const auto signShown = [&](int section, float x, float y, float viewX, float viewY) {
        place(section, x, y);
        mLevel->getWorld()->setPosition(viewX, viewY);
        mDriver.step(1);
        return markers->markerOf(1)->isVisible();
    };
    EXPECT_TRUE(signShown(1, 120, 100, 0, 0));
    EXPECT_EQ(markers->wordOf(1), "stairs up");
    EXPECT_GT(markers->markerOf(1)->getPositionX(), 600.0f);
    EXPECT_FALSE(signShown(1, 1300, 100, -800, 0));
    EXPECT_FALSE(signShown(2, 1000, 500, -600, -400));
    // Arriving upstairs, before her section changes over.
    EXPECT_FALSE(signShown(1, 1440, 500, -800, -400));
}

// Upstairs, from the pot's end, the door back down has a sign of its own,
// named for where it leads; never downstairs.
TEST_F(LevelFourTest, TheDoorDownHasASignAtTheEdgeWhileItIsOutOfViewUpstairs) {
    const WatchMarkers* markers = mLevel->getWatchMarkers();
    ASSERT_NE(markers, nullptr);
    ASSERT_NE(markers->markerOf(2), nullptr);
    const auto signShown = [&](int section, float x, float y, float viewX, float viewY) {
        place(section, x, y);
        mLevel->getWorld()->setPosition(viewX, viewY);
        mDriver.step(1);
        return markers->markerOf(2)->isVisible();
    };
    EXPECT_TRUE(signShown(2, 520, 500, -100, -400));
    EXPECT_EQ(markers->wordOf(2), "stairs down");
    EXPECT_GT(markers->markerOf(2)->getPositionX(), 600.0f);
    EXPECT_FALSE(signShown(2, 1300, 500, -800, -400));
    EXPECT_FALSE(signShown(1, 120, 100, 0, 0));
}

TEST_F(LevelFourTest, ToolButtonsWithoutTheirToolOnlyClick) {
    struct Case {
        const char* what;
        engine::MenuItemImage* button;
        void (LevelFour::*tap)();
    };
    const Case cases[] = {
        {"stool", mLevel->getStoolBtn(), &LevelFour::stoolCallback},
        {"candle", mLevel->getCandleBtn(), &LevelFour::candleCallback},
        {"pumpkin and mouse", mLevel->getEndBtn(), &LevelFour::endCallback},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.what;
        c.button->setVisible(true);
        mDriver.clearRecordedAudio();
        // Through a local: gcc 12's vptr check miscompiles a member-pointer
        // call on a member of `this` (it checks and calls the wrong object).
        LevelFour* level = mLevel;
        (level->*c.tap)();
        EXPECT_FALSE(c.button->isVisible()) << c.what;
        EXPECT_EQ(countAudio("playEffect", "buttonSound"), 1) << c.what;
    }
    EXPECT_FALSE(mLevel->getStoolUsed());
    EXPECT_FALSE(mLevel->getCandleUsed());
    EXPECT_FALSE(mLevel->getEndDone());
    EXPECT_TRUE(mLevel->getShadow2()->isVisible());
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);

    // the magic waits for the radish too: boarded without it, she could
    // never feed the horse
    GameData::setHavePumpkin(true);
    GameData::setHaveMouse(true);
    mLevel->endCallback();
    EXPECT_FALSE(mLevel->getEndDone());
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);

    // the radish's button stays for the radish
    mLevel->riseCallback();
    mLevel->radishCallback();
    EXPECT_TRUE(mLevel->getRadishBtn()->isVisible());
    EXPECT_EQ(countAudio("playEffect", "horse_carriage"), 0);
    EXPECT_EQ(mLevel->getCarriage()->getNumberOfRunningActions(), 0u);
}

TEST_F(LevelFourTest, TheStoolButtonShowsOnlyWhileSheStandsAtItsSpot) {
    place(2, 1330, 500);
    mDriver.step(1);
    EXPECT_TRUE(mLevel->getStoolBtn()->isVisible());
    place(2, 1200, 500);
    mDriver.step(1);
    EXPECT_FALSE(mLevel->getStoolBtn()->isVisible());
}

TEST_F(LevelFourTest, TheStoolOnceSetDownCanBeClimbedAgain) {
    GameData::setHaveStool(true);
    place(2, 1330, 500);
    mDriver.step(1);
    mLevel->stoolCallback();
    mDriver.step(40);
    ASSERT_TRUE(mLevel->getStoolUsed());
    EXPECT_FLOAT_EQ(heroine().getPostionY(), 545);
    mDriver.step(1);
    EXPECT_FALSE(mLevel->getStoolBtn()->isVisible());

    // off too early, with the stool no longer in hand
    GameData::setHaveStool(false);
    place(2, 1330, 500);
    mDriver.step(1);
    EXPECT_TRUE(mLevel->getStoolBtn()->isVisible());
    mLevel->stoolCallback();
    mDriver.step(40);
    EXPECT_FLOAT_EQ(heroine().getPostionY(), 545);
}

TEST_F(LevelFourTest, TheDarkKeepsTheHoleOutOfReachButNotThePumpkin) {
    GameData::setHaveCheese(true);
    // the pumpkin, even once the candle has darkened its end of the floor
    mLevel->getShadow1()->setVisible(true);
    place(2, 1520, 500);
    mDriver.step(1);
    EXPECT_TRUE(mLevel->getPumpkin()->getIsBeTouched());

    // the hole, until the candle lights its corner
    place(1, 390, 100);
    mDriver.step(1);
    EXPECT_FALSE(mLevel->getHole()->getIsBeTouched());
    mLevel->getShadow2()->setVisible(false);
    mDriver.step(1);
    EXPECT_TRUE(mLevel->getHole()->getIsBeTouched());
}

TEST_F(LevelFourTest, OnceTheLevelIsOverTheDepartingCarriageEndsNothing) {
    GameData::setHaveRadish(true);
    mLevel->riseCallback();
    mLevel->radishCallback();
    EXPECT_EQ(countAudio("playEffect", "horse_carriage"), 1);
    EXPECT_FALSE(mLevel->getRadishBtn()->isVisible());
    // something else ended the level while the coach was under way
    GameData::LevelOver = true;
    mDriver.step(8 * 60 + 30);
    EXPECT_EQ(GameData::LimitLevel, 4);
    EXPECT_FALSE(mHost.saw(5));
}

// Made from where the magic is done, with the garden scrolled either way,
// the coach and its horse come into view whole.
TEST_F(LevelFourTest, TheNewCarriageAndItsHorseAreInViewTogether) {
    for (const float viewX : {-800.0f, 0.0f}) {
        start();
        place(3, 800, 100);
        mLevel->getWorld2()->setPosition(viewX, 0);
        mLevel->effectCallback();
        mDriver.step(40);
        ASSERT_NE(mLevel->getHorse(), nullptr);
        for (const engine::Node* part : mLevel->getCarriage()->getChildren()) {
            const engine::Rect box = GameUI::screenRect(part);
            EXPECT_GE(box.getMinX(), 0.0f) << viewX;
            EXPECT_LE(box.getMaxX(), 800.0f) << viewX;
        }
    }
}

TEST_F(LevelFourTest, TheDepartingCarriageWinsTheLevel) {
    GameData::setHaveRadish(true);
    mLevel->riseCallback();
    mLevel->radishCallback();
    mDriver.step(8 * 60 - 10);
    EXPECT_FALSE(GameData::LevelOver);
    mDriver.step(20);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_EQ(GameData::LimitLevel, 5);
    EXPECT_EQ(countAudio("stopEffect", ""), 1);
}

} // namespace
