#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Cat.h"
#include "actors/RedSister.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "tests/levels/LevelOneFixture.h"

namespace {

using testsupport::LevelOneTest;

// `own` is the section she stands in, (x, y) the tapped point, and `expected` the section the tap
// counts for, 0 meaning none.
struct SectionCase {
    int own;
    float x, y;
    int expected;
};

TEST_F(LevelOneTest, TapsOnlyCountInHerOwnFloor) {
    const SectionCase cases[] = {
        {1, 500, 457, 1}, // the floor line still belongs to the ground floor
        {1, 500, 458, 0}, // upstairs is out of reach from below
        {2, 500, 458, 2}, {2, 500, 300, 1}, {3, 200, 800, 3}, {3, 200, 100, 1},
    };
    // No frame is stepped here, as checkInSceneNum answers directly from the section number just
    // set and the point.
    for (const auto& c : cases) {
        heroine().setInSceneNum(c.own);
        EXPECT_EQ(mLevel->checkInSceneNum(engine::Vec2(c.x, c.y)), c.expected)
            << "section " << c.own << " point " << c.x << "," << c.y;
    }
}

// `dx` is the step she wants to take from `x`. The limit applies to the sum: in section 1, 300 - 1
// = 299 passes and 300 - 2 = 298 does not.
struct LimitCase {
    int section;
    float x, dx;
    bool allowed;
};

TEST_F(LevelOneTest, EachFloorHasItsWalkingRange) {
    const LimitCase cases[] = {
        {1, 300, -1, true}, {1, 300, -2, false}, {1, 1199, 1, true}, {1, 1199, 2, false},
        {2, 105, -1, true}, {2, 105, -2, false}, {2, 1507, 1, true}, {2, 1507, 2, false},
        {3, 135, -1, true}, {3, 135, -2, false}, {3, 346, 1, true},  {3, 346, 2, false},
    };
    for (const auto& c : cases) {
        place(c.section, c.x, 110);
        // place() leaves her idle, so she has to be walking first. Otherwise the idle state after
        // a refused step would prove nothing.
        heroine().walk(c.dx > 0 ? 1 : -1);
        // An allowed step comes back unchanged. A refused one comes back as 0, not shortened to
        // fit, and also stops her walk.
        const float got = mLevel->limitVelorinePosX(c.dx);
        const auto label = ::testing::Message() << "section " << c.section << " x " << c.x << " dx " << c.dx;
        if (c.allowed) {
            EXPECT_EQ(got, c.dx) << label;
            EXPECT_EQ(heroine().getState(), Velorine::kStateWalk) << label;
        } else {
            EXPECT_EQ(got, 0.0f) << label;
            EXPECT_EQ(heroine().getState(), Velorine::kStateIdle) << label;
        }
    }
}

TEST_F(LevelOneTest, SnoreStartsOnceNearTheCatAndStopsOnLeaving) {
    // Between the cat and the sister, touching neither.
    place(2, 1250, 460);
    mDriver.step(30);
    EXPECT_EQ(countAudio("playEffect", "sleeping_snore"), 1);
    EXPECT_TRUE(mLevel->getSnoring());
    place(2, 1000, 460);
    mDriver.step(2);
    EXPECT_FALSE(mLevel->getSnoring());
    EXPECT_EQ(countAudio("stopEffect", ""), 1);
    place(2, 1250, 460);
    mDriver.step(2);
    EXPECT_EQ(countAudio("playEffect", "sleeping_snore"), 2);
}

TEST_F(LevelOneTest, HintFourFadesInOncePerStayLeftOfTheBed) {
    engine::Sprite* hint = mLevel->getHint(4);
    ASSERT_NE(hint, nullptr);
    place(2, 700, 460);
    mDriver.step(32); // 0.5 s
    EXPECT_EQ(hint->getOpacity(), 255);
    // With the 32 frames before, this makes 247, about 4.1 s since she arrived.
    mDriver.step(215); // past its 3 s and the fade out
    EXPECT_EQ(hint->getOpacity(), 0);
    mDriver.step(60);
    EXPECT_EQ(hint->getOpacity(), 0) << "shown again during the same stay";
    place(2, 760, 460);
    // The level needs this one frame at 760 to notice that she left. Without it both places at 700
    // would be one stay.
    mDriver.step(1);
    place(2, 700, 460);
    mDriver.step(32);
    EXPECT_EQ(hint->getOpacity(), 255) << "a new stay shows it again";
}

TEST_F(LevelOneTest, FishingWithoutTheRodOnlyClicks) {
    place(3, 140, 690);
    mDriver.step(1);
    ASSERT_NE(mLevel->getFishingBtn(), nullptr);
    EXPECT_TRUE(mLevel->getFishingBtn()->isVisible());
    // Without the rod the tap neither fails the level nor yields the cloth, and the button stays
    // for another try.
    mLevel->fishing();
    mDriver.step(1);
    EXPECT_FALSE(GameData::LevelOver);
    EXPECT_FALSE(mLevel->getHasCloth());
    EXPECT_TRUE(mLevel->getFishingBtn()->isVisible());
    // Ten points further right is already too far for the button.
    place(3, 150, 690);
    mDriver.step(1);
    EXPECT_FALSE(mLevel->getFishingBtn()->isVisible());
}

// The fed cat's miaow makes her shout a second later in game time, so at
// speed 4 she shouts after a quarter of a second.
TEST_F(LevelOneTest, FedCatsMiaowStartsTheShoutAtTheGameSpeed) {
    place(1, 985, 110);
    mLevel->foldCallback(mDriver.findNodeByName("fold1"));
    mLevel->foldCallback(mDriver.findNodeByName("fold2"));
    // The frame counts below hold only at speed 4, so a wrong speed ends the test here.
    ASSERT_EQ(GameData::GameSpeed, 4.0f);
    int six = 6;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("miaow", &six);
    // 14 frames are 0.23 s, or 0.93 s at speed 4, just short of the second. Two more make 16
    // frames, 1.07 s of game time, just past it.
    mDriver.step(14);
    EXPECT_EQ(mLevel->getSister()->getState(), 200);
    mDriver.step(2);
    EXPECT_EQ(mLevel->getSister()->getState(), 201);
}

TEST_F(LevelOneTest, ACatWokenWhileSheIsDownstairsTurnsTheSisterButLosesNothing) {
    int one = 1;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("miaow", &one);
    mDriver.step(2);
    EXPECT_EQ(mLevel->getSister()->getDir(), 1);
    EXPECT_FALSE(GameData::LevelOver);
}

TEST_F(LevelOneTest, AFailedLevelIgnoresASecondFishingTap) {
    GameData::setHaveFishingRod(true);
    place(3, 140, 690);
    mDriver.step(1);
    mLevel->fishing();
    ASSERT_TRUE(GameData::LevelOver);
    // Taken after the first failure and compared below, so only a further shout from the second
    // tap can change it.
    const int shouts = countAudio("playEffect", "girl_shout");
    mLevel->fishing();
    EXPECT_EQ(countAudio("playEffect", "girl_shout"), shouts);
    mDriver.step(200);
    EXPECT_EQ(countAudio("playEffect", "gameover"), 1) << "lost twice";
}

TEST_F(LevelOneTest, LeavingTheLevelClearsItsToolsAndTheSnore) {
    GameData::setHaveFishingRod(true);
    GameData::setHaveBoxKey(true);
    GameData::setHaveCabinetKey(true);
    GameData::setHaveFish(true);
    place(2, 1250, 460);
    mDriver.step(2);
    ASSERT_TRUE(mLevel->getSnoring());
    mDriver.runScene(engine::Scene::create());
    mDriver.step(2);
    EXPECT_FALSE(GameData::getHaveFishingRod());
    EXPECT_FALSE(GameData::getHaveBoxKey());
    EXPECT_FALSE(GameData::getHaveCabinetKey());
    EXPECT_FALSE(GameData::getHaveFish());
    EXPECT_EQ(GameData::GameSpeed, 1.0f);
    auto* recorder = engine::AudioEngine::getInstance()->getRecorder();
    ASSERT_NE(recorder, nullptr);
    unsigned snore = 0;
    for (const auto& call : recorder->getCalls()) {
        if (call.op == "playEffect" && call.loop && call.file.find("snore") != std::string::npos) {
            snore = call.id;
        }
    }
    ASSERT_NE(snore, 0u);
    const auto active = recorder->activeEffects();
    EXPECT_EQ(std::count(active.begin(), active.end(), snore), 0) << "the snore outlived the level";
}

// From the ledge the sign tells the shout coming from the fed cat's miaow
// on, not only once she shouts.
TEST_F(LevelOneTest, SistersSignSaysTheShoutIsComingFromTheFedMiaow) {
    place(3, 200, 690);
    mDriver.step(2);
    const WatchMarkers* signs = mLevel->getWatchMarkers();
    ASSERT_NE(signs, nullptr);
    EXPECT_EQ(signs->wordOf(0), "watching");
    int six = 6;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("miaow", &six);
    mDriver.step(2);
    EXPECT_TRUE(mLevel->getShoutComing());
    EXPECT_EQ(signs->wordOf(0), "shouts soon");
    mDriver.step(60);
    EXPECT_FALSE(mLevel->getShoutComing());
    EXPECT_EQ(signs->wordOf(0), "shouting");
}

// Woken, the cat stops snoring at once, and the caption with it; its fish
// bubble carries a bar that drains in the second left before it miaows.
TEST_F(LevelOneTest, AWokenCatIsSilentAndCountsDownToItsMiaow) {
    GameData::setHaveFish(true);
    place(2, 1250, 460);
    mDriver.step(30);
    ASSERT_TRUE(mLevel->getSnoring());
    engine::Node* snore = mDriver.findNodeByName("caption.sleepSnore");
    ASSERT_NE(snore, nullptr);
    ASSERT_TRUE(snore->isVisible());
    engine::LayerColor* bar = mLevel->getCat()->getWakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());

