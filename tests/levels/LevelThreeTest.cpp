#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Chick.h"
#include "actors/ThirdSister.h"
#include "adventure/GameUI.h"
#include "adventure/ItemTypes.h"
#include "adventure/WatchMarkers.h"
#include "app/DesktopKeys.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "levels/LevelThree.h"
#include "screens/Guide.h"
#include "screens/Pause.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

template <typename Overlay> bool hasChild(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<Overlay*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

// The mill's floors, bottom to top (sections 5, 4, 3).
constexpr float kBottomY = 416;
constexpr float kMiddleY = 589;
constexpr float kTopY = 821;

// Level three as the game builds it, past its tips board and opening zoom.
class LevelThreeTest : public levelstest::LevelTest<LevelThree> {
protected:
    void SetUp() override { start(); }

    void start() { LevelTest::start(3, "LevelThree", GameData::resetLevelThree); }

    // Puts her in a section's layer at once, standing, as a door would.
    void place(int section, float x, float y) {
        LevelTest::place(section <= 2 ? static_cast<engine::Node*>(mLevel->getWorld()) : mLevel->getWorld2(),
                         section, x, y);
    }
    void post(const char* name, int value) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &value);
    }
    // The step she is allowed from x by dx, walking that way.
    float step(int section, float x, float y, float dx) {
        place(section, x, y);
        heroine().walk(dx > 0 ? 1 : -1);
        return mLevel->limitVelorinePosX(dx);
    }
};

struct WalkCase {
    const char* what;
    int section;
    float x, y, dx;
    bool allowed;
};

TEST_F(LevelThreeTest, EachFloorHasItsEndsAndALeftPackageBridgesOneGapAndBlocksTheOther) {
    // The left package down, as at the start: it bridges the middle floor's
    // gap, leaves the top floor's open and blocks the bottom floor.
    const WalkCase down[] = {
        {"hayloft end", 2, 190, 540, 10, false},
        {"top floor's left end", 3, 170, kTopY, -10, false},
        {"top floor over the gap", 3, 360, kTopY, 10, false},
        {"middle floor over the gap", 4, 360, kMiddleY, 10, true},
        {"middle floor's right end", 4, 1495, kMiddleY, 10, false},
        {"bottom floor under it", 5, 380, kBottomY, 10, false},
        {"bottom floor's left end", 5, 215, kBottomY, -10, false},
    };
    for (const WalkCase& c : down) {
        EXPECT_EQ(step(c.section, c.x, c.y, c.dx) != 0.0f, c.allowed) << c.what;
    }

    // The bucket hung on the red pole hoists it in a second.
    post("putBucket", 18);
    seconds(1.2f);
    ASSERT_TRUE(mLevel->getPackageRaised(1));
    ASSERT_TRUE(mLevel->getPackageHigh(1));
    const WalkCase up[] = {
        {"top floor over the gap", 3, 360, kTopY, 10, true},
        {"middle floor over the gap", 4, 360, kMiddleY, 10, false},
        {"bottom floor under it", 5, 380, kBottomY, 10, true},
        {"right package still blocks", 5, 960, kBottomY, 10, false},
    };
    for (const WalkCase& c : up) {
        EXPECT_EQ(step(c.section, c.x, c.y, c.dx) != 0.0f, c.allowed) << c.what;
    }
}

TEST_F(LevelThreeTest, ThePoleWithoutTheBucketLiftsItsPackageOnlyForAWhile) {
    engine::Sprite* package = mLevel->getPackage(1);
    post("tipClick", 18);
    EXPECT_FALSE(mLevel->getPackageLowered(1));
    seconds(1.1f);
    EXPECT_FLOAT_EQ(package->getPositionY(), LevelThree::kPackageUpY);
    // A second up there, then twenty to come down; the middle floor's gap is
    // bridged again only once it is down.
    seconds(2.0f);
    EXPECT_LT(package->getPositionY(), LevelThree::kPackageUpY);
    EXPECT_FALSE(mLevel->getPackageRaised(1));
    EXPECT_FALSE(mLevel->getPackageLowered(1));
    seconds(19.5f);
    EXPECT_FLOAT_EQ(package->getPositionY(), LevelThree::kPackageDownY);
    EXPECT_TRUE(mLevel->getPackageLowered(1));
}

