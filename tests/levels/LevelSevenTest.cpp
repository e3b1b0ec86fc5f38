#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "actors/Tray.h"
#include "engine/core/Label.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/core/Director.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSceneMaker.h"
#include "levels/LevelSeven.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

// Level seven built as the game builds it, past its tips board and opening
// zoom, so touch is on.
class LevelSevenTest : public levelstest::LevelTest<LevelSeven> {
protected:
    void SetUp() override { start(7, "LevelSeven", GameData::resetLevelSeven); }

    // Moves her into the world layer of `section` and stands her at (x, y).
    void place(int section, float x, float y) {
        LevelTest::place(section <= 3 ? static_cast<engine::Node*>(mLevel->getWorld()) : mLevel->getWorld2(),
                         section, x, y);
    }
};

TEST_F(LevelSevenTest, TheWoodAloneSendsTheRightTrayDownAndTheSoldierRidesOffUnlessTheDoorIsOpen) {
    for (bool doorOpen : {false, true}) {
        SCOPED_TRACE(doorOpen ? "door open" : "door shut");
        if (doorOpen) {
            TearDown();
            SetUp();
            tap(44);
        }
        place(4, 697, 654);
        mDriver.step(1);
        EXPECT_EQ(mLevel->getWeightB(), LevelSeven::kHeroineLoad);
        GameData::setHaveWood(true);
        mLevel->woodCallback();
        seconds(1);
        place(4, 900, 654);
        mDriver.step(1);
        EXPECT_EQ(mLevel->getWeightB(), LevelSeven::kWoodLoad);
        EXPECT_EQ(mLevel->getWeightA(), 0);
        tap(43);
        mDriver.step(1);
        EXPECT_TRUE(mLevel->getTrayMoving());
        seconds(5);
        EXPECT_TRUE(mLevel->getTrayBDown());
        EXPECT_FALSE(mLevel->getTrayADown());
        EXPECT_FLOAT_EQ(mLevel->getTrayB()->getPositionY(), 500.0f);
        // The empty left tray is up for good: without the door open nothing
        // is left to do.
        EXPECT_EQ(GameData::LevelOver, !doorOpen);
        // The fail board blames the lift, and the shoe stays where it lay.
        EXPECT_EQ(mLevel->getLossCause(), doorOpen ? "" : "lose7.lift");
        EXPECT_TRUE(mLevel->getShoe()->isVisible());
    }

    // With that tray down out of its reach the mouse turns back uneaten.
    GameData::setHaveCheese(true);
    mLevel->cheeseCallback();
    seconds(8);
    ASSERT_NE(mLevel->getMouse(), nullptr);
    EXPECT_TRUE(mLevel->getMouse()->isFlippedX());
    seconds(6);
    EXPECT_EQ(mLevel->getMouse(), nullptr);
    EXPECT_NE(mLevel->getCheese(), nullptr);
    EXPECT_EQ(mLevel->getWeightB(), LevelSeven::kWoodLoad);
    EXPECT_FALSE(GameData::LevelOver);
}

TEST_F(LevelSevenTest, RiddenUpAndDownAgainWithoutTheDoorSwitchTheLevelEndsAtOnce) {
    const float soldierAt = mLevel->getSoldier()->getPositionX();
    place(4, 697, 654);
    mDriver.step(1);
    GameData::setHaveWood(true);
    GameData::setHaveCheese(true);
    mLevel->woodCallback();
    seconds(1);
    mLevel->cheeseCallback();
    place(5, 398, 404);
    mDriver.step(1);
    ASSERT_EQ(mLevel->getWeightA(), LevelSeven::kHeroineLoad);
    tap(43);
    // The mouse comes, weighs the right tray down and lifts her
    seconds(15);
    EXPECT_TRUE(mLevel->getTrayBDown());
    EXPECT_FALSE(GameData::LevelOver);
    // and after its meal leaves: she comes down, and no mouse will come again.
    seconds(30);
    EXPECT_TRUE(mLevel->getTrayADown());
    EXPECT_EQ(mLevel->getMouse(), nullptr);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_EQ(mLevel->getLossCause(), "lose7.lift");
    // No one rides off: that would say the time ran out.
    EXPECT_FLOAT_EQ(mLevel->getSoldier()->getPositionX(), soldierAt);
    // Time was not what ran out: the clock goes rather than stop short of 0:00.
    EXPECT_FALSE(mLevel->getClock()->isVisible());
}