    place(2, 1110, 460);
    mDriver.step(2);
    EXPECT_FALSE(mLevel->getSnoring());
    EXPECT_FALSE(snore->isVisible());
    EXPECT_TRUE(bar->isVisible());
    mDriver.step(28);
    EXPECT_NEAR(bar->getScaleX(), 0.5f, 0.05f);
    EXPECT_TRUE(mLevel->getCat()->getButton()->isVisible());

    mLevel->getCat()->callBack();
    mDriver.step(2);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(mLevel->getSnoring()) << "an eating cat snored";
}

// Walking on past the cat towards the screen's edge, the view would scroll
// the fish bubble away from a finger already on its way to it.
TEST_F(LevelOneTest, TheViewHoldsStillWhileTheFishBubbleIsUp) {
    GameData::setHaveFish(true);
    place(2, 900, 460);
    mLevel->followVelorine();
    engine::Node* world = mLevel->getWorld();
    // Panned a little, so that the cat is nearer the screen's right edge.
    world->setPositionX(world->getPositionX() + 50);
    engine::MenuItemImage* bubble = mLevel->getCat()->getButton();
    const auto onScreen = [bubble] { return bubble->getParent()->convertToWorldSpace(bubble->getPosition()); };
    // A tap near the right edge, beyond the cat.
    mDriver.tap(engine::Vec2(790, 460) + engine::Vec2(0, world->getPositionY()));
    for (int i = 0; i < 240 && !bubble->isVisible(); ++i) {
        mDriver.step();
    }
    ASSERT_TRUE(bubble->isVisible());
    const engine::Vec2 seen = onScreen();
    mDriver.step(50);
    ASSERT_TRUE(heroine().getIsMoving()) << "she should still be walking to the edge";
    EXPECT_EQ(onScreen(), seen);

    // Fed, the view follows her again.
    mLevel->getCat()->callBack();
    const float x = world->getPositionX();
    mDriver.step(20);
    EXPECT_LT(world->getPositionX(), x);
}

