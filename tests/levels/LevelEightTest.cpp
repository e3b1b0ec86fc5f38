#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Axle.h"
#include "actors/Gear.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "layout/AgentCreater.h"
#include "levels/LevelEight.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

constexpr int kPrison = 46;

// Level eight built as the game builds it, past its tips board and opening
// zoom, so touch is on.
class LevelEightTest : public levelstest::LevelTest<LevelEight> {
protected:
    void SetUp() override { start(8, "LevelEight", GameData::resetLevelEight); }

    engine::Node* worldOf(int section) const {
        if (section <= 2) {
            return mLevel->getWorld();
        }
        if (section <= 5) {
            return mLevel->getWorld2();
        }
        return section <= 7 ? static_cast<engine::Node*>(mLevel->getWorld3()) : mLevel->getWorld4();
    }
    // Moves her into the world layer of `section` and stands her at (x, y).
    void place(int section, float x, float y) { LevelTest::place(worldOf(section), section, x, y); }
    // True while a loop of `file` (the sound's file, "dragonFly" is
    // breakoutSound) started and has been stopped neither by
    // its id nor by stopping every effect.
    bool looping(const std::string& file) const {
        std::vector<unsigned> on;
        for (const auto& call : mDriver.recordedAudio()) {
            if (call.op == "playEffect" && call.loop && call.file.find(file) != std::string::npos) {
                on.push_back(call.id);
            } else if (call.op == "stopEffect") {
                std::erase(on, call.id);
            } else if (call.op == "stopAllEffects") {
                on.clear();
            }
        }
        return !on.empty();
    }
    // Keeps the moving ground over the fire so that no step in the gear hall
    // is a fall.
    void bridgeTheFire() {
        engine::Sprite* ground = mLevel->getGearTrain().getGround();
        ASSERT_NE(ground, nullptr);
        ground->setPositionX(600);
    }
};

// The floor each section's heroine stands on.
float floorOf(int section) {
    switch (section) {
    case 1:
        return 440;
    case 3:
        return 650;
    case 6:
        return 680;
    case 8:
        return 635;
    default:
        return 110;
    }
}

TEST_F(LevelEightTest, EachSectionLetsHerWalkUpToItsEndsAndStopsHerOneStepPast) {
    bridgeTheFire();
    struct Case {
        int section;
        float to;
        float dx;
        bool allowed;
    };
    const Case cases[] = {
        // The gallery ends at the hall's left wall, with her still in view.
        {1, 70, -5, true},
        {1, 69, -5, false},
        {1, 1700, 5, true},
        {2, 800, 5, true},
        {2, 120, -5, true},
        {2, 119, -5, false},
        {2, 1517, 5, true},
        {2, 1518, 5, false},
        {3, 800, 5, true},
        {3, 76, -5, true},
        {3, 75, -5, false},
        {3, 1464, 5, true},
        {3, 1465, 5, false},
        {4, 400, 5, true},
        {4, 60, -5, true},
        {4, 59, -5, false},
        {4, 800, 5, true},
        {4, 801, 5, false},
        // The right cellar ends on the left only; past 1550 she leaves it.
        {5, 1200, 5, true},
        {5, 928, -5, true},
        {5, 927, -5, false},
        {5, 1600, 5, true},
        {6, 500, 5, true},
        {6, 100, -5, true},
        {6, 99, -5, false},
        {6, 1013, 5, true},
        {6, 1014, 5, false},
        // The gear hall's floor ends on the right only, at the iron door.
        {7, 10, -5, true},
        {7, 600, 5, true},
        {7, 973, 5, true},
        {7, 974, 5, false},
        {8, 84, -5, false},
        {8, 1441, 5, false},
    };
    for (const auto& c : cases) {
        place(c.section, c.to - c.dx, floorOf(c.section));
        heroine().walk(c.dx > 0 ? 1 : -1);
        const float step = mLevel->limitVelorinePosX(c.dx);
        const std::string where = "section " + std::to_string(c.section) + " to x " + std::to_string(c.to);
        EXPECT_FLOAT_EQ(step, c.allowed ? c.dx : 0.0f) << where;
        EXPECT_EQ(heroine().getState() == Velorine::kStateIdle, !c.allowed) << where;
    }
    EXPECT_FALSE(GameData::LevelOver);
}