TEST_F(LevelSevenTest, FromAnywhereInTheLeftTrayATapOnTheLeverPullsItInsteadOfWalkingHerOff) {
    // The tray's rim by the lever, its middle and its far end.
    for (float x : {335.0f, 398.0f, 460.0f}) {
        SCOPED_TRACE(x);
        restart();
        place(5, x, 404);
        mDriver.step(2);
        Item* lever = mLevel->getItem(43);
        ASSERT_NE(lever, nullptr);
        ASSERT_TRUE(lever->getButton()->isVisible());
        const engine::Rect box = lever->getRect();
        const engine::Vec2 onLever =
            engine::Vec2(box.getMidX(), box.getMidY()) + mLevel->getWorld2()->getPosition();
        EXPECT_TRUE(mLevel->getMachineOff());
        mDriver.tap(onLever);
        mDriver.step(1);
        EXPECT_FALSE(mLevel->getMachineOff());
        EXPECT_NE(heroine().getState(), Velorine::kStateWalk);
        EXPECT_FLOAT_EQ(heroine().getPostionX(), x);
    }
    // Out of the tray on the floor beyond it the lever is out of her reach.
    restart();
    place(5, 560, 404);
    mDriver.step(2);
    EXPECT_FALSE(mLevel->getItem(43)->getButton()->isVisible());
}

TEST_F(LevelSevenTest, EachTrayShowsAWeightPerLoadAndTheMouseThinksOfCheeseUntilItComes) {
    const auto weightsOn = [](const engine::Node* tag) -> int {
        if (tag == nullptr || !tag->isVisible()) {
            return 0;
        }
        const auto* label = dynamic_cast<const engine::Label*>(tag->getChildByName("weights"));
        // One three-byte "●" for each load.
        return label != nullptr ? static_cast<int>(label->getString().size() / 3) : -1;
    };
    ASSERT_NE(mLevel->getLoadTagA(), nullptr);
    ASSERT_NE(mLevel->getLoadTagB(), nullptr);
    ASSERT_NE(mLevel->getMouseWish(), nullptr);
    EXPECT_TRUE(mLevel->getMouseWish()->isVisible());
    EXPECT_EQ(weightsOn(mLevel->getLoadTagA()), 0);
    EXPECT_EQ(weightsOn(mLevel->getLoadTagB()), 0);

    place(4, 697, 654);
    mDriver.step(1);
    EXPECT_EQ(weightsOn(mLevel->getLoadTagB()), LevelSeven::kHeroineLoad);
    GameData::setHaveWood(true);
    mLevel->woodCallback();
    GameData::setHaveCheese(true);
    mLevel->cheeseCallback();
    seconds(1);
    EXPECT_EQ(weightsOn(mLevel->getLoadTagB()), LevelSeven::kHeroineLoad + LevelSeven::kWoodLoad);
    // The mouse has come out for the cheese: the one at the hole is gone.
    EXPECT_EQ(mLevel->getMouseWish(), nullptr);
    place(5, 335, 404);
    seconds(7);
    ASSERT_NE(mLevel->getMouse(), nullptr);
    EXPECT_EQ(weightsOn(mLevel->getLoadTagA()), LevelSeven::kHeroineLoad);
    EXPECT_EQ(weightsOn(mLevel->getLoadTagB()), LevelSeven::kWoodLoad + LevelSeven::kMouseLoad);
}

TEST_F(LevelSevenTest, WhileTheMouseEatsABarOverTheRightTrayEmptiesUntilTheCheeseIsGone) {
    const auto left = [this]() -> float {
        const engine::Node* bar = mLevel->getMealBar();
        if (bar == nullptr || !bar->isVisible()) {
            return -1.0f;
        }
        const engine::Node* fill = bar->getChildByName("left");
        return fill != nullptr ? fill->getScaleX() : -2.0f;
    };
    place(4, 697, 654);
    GameData::setHaveWood(true);
    mLevel->woodCallback();
    GameData::setHaveCheese(true);
    mLevel->cheeseCallback();
    place(5, 335, 404);
    // The mouse comes out and walks to the tray: no bar yet.
    seconds(6);
    EXPECT_EQ(left(), -1.0f);
    // Sat down by the cheese, then half through its meal, then done.
    struct Case {
        float after; // seconds since the last
        float lo, hi;
    };
    const Case cases[] = {{2, 0.9f, 1.0f}, {10, 0.4f, 0.6f}, {8, 0.0f, 0.1f}};
    for (const Case& c : cases) {
        seconds(c.after);
        SCOPED_TRACE(testing::Message() << "after " << c.after << " s more");
        EXPECT_GE(left(), c.lo);
        EXPECT_LE(left(), c.hi);
    }
    seconds(2);
    EXPECT_EQ(mLevel->getMealBar(), nullptr);
    EXPECT_EQ(mLevel->getCheese(), nullptr);
}