// The cat wakes at her touch, a second's walk from the top of the stairs:
// the board at their foot names it before she has been up at all.
TEST_F(LevelOneTest, TheFootOfTheStairsWarnsOfTheCat) {
    engine::Sprite* hint = mLevel->getHint(2);
    ASSERT_NE(hint, nullptr);
    place(1, 880, 110);
    mDriver.step(32);
    EXPECT_EQ(hint->getOpacity(), 255);
    ASSERT_EQ(hint->getChildren().size(), 1u);
    const auto* text = dynamic_cast<const engine::Label*>(hint->getChildren().front());
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString().find("cat"), std::string::npos) << text->getString();
}

TEST_F(LevelOneTest, HintSixWarnsOfTheSleepingCatOnTheWayToIt) {
    engine::Sprite* hint = mLevel->getHint(6);
    ASSERT_NE(hint, nullptr);
    place(2, 950, 460);
    mDriver.step(32);
    EXPECT_EQ(hint->getOpacity(), 255);
    mDriver.step(215);
    EXPECT_EQ(hint->getOpacity(), 0);
    // Not for a cat that has been fed.
    mLevel->getCat()->setBeTouched();
    GameData::setHaveFish(true);
    mLevel->getCat()->callBack();
    place(2, 800, 460);
    mDriver.step(1);
    place(2, 950, 460);
    mDriver.step(32);
    EXPECT_EQ(hint->getOpacity(), 0);
}