// Every door of the castle, the maze's too, taken one after the other as a
// player would; she is placed at each door where the walk to it would leave
// the view behind.
TEST_F(LevelEightTest, EveryDoorLeavesHerInView) {
    struct Door {
        int key;
        int section;
        float x;
        int arrives;
    };
    const Door doors[] = {
        {2, 2, 560, 3},  {64, 3, 500, 4},  {65, 4, 400, 3},  {62, 3, 1250, 5}, {66, 5, 1100, 3},
        {63, 3, 200, 2}, {61, 2, 1300, 8}, {69, 8, 1410, 6}, {67, 6, 900, 8},  {68, 8, 120, 2},
    };
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (const Door& d : doors) {
        place(d.section, d.x, d.section == 8 && d.x > 1000 ? 157 : floorOf(d.section));
        tap(d.key);
        // Through the fade and a first visit's look round.
        seconds(7);
        const std::string door = "door " + std::to_string(d.key);
        ASSERT_EQ(heroine().getInSceneNum(), d.arrives) << door;
        const engine::Rect box = heroine().getRect();
        const engine::Vec2 low =
            heroine().getParent()->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
        const engine::Vec2 high =
            heroine().getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
        EXPECT_GE(std::min(high.x, win.width) - std::max(low.x, 0.0f), 0.75f * (high.x - low.x)) << door;
        EXPECT_GE(low.y, 0.0f) << door;
        EXPECT_LE(high.y, win.height) << door;
    }
}

TEST_F(LevelEightTest, TheBlownIronDoorMovesTheGearHallsEndToTheDragonsNiche) {
    bridgeTheFire();
    mLevel->bombCallback();
    ASSERT_TRUE(mLevel->getBombUsed());
    place(7, 1430, 110);
    EXPECT_FLOAT_EQ(mLevel->limitVelorinePosX(5), 5.0f);
    place(7, 1431, 110);
    heroine().walk(1);
    EXPECT_FLOAT_EQ(mLevel->limitVelorinePosX(5), 0.0f);
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);
}