TEST_F(LevelSevenTest, UpTheLadderToTheTopFloorTheViewShowsThePlateAndHer) {
    place(2, 1350, 470);
    mLevel->getWorld()->setPosition(-800, 0);
    tap(7);
    seconds(5);
    ASSERT_EQ(heroine().getInSceneNum(), 3);
    const float worldX = mLevel->getWorld()->getPositionX();
    Item* plate = mLevel->getItem(42);
    ASSERT_NE(plate, nullptr);
    EXPECT_GE(plate->getRect().getMinX() + worldX, 100.0f);
    EXPECT_LE(heroine().getRect().getMaxX() + worldX, 800.0f);
}

TEST_F(LevelSevenTest, SheWeighsNothingInTheHouseBelowTheTrays) {
    // The house's first floor lies where the castle's left tray rests.
    place(2, 398, 470);
    mDriver.step(2);
    EXPECT_EQ(mLevel->getWeightA(), 0);
    EXPECT_FALSE(mLevel->getTrayA()->getHeroineOn());
}

TEST_F(LevelSevenTest, ThePlateButtonShowsOnlyOnTheLowerFloorAndStandsAtItsPlaceRightOfItsEnd) {
    GameData::setHavePlate(true);
    const engine::Vec2 place7 = AgentCreater::getLayoutPoint("plateBtn");
    struct Case {
        int section;
        float x, y;
        bool shown;
        bool atPlace; // else over her
    };
    const Case cases[] = {{5, 1110, 404, true, false},
                          {5, 1112, 404, true, true},
                          {5, 600, 404, true, false},
                          {4, 1040, 654, false, false},
                          {5, 1125, 404, true, true}};
    for (const auto& c : cases) {
        mLevel->getPlateBtn()->setVisible(false);
        place(c.section, c.x, c.y);
        mDriver.step(1);
        EXPECT_EQ(mLevel->getPlateBtn()->isVisible(), c.shown) << "section " << c.section << " x " << c.x;
        if (c.shown) {
            EXPECT_FLOAT_EQ(mLevel->getPlateBtn()->getPositionX(), c.atPlace ? place7.x : c.x) << "x " << c.x;
        }
    }
}

TEST_F(LevelSevenTest, TheExitDoorReactsOnlyOnceTheDoorSwitchWasUsed) {
    place(5, 880, 404);
    mDriver.step(2);
    EXPECT_FALSE(mLevel->getExitDoor()->getIsBeTouched());
    tap(44);
    EXPECT_TRUE(mLevel->getWoodDoorOpen());
    mDriver.step(1);
    EXPECT_TRUE(mLevel->getExitDoor()->getIsBeTouched());
    place(5, 500, 404);
    mDriver.step(1);
    EXPECT_FALSE(mLevel->getExitDoor()->getIsBeTouched());
}

TEST_F(LevelSevenTest, ComingDownWhileTheYellowDaughterLooksUpTheStairsLoses) {
    // Looking left up the stairs as she stands at first.
    place(6, 260, 100);
    mDriver.step(1);
    EXPECT_TRUE(GameData::LevelOver);
}

TEST_F(LevelSevenTest, TouchingTheYellowDaughterLosesWhateverHerFacing) {
    mLevel->getYellowSister()->setFlippedX(false);
    place(6, 260, 100);
    mDriver.step(1);
    EXPECT_FALSE(GameData::LevelOver);
    place(6, mLevel->getYellowSister()->getPositionX() - 50, 100);
    mDriver.step(1);
    EXPECT_TRUE(GameData::LevelOver);
}

TEST_F(LevelSevenTest, WhenTheSoldierRidesOffTheShoeStaysButCannotWin) {
    // His wait began as the goal board left; the opening zoom after it
    // took 6.2 s of level time already.
    seconds(LevelSeven::kTimeLimit - 7.2f);
    EXPECT_FALSE(GameData::LevelOver);
    EXPECT_TRUE(mLevel->getShoe()->isVisible());
    seconds(1.5f);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_EQ(mLevel->getLossCause(), "lose7.time");
    EXPECT_TRUE(mLevel->getShoe()->isVisible());
    const float x = mLevel->getSoldier()->getPositionX();
    seconds(0.5f);
    EXPECT_GT(mLevel->getSoldier()->getPositionX(), x);
    tap(45);
    EXPECT_EQ(GameData::LimitLevel, 7);
}