TEST_F(LevelThreeTest, APackageCrushesOnlyWhenHerHeadIsInItsBand) {
    struct Case {
        int package;
        float headAboveBottom; // her top minus the package's bottom
        bool crushed;
    };
    // Package 1's band is 5 to 10 above its bottom, package 2's 0 to 5.
    const Case cases[] = {
        {1, 4.5f, false},  {1, 5.5f, true}, {1, 9.5f, true}, {1, 10.5f, false},
        {2, -0.5f, false}, {2, 0.5f, true}, {2, 4.5f, true}, {2, 5.5f, false},
    };
    for (const Case& c : cases) {
        start();
        engine::Sprite* package = mLevel->getPackage(c.package);
        const engine::Rect box = package->getBoundingBox();
        place(4, package->getPositionX(), 0);
        const float height = heroine().getRect().size.height;
        place(4, package->getPositionX(), box.getMinY() + c.headAboveBottom - height);
        mDriver.step(1);
        EXPECT_EQ(GameData::LevelOver, c.crushed) << "package " << c.package << " at " << c.headAboveBottom;
    }
}

TEST_F(LevelThreeTest, ShutInBetweenTheLoweredPackagesSheLosesAtOnce) {
    // With the right package up she can still walk out under it.
    post("putBucket", 19);
    seconds(1.2f);
    place(5, 800, kBottomY);
    mDriver.step(2);
    EXPECT_FALSE(GameData::LevelOver);
    // Let down, it passes below the bottom floor's clearance after 13.4 s.
    post("takeBucket", 19);
    seconds(13.0f);
    EXPECT_FALSE(GameData::LevelOver);
    seconds(1.0f);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_FALSE(mLevel->isTouchEnabled());
}

TEST_F(LevelThreeTest, TheSisterSeesWhatSheFacesUntilTheOrangeSendsHerAway) {
    ThirdSister& sister = *mLevel->getSister();
    const float sx = sister.getPostionX();
    // Facing -1 she watches the meadow to her right.
    place(1, sx - 200, 108);
    mDriver.step(1);
    EXPECT_FALSE(GameData::LevelOver);

    place(4, 800, kMiddleY);
    post("tipClick", 16);
    EXPECT_EQ(mLevel->getSister(), nullptr);
    place(1, sx + 200, 108);
    mDriver.step(1);
    EXPECT_FALSE(GameData::LevelOver);

    start();
    place(1, mLevel->getSister()->getPostionX() + 200, 108);
    mDriver.step(1);
    EXPECT_TRUE(GameData::LevelOver);
}

TEST_F(LevelThreeTest, BesideTheSistersFaceAMarkShowsWhichWaySheLooksRedTowardsTheHeroine) {
    struct Case {
        int dir; // 1 looks left
        float heroFromHer;
        bool onLeft;
        bool red;
    };
    const Case cases[] = {{-1, -200, false, false}, {1, 200, true, false}, {1, -200, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "looking " << c.dir << ", heroine at " << c.heroFromHer);
        start();
        ThirdSister& sister = *mLevel->getSister();
        sister.setDir(c.dir);
        place(1, sister.getPostionX() + c.heroFromHer, 108);
        mDriver.step(1);
        const engine::Node* gaze = mLevel->getGaze();
        ASSERT_NE(gaze, nullptr);
        ASSERT_TRUE(gaze->isVisible());
        const engine::Rect her = sister.getSkin()->getBoundingBox();
        if (c.onLeft) {
            EXPECT_LE(gaze->getBoundingBox().getMaxX(), her.getMinX());
        } else {
            EXPECT_GE(gaze->getBoundingBox().getMinX(), her.getMaxX());
        }
        EXPECT_EQ(gaze->getColor().r > gaze->getColor().g, c.red);
    }
    // Inside the mill she is out of sight, and so is the mark.
    place(4, 800, kMiddleY);
    mDriver.step(1);
    EXPECT_FALSE(mLevel->getGaze()->isVisible());
}