// A tip board is read where she stands when it shows, framed as the level
// frames her there; one touching the HUD's row reads as one of its buttons.
// The row is checked across the whole width: a pan sideways slides a board
// under any of the buttons.
TEST_F(LevelOneTest, TipBoardsStandBelowTheTopButtonsRow) {
    struct Case {
        int hint;
        int section;
        float x;
        float y;
    };
    const Case cases[] = {
        {1, 1, 1175, 110}, {2, 1, 880, 110}, {3, 1, 1075, 110},
        {4, 2, 700, 460},  {5, 3, 140, 690}, {6, 2, 950, 460},
    };
    const float rowBottom = levelstest::topButtonsRowBottom(mDriver);
    for (const Case& c : cases) {
        SCOPED_TRACE("hint " + std::to_string(c.hint));
        const engine::Sprite* hint = mLevel->getHint(c.hint);
        ASSERT_NE(hint, nullptr);
        place(c.section, c.x, c.y);
        mLevel->followVelorine(c.section == 3);
        mDriver.step(1);
        const engine::Rect board = GameUI::screenRect(hint);
        EXPECT_LE(board.getMaxY(), rowBottom - levelstest::kBelowTopButtons);
    }
}

TEST_F(LevelOneTest, SceneHoldsTheHudAboveTheLevel) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    GameUI* hud = nullptr;
    for (auto* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<GameUI*>(child)) {
            hud = found;
        }
    }
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getLocalZOrder(), 1);
    EXPECT_EQ(mLevel->getLocalZOrder(), 0);
    EXPECT_TRUE(mHost.saw(LevelOne::kLevelStatus));
    EXPECT_TRUE(mHost.saw(status::levelEntered(1)));
}

// A number with no level behind it (levels are added one by one) gets the HUD alone.
TEST(LevelSceneMakerTest, ALevelNotBuiltYetGetsTheHudAlone) {
    engine::testing::HeadlessDriver driver;
    engine::FileUtils::getInstance()->setAssetRoot(VELORINE_ASSET_DIR);
    AgentCreater::initialize();
    GameData::setLevelNum(9);
    engine::Scene* scene = LevelSceneMaker::makeScene();
    ASSERT_NE(scene, nullptr);
    // Fatal on purpose, as front() below needs a child to be there.
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<GameUI*>(scene->getChildren().front()), nullptr);
    // The level number is static, so 9 would otherwise stay set for whatever test runs next.
    GameData::setLevelNum(1);
}

} // namespace