TEST_F(LevelSevenTest, TheClockCountsTheSoldiersWaitDownAndWarnsForItsLastMinute) {
    for (const auto& [left, text] :
         {std::pair{0, "0:00"}, {9, "0:09"}, {60, "1:00"}, {245, "4:05"}, {300, "5:00"}}) {
        EXPECT_EQ(LevelSeven::clockText(left), text);
    }
    engine::Label* clock = mLevel->getClock();
    ASSERT_NE(clock, nullptr);
    const auto shows = [clock](int seconds) {
        const std::string& text = clock->getString();
        const std::string end = LevelSeven::clockText(seconds);
        return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    const engine::Color3B warning = AgentCreater::getLayoutColor3B("clock7.warn");
    // His wait began as the goal board left, 0.8 s after Play, and the
    // opening zoom since then took level time as play does.
    const float opening = 7.0f - 0.8f;
    EXPECT_NEAR(mLevel->getTimeLeft(), LevelSeven::kTimeLimit - opening, 0.1f);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_TRUE(shows(static_cast<int>(std::ceil(mLevel->getTimeLeft()))));
    EXPECT_NE(clock->getColor(), warning);
    seconds(LevelSeven::kTimeLimit - opening - LevelSeven::kTimeWarning - 1.0f);
    EXPECT_NE(clock->getColor(), warning);
    seconds(2.0f);
    EXPECT_EQ(clock->getColor(), warning);
    EXPECT_TRUE(shows(static_cast<int>(std::ceil(mLevel->getTimeLeft()))));
    seconds(LevelSeven::kTimeWarning);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_TRUE(shows(0));
}

TEST_F(LevelSevenTest, TheSoldiersWaitStartsWhenTheGoalBoardHasGoneAndItsClockHidesUnderTheBoard) {
    GameData::resetLevelSeven();
    mDriver.runScene(LevelSceneMaker::makeScene());
    auto* scene = engine::Director::getInstance()->getRunningScene();
    mLevel = scene != nullptr ? dynamic_cast<LevelSeven*>(scene->getChildByName("LevelSeven")) : nullptr;
    ASSERT_NE(mLevel, nullptr);
    ASSERT_NE(mLevel->getTipsBoard(), nullptr);
    // A player reading the goal board loses none of the five minutes.
    seconds(20);
    EXPECT_FALSE(mLevel->getClock()->isVisible());
    EXPECT_FLOAT_EQ(mLevel->getTimeLeft(), LevelSeven::kTimeLimit);
    mLevel->tipsCallback();
    seconds(0.5f);
    EXPECT_FALSE(mLevel->getClock()->isVisible());
    EXPECT_FLOAT_EQ(mLevel->getTimeLeft(), LevelSeven::kTimeLimit);
    seconds(1.5f);
    EXPECT_EQ(mLevel->getTipsBoard(), nullptr);
    EXPECT_TRUE(mLevel->getClock()->isVisible());
    EXPECT_NEAR(mLevel->getTimeLeft(), LevelSeven::kTimeLimit - 1.2f, 0.1f);
}

TEST_F(LevelSevenTest, FromAnywhereOnTheLowerFloorThePlatesBubbleTakesHerToItsPlaceAndDropsIt) {
    GameData::setHavePlate(true);
    place(5, 600, 404);
    mDriver.step(2);
    engine::MenuItemImage* drop = mLevel->getPlateBtn();
    ASSERT_NE(drop, nullptr);
    ASSERT_TRUE(drop->isVisible());
    // Over her, in view, not at the floor's far end.
    EXPECT_NEAR(drop->getPositionX(), 600, 1);
    drop->activate();
    mDriver.step(1);
    EXPECT_TRUE(GameData::getHavePlate());
    EXPECT_EQ(heroine().getState(), Velorine::kStateWalk);
    seconds(10);
    EXPECT_FALSE(GameData::getHavePlate());
    EXPECT_NE(mLevel->getPlate(), nullptr);
    EXPECT_GT(heroine().getPostionX(), 1110);
    // Riding a tray she cannot drop it: no bubble there.
    TearDown();
    SetUp();
    GameData::setHavePlate(true);
    place(5, 398, 404);
    mDriver.step(2);
    EXPECT_FALSE(mLevel->getPlateBtn()->isVisible());
}

TEST_F(LevelSevenTest, TheClockGoesFaintOverAButtonOfTheWorldBehindIt) {
    engine::Label* clock = mLevel->getClock();
    ASSERT_TRUE(clock->isVisible());
    engine::MenuItemImage* button = mLevel->getItem(22)->getButton();
    ASSERT_NE(button, nullptr);
    const engine::Vec2 away = button->getPosition();
    button->setVisible(true);
    button->setPosition(clock->getPosition() - mLevel->getWorld()->getPosition() + engine::Vec2(30, 0));
    mDriver.step(1);
    EXPECT_LT(clock->getOpacity(), 128);
    button->setPosition(away);
    mDriver.step(1);
    EXPECT_EQ(clock->getOpacity(), 255);
}

TEST_F(LevelSevenTest, AWonLevelIsNotLostWhenTheSoldierLeavesLater) {
    tap(45);
    EXPECT_EQ(GameData::LimitLevel, 8);
    mLevel->timeCallback();
    EXPECT_TRUE(mLevel->getShoe()->isVisible());
    EXPECT_TRUE(mLevel->getWorld()->isVisible());
}

} // namespace