TEST_F(LevelEightTest, ATapCountsForTheSectionOfItsHeightAndTheCellarWallForNone) {
    struct Case {
        int own;
        float x, y;
        int expected;
    };
    // From above, a tap on the cellar wall walks her nowhere; from either
    // cellar a tap on it or beyond it walks her up to it.
    const Case cases[] = {
        {1, 500, 403, 1}, {1, 500, 402, 2}, {2, 500, 900, 1}, {2, 500, 100, 2}, {3, 500, 614, 3},
        {3, 500, 613, 4}, {4, 500, 700, 3}, {3, 822, 100, 4}, {3, 823, 100, 0}, {3, 904, 100, 0},
        {3, 905, 100, 5}, {4, 850, 100, 4}, {5, 850, 100, 5}, {5, 300, 100, 5}, {4, 1200, 100, 4},
        {6, 500, 643, 6}, {6, 500, 642, 7}, {7, 500, 800, 6}, {8, 10, 10, 8},   {8, 1500, 900, 8},
    };
    for (const auto& c : cases) {
        place(c.own, 500, floorOf(c.own));
        EXPECT_EQ(mLevel->checkInSceneNum(engine::Vec2(c.x, c.y)), c.expected)
            << "in section " << c.own << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(LevelEightTest, OnlyTheFirstGhostCatchesHerAndOnlyUntilTheDragonBurnsThem) {
    engine::Sprite* second = mLevel->getGhost(2);
    place(1, second->getPositionX(), 440);
    mDriver.step(2);
    EXPECT_FALSE(GameData::LevelOver);

    const engine::Vec2 first = mLevel->getGhost(1)->getPosition();
    place(7, 500, 110);
    mLevel->swordCallback();
    seconds(14);
    ASSERT_EQ(mLevel->getGhost(1), nullptr);
    ASSERT_EQ(mLevel->getDragon(), nullptr);
    EXPECT_TRUE(mLevel->isTouchEnabled());
    place(1, first.x, 440);
    mDriver.step(2);
    EXPECT_FALSE(GameData::LevelOver);
}

TEST_F(LevelEightTest, TheFirstGhostCatchesHer) {
    place(1, mLevel->getGhost(1)->getPositionX(), 440);
    mDriver.step(2);
    EXPECT_TRUE(GameData::LevelOver);
}

TEST_F(LevelEightTest, ASecondCutOfTheChainDoesNothingAndTheButtonStaysHidden) {
    bridgeTheFire();
    engine::Sprite* dragon = mLevel->getDragon();
    place(7, dragon->getPositionX(), 110);
    mDriver.step(1);
    ASSERT_TRUE(mLevel->getSwordBtn()->isVisible());
    const float y = dragon->getPositionY();
    mLevel->swordCallback();
    mLevel->swordCallback();
    EXPECT_FLOAT_EQ(dragon->getPositionY(), y + 12.0f);
    EXPECT_EQ(countAudio("chain_cut"), 1);
    mDriver.step(2);
    EXPECT_FALSE(mLevel->getSwordBtn()->isVisible());
}

TEST_F(LevelEightTest, TheDragonsWingsFallSilentOnceItHasFlownOff) {
    bridgeTheFire();
    place(7, mLevel->getDragon()->getPositionX(), 110);
    mDriver.step(1);
    mLevel->swordCallback();
    mDriver.step(1);
    EXPECT_TRUE(looping("breakoutSound"));
    // Up, into the hall, the fire, the ghosts gone and the flight away.
    seconds(15);
    ASSERT_EQ(mLevel->getDragon(), nullptr);
    EXPECT_FALSE(looping("breakoutSound"));
}

TEST_F(LevelEightTest, TheGroundFallsSilentWhenSheLeavesTheGearHallWhileItMoves) {
    place(7, 500, 110);
    mDriver.step(1);
    // A gear turning next to the ground pushes it, as the set train would.
    Gear* gear = mLevel->getGearTrain().getGears().front();
    gear->driveGround(mLevel->getGearTrain().getGround());
    ASSERT_TRUE(looping("groundSound"));
    place(5, 1000, 110);
    mDriver.step(1);
    EXPECT_FALSE(looping("groundSound"));
}

TEST_F(LevelEightTest, WhileAGearIsCarriedThePegsItMayBeDroppedOnLightUp) {
    const auto lit = [this] {
        std::vector<int> pegs;
        for (const auto& [num, axle] : mLevel->getGearTrain().getAxles()) {
            if (axle->getColor() != engine::Color3B::WHITE) {
                pegs.push_back(num);
            }
        }
        return pegs;
    };
    place(7, 500, 110);
    mDriver.step(1);
    EXPECT_TRUE(lit().empty());
    GearTrain& train = mLevel->getGearTrain();
    // The small gear low on the left, carried to the middle of the hall.
    ASSERT_TRUE(train.touchBegan(engine::Vec2(260, 450)));
    train.touchMoved(engine::Vec2(160, -100));
    mDriver.step(1);
    const std::vector<int> pegs = lit();
    ASSERT_FALSE(pegs.empty());
    for (int num : pegs) {
        Axle* axle = train.getAxle(num);
        EXPECT_FALSE(axle->getIsPutGear()) << "peg " << num << " holds a gear";
        EXPECT_TRUE(axle->getCanPut()) << "peg " << num << " has no room";
    }
    // The large gear's peg is taken: it stays dark.
    EXPECT_EQ(std::count(pegs.begin(), pegs.end(), 5), 0);
    ASSERT_TRUE(train.touchEnded());
    mDriver.step(1);
    EXPECT_TRUE(lit().empty());
}

TEST_F(LevelEightTest, AGearRefusedOnAPegMarksItRedWithAWordThatSoonGoes) {
    place(7, 500, 110);
    mDriver.step(1);
    GearTrain& train = mLevel->getGearTrain();
    engine::Node* word = mLevel->getWorld3()->getChildByName("peg8.noroom");
    ASSERT_NE(word, nullptr);
    EXPECT_FALSE(word->isVisible());
    // The low gold gear let go on peg 6, crowded by the gear above it.
    ASSERT_TRUE(train.touchBegan(engine::Vec2(260, 450)));
    train.touchMoved(engine::Vec2(120, -50));
    ASSERT_TRUE(train.touchEnded());
    mDriver.step(1);
    Axle* peg = train.getAxle(6);
    EXPECT_EQ(train.getGears().front()->getAxleNum(), 13);
    EXPECT_EQ(peg->getColor(), AgentCreater::getLayoutColor3B("peg8.refused"));
    EXPECT_TRUE(word->isVisible());
    EXPECT_GT(word->getPositionY(), peg->getPositionY());
    mDriver.step(60);
    EXPECT_EQ(peg->getColor(), engine::Color3B::WHITE);
    EXPECT_FALSE(word->isVisible());
}

TEST_F(LevelEightTest, TheGearHallIsNotDraggedLowerThanItOpens) {
    place(7, 500, 110);
    mDriver.step(1);
    engine::Node* hall = mLevel->getWorld3();
    const float opening = AgentCreater::getLayoutPoint("worldpos8.3").y;
    hall->setPositionY(opening);
    mLevel->panForTranslation(engine::Vec2(0, 30));
    EXPECT_EQ(hall->getPositionY(), opening);
    mLevel->panForTranslation(engine::Vec2(-100, -100));
    EXPECT_EQ(hall->getPosition(), engine::Vec2(-100, opening - 100));
    mLevel->panForTranslation(engine::Vec2(0, 60));
    EXPECT_EQ(hall->getPositionY(), opening - 40);
}

TEST_F(LevelEightTest, ASecondTapOnThePrisonWhileThePrinceBreaksOutWinsOnlyOnce) {
    place(1, 1200, 440);
    tap(kPrison);
    seconds(1.5f);
    tap(kPrison);
    seconds(6);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_EQ(countAudio("victorySound"), 1);
}

// Fails today: the second tap restarts the break-out from where the prince
// has got to, so he sinks 70 more below the cage. Enable once that is fixed.
TEST_F(LevelEightTest, ASecondTapOnThePrisonDropsThePrinceOnlyOnce) {
    const float y = mLevel->getPrince()->getPositionY();
    place(1, 1200, 440);
    tap(kPrison);
    seconds(1.5f);
    tap(kPrison);
    seconds(6);
    EXPECT_FLOAT_EQ(mLevel->getPrince()->getPositionY(), y - 70.0f);
}

} // namespace