TEST_F(LevelThreeTest, AtTheMillsDoorTheSistersSignCoversNeitherTheDoorNorItsButton) {
    ThirdSister& sister = *mLevel->getSister();
    place(1, 1060, 108);
    // The door at the view's right edge, the sister off it to the right.
    mLevel->getWorld()->setPosition(-380, mLevel->getWorld()->getPositionY());
    sister.setPostionX(1500);
    mDriver.step(2);
    Item* door = mLevel->getItem(itemtype::kDoorWood);
    ASSERT_NE(door, nullptr);
    const WatchMarkers* signs = mLevel->getSigns();
    ASSERT_NE(signs, nullptr);
    const engine::Rect sign = signs->signRect(0);
    ASSERT_GT(sign.size.width, 0.0f) << "her sign is shown";
    EXPECT_FALSE(sign.intersectsRect(GameUI::screenRect(door->getSprite())));
    EXPECT_FALSE(sign.intersectsRect(GameUI::screenRect(door->getButton())));
}

// Walked right onto the chick, she must not hide it: its bubble is the only
// thing over her head, and a tap on it sends the sister off her stump.
TEST_F(LevelThreeTest, StandingOnTheChickSheLeavesItInViewAndItsBubbleSendsTheSisterOff) {
    Chick& chick = *mLevel->getChick();
    ThirdSister& sister = *mLevel->getSister();
    place(1, chick.getPostionX(), 108);
    mDriver.step(1);
    ASSERT_TRUE(chick.getButton()->isVisible());
    EXPECT_GT(chick.getSkin()->getLocalZOrder(), heroine().getSkin()->getLocalZOrder());

    const float stump = sister.getPostionX();
    const engine::Rect bubble = GameUI::screenRect(chick.getButton());
    mDriver.tap(engine::Vec2(bubble.getMidX(), bubble.getMidY()));
    seconds(7.0f);
    EXPECT_GT(sister.getPostionX(), stump + 50);
    EXPECT_FALSE(GameData::LevelOver);
}

TEST_F(LevelThreeTest, ATapOnTheDoorBackDuringTheMillsLookRoundTakesHerOutAndTheBirdSingsAgain) {
    post("tipClick", 14);
    // Through the wooden door: the bird is quiet, the mill's look round starts.
    seconds(4.0f);
    ASSERT_EQ(heroine().getParent(), mLevel->getWorld2());
    ASSERT_FALSE(mLevel->isTouchEnabled());
    EXPECT_FALSE(mLevel->isBirdSinging());
    Item* door = mLevel->getItem(2);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->getButton()->isVisible());
    // The tap ends the look round, then the door takes it.
    mDriver.tap(GameUI::screenRect(door->getButton()).origin + engine::Vec2(4, 4));
    EXPECT_TRUE(mLevel->isTouchEnabled());
    EXPECT_TRUE(mLevel->isBirdSinging());
    seconds(3.0f);
    EXPECT_EQ(heroine().getInSceneNum(), 1);
}

} // namespace

// The orange's button panned under one of the HUD's: the HUD's button, or
// Escape for pause, still does its own work, and the orange stays where it is.
TEST_F(LevelThreeTest, HudButtonsKeepTheirTapsOverTheOrangesButton) {
    struct Case {
        const char* button;
        bool escape; // the key that does what the button does, instead of a tap
        int code;
        bool (*shown)(engine::Scene*);
    };
    const Case cases[] = {
        {"pause.btn", false, 18, [](engine::Scene* s) { return hasChild<Pause>(s); }},
        {"pause.btn", true, 18, [](engine::Scene* s) { return hasChild<Pause>(s); }},
        {"guideBtn", false, 31, [](engine::Scene* s) { return hasChild<Guide>(s); }},
    };
    for (const Case& c : cases) {
        start();
        engine::Scene* levelScene = engine::Director::getInstance()->getRunningScene();
        place(3, 1400, kTopY);
        mDriver.step(1);
        Item* orange = mLevel->getItem(16);
        ASSERT_NE(orange, nullptr);
        engine::Node* orangeButton = orange->getButton();
        ASSERT_TRUE(orangeButton->isVisible()) << c.button;
        auto* hudButton = engine::testing::HeadlessDriver::findNodeByName(levelScene, c.button, true);
        ASSERT_NE(hudButton, nullptr) << c.button;
        const engine::Vec2 at =
            GameUI::screenRect(hudButton).origin +
            engine::Vec2(hudButton->getContentSize().width / 2, hudButton->getContentSize().height / 2);
        mLevel->getWorld2()->setPosition(at - orangeButton->getPosition());
        ASSERT_TRUE(GameUI::screenRect(orangeButton).containsPoint(at)) << c.button;
        mHost.clear();

        if (c.escape) {
            ASSERT_TRUE(velorine::DesktopKeys::press(engine::Key::ESCAPE,
                                                     [this](engine::Vec2 p) { mDriver.tap(p); }));
        } else {
            mDriver.tap(at);
        }
        mDriver.step(2);
        EXPECT_NE(std::find(mHost.codes().begin(), mHost.codes().end(), c.code), mHost.codes().end())
            << c.button;
        engine::Scene* shown = engine::Director::getInstance()->getRunningScene();
        EXPECT_NE(shown, levelScene) << c.button;
        EXPECT_TRUE(c.shown(shown)) << c.button;
        EXPECT_FALSE(GameData::getHaveOrange()) << c.button;
    }
}

TEST_F(LevelThreeTest, AButtonShownUnderAToolInTheBarMovesClearOfIt) {
    post("tipClick", 17);
    engine::Scene* levelScene = engine::Director::getInstance()->getRunningScene();
    auto* bucket = engine::testing::HeadlessDriver::findNodeByName(levelScene, "bucket.sprite", true);
    ASSERT_NE(bucket, nullptr);
    Item* door = mLevel->getItem(2);
    ASSERT_NE(door, nullptr);
    engine::MenuItemImage* button = door->getButton();
    // The mill's door button right on the bucket in the bar as she comes to it.
    const engine::Rect tool = GameUI::screenRect(bucket);
    const engine::Vec2 onTool(tool.getMidX(), tool.getMidY());
    place(4, 260, kMiddleY);
    mLevel->getWorld2()->setPosition(onTool - button->getPosition());
    place(4, 200, kMiddleY);
    mDriver.step(1);
    ASSERT_TRUE(button->isVisible());
    EXPECT_FALSE(GameUI::screenRect(button).intersectsRect(tool));
}

// The walkthrough's close button and the pause board's would share the
// corner with the top buttons, which do nothing under a board.
TEST_F(LevelThreeTest, TheTopButtonsHideUnderThePauseAndGuideBoardsAndComeBackAfter) {
    struct Case {
        const char* open;
        const char* close;
        bool (*isBoard)(engine::Scene*);
    };
    engine::Scene* levelScene = engine::Director::getInstance()->getRunningScene();
    const auto shown = [levelScene](const char* name) {
        return engine::testing::HeadlessDriver::findNodeByName(levelScene, name, true) != nullptr;
    };
    const Case cases[] = {
        {"pause.btn", "pause.play", [](engine::Scene* board) { return hasChild<Pause>(board); }},
        {"guideBtn", "close", [](engine::Scene* board) { return hasChild<Guide>(board); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        ASSERT_TRUE(shown(c.open));
        ASSERT_TRUE(shown("fold1"));
        auto* open = engine::testing::HeadlessDriver::findNodeByName(levelScene, c.open, true);
        const engine::Rect box = GameUI::screenRect(open);
        mDriver.tap(engine::Vec2(box.getMidX(), box.getMidY()));
        mDriver.step(60);
        engine::Scene* board = engine::Director::getInstance()->getRunningScene();
        ASSERT_TRUE(c.isBoard(board));
        for (const char* name : {"pause.btn", "guideBtn", "fold1"}) {
            EXPECT_FALSE(shown(name)) << name;
        }

        auto* close = engine::testing::HeadlessDriver::findNodeByName(board, c.close, true);
        ASSERT_NE(close, nullptr);
        const engine::Rect back = GameUI::screenRect(close);
        mDriver.tap(engine::Vec2(back.getMidX(), back.getMidY()));
        mDriver.step(120);
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), levelScene);
        for (const char* name : {"pause.btn", "guideBtn", "fold1"}) {
            EXPECT_TRUE(shown(name)) << name;
        }
    }
}

// Let go, the chick draws the sister off only after a while, and at the fence
// she turns back with it: her sign says each before it comes, the turn with
// time enough to get out of her sight.
TEST_F(LevelThreeTest, TheSistersSignWarnsBeforeSheSetsOffAndBeforeSheTurnsAtTheFence) {
    ThirdSister& sister = *mLevel->getSister();
    const WatchMarkers* signs = mLevel->getWatchMarkers();
    ASSERT_NE(signs, nullptr);
    // Out of her sight, behind her, with the view away from her so her sign
    // is drawn.
    place(1, 120, 108);
    post("chickMove", 0);
    std::vector<std::string> words;
    int warnedAt = -1;
    int turnedAt = -1;
    const float stump = sister.getPostionX();
    int leftStumpAt = -1;
    for (int frame = 0; frame < 25 * levelstest::kFramesPerSecond; ++frame) {
        mLevel->getWorld()->setPositionX(400);
        mDriver.step();
        if (sister.getDir() == 1) {
            turnedAt = frame;
            break;
        }
        const std::string word = signs->wordOf(signs->size() - 1);
        if (!word.empty() && (words.empty() || words.back() != word)) {
            words.push_back(word);
            if (word == "turns soon") {
                warnedAt = frame;
            }
        }
        if (leftStumpAt < 0 && sister.getPostionX() > stump + 5) {
            leftStumpAt = frame;
            EXPECT_EQ(words, (std::vector<std::string>{"chases soon"}));
        }
    }
    EXPECT_EQ(words, (std::vector<std::string>{"chases soon", "walking away", "turns soon"}));
    ASSERT_GE(warnedAt, 0);
    ASSERT_GT(turnedAt, 0);
    EXPECT_GE(turnedAt - warnedAt, static_cast<int>(2.5f * levelstest::kFramesPerSecond));
}

// Walking into her loses; a walk that will reach her is warned of over her
// head from its first step, and a walk that stops short of her is not.
TEST_F(LevelThreeTest, AWalkThatWillBumpIntoTheSisterIsWarnedOfOverHerHead) {
    ThirdSister& sister = *mLevel->getSister();
    const WatchMarkers* signs = mLevel->getWatchMarkers();
    ASSERT_NE(signs, nullptr);
    const engine::Node* alert = signs->alertOf(signs->size() - 1);
    ASSERT_NE(alert, nullptr);
    const engine::Rect her = sister.getRect();
    struct Case {
        const char* what;
        float to;
        bool warned;
    };
    const Case cases[] = {
        {"past her", her.getMaxX() + 80, true},
        {"into her", her.getMidX(), true},
        {"well short of her", her.getMinX() - 120, false},
    };
    for (const Case& c : cases) {
        place(1, her.getMinX() - 200, 108);
        heroine().walk(1);
        heroine().setIsMoving(true);
        heroine().setDesPosX(c.to);
        bool seen = false;
        for (int frame = 0; frame < 20 && !GameData::LevelOver; ++frame) {
            mDriver.step();
            seen = seen || alert->isVisible();
        }
        EXPECT_EQ(seen, c.warned) << c.what;
        EXPECT_FALSE(GameData::LevelOver) << c.what;
    }
}

// The orange sends the sister away while she is in the mill: back outside, a
// board says so once, rather than the sister having simply vanished.
TEST_F(LevelThreeTest, BackOutsideAfterTheOrangeABoardSaysTheSisterHasGone) {
    const engine::Sprite* hint = mLevel->getGoneHint();
    ASSERT_NE(hint, nullptr);
    place(1, 300, 108);
    seconds(2.0f);
    EXPECT_EQ(hint->getOpacity(), 0) << "shown while she is still there";

    place(3, 1400, kTopY);
    post("tipClick", 16);
    ASSERT_EQ(mLevel->getSister(), nullptr);
    seconds(2.0f);
    EXPECT_EQ(hint->getOpacity(), 0) << "shown inside the mill";

    place(1, 1125, 108);
    seconds(1.5f);
    EXPECT_GT(hint->getOpacity(), 0);
    seconds(6.0f);
    EXPECT_EQ(hint->getOpacity(), 0);
    place(3, 1400, kTopY);
    mDriver.step(1);
    place(1, 1125, 108);
    seconds(1.5f);
    EXPECT_EQ(hint->getOpacity(), 0) << "shown a second time";
}
