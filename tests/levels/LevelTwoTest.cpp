#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/CatEx.h"
#include "actors/Mother.h"
#include "actors/YellowSister.h"
#include "adventure/GameUI.h"
#include "adventure/Item.h"
#include "adventure/WatchMarkers.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "levels/LevelTwo.h"
#include "state/GameData.h"
#include "tests/levels/LevelTestSupport.h"

namespace {

// Level two as the game builds it, past its tips board and opening zoom.
class LevelTwoTest : public levelstest::LevelTest<LevelTwo> {
protected:
    void SetUp() override { start(2, "LevelTwo", GameData::resetLevelTwo); }

    // Puts her in a section's layer at once, standing, as a door would.
    void place(int section, float x) {
        LevelTest::place(section == 1 ? mLevel->getWorld() : mLevel->getWorld2(), section, x, 140);
    }
    void post(const char* name, int value) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &value);
    }
    // The screen point over a point of the garden.
    engine::Vec2 onScreen(const engine::Vec2& p) const { return p + mLevel->getWorld()->getPosition(); }
};

struct LimitCase {
    int section;
    float x, dx;
    bool allowed;
};

TEST_F(LevelTwoTest, OnlyTheRoomHasWalls) {
    const LimitCase cases[] = {
        {2, 61, -1, true},   {2, 61, -2, false}, {2, 1554, 1, true},
        {2, 1554, 2, false}, {1, 10, -50, true}, {1, 1590, 50, true},
    };
    for (const auto& c : cases) {
        heroine().setInSceneNum(c.section);
        heroine().setPostion(engine::Vec2(c.x, 140));
        heroine().walk(c.dx > 0 ? 1 : -1);
        const float got = mLevel->limitVelorinePosX(c.dx);
        const auto label = ::testing::Message() << "section " << c.section << " x " << c.x << " dx " << c.dx;
        EXPECT_EQ(got, c.allowed ? c.dx : 0.0f) << label;
        EXPECT_EQ(heroine().getState(), c.allowed ? Velorine::kStateWalk : Velorine::kStateIdle) << label;
    }
}

TEST_F(LevelTwoTest, HiddenSheIsSeenByNobodyEvenInTheirWay) {
    // In the grass, then looked at by the stepmother turned her way and
    // standing in her very box.
    place(1, 440);
    post("tipClick", 8);
    ASSERT_EQ(heroine().getState(), Velorine::kStateHidden);
    mLevel->getMother()->setDir(-1);
    heroine().setPostion(engine::Vec2(mLevel->getMother()->getPostionX(), 140));
    mDriver.step(5);
    EXPECT_FALSE(GameData::LevelOver);
    // Coming out puts her back at the grass, where the turned stepmother sees her.
    post("tipClick", 8);
    EXPECT_FLOAT_EQ(heroine().getPostionX(), mLevel->getItem(8)->getPostionX());
    mDriver.step(1);
    EXPECT_TRUE(GameData::LevelOver);
}

// The shout of being seen is captioned as the stepsister's: seen by the
// stepmother, that line would blame the wrong one.
TEST_F(LevelTwoTest, SeenByTheStepmotherNoCaptionBlamesTheStepsister) {
    place(1, 1300);
    mDriver.step(10);
    ASSERT_TRUE(GameData::LevelOver);
    const engine::Node* shout = mDriver.findNodeByName("caption.girlShout");
    ASSERT_NE(shout, nullptr);
    EXPECT_FALSE(shout->isVisible());
}

// The cat she brushes miaows right by her: its caption goes over her head.
TEST_F(LevelTwoTest, TheCatsCaptionDoesNotCoverHer) {
    mLevel->getWorld()->setPositionX(-380);
    place(1, mLevel->getCat()->getPostionX());
    mDriver.step(10);
    const auto* miaow = dynamic_cast<const engine::Label*>(mDriver.findNodeByName("caption.catMiaow"));
    ASSERT_NE(miaow, nullptr);
    ASSERT_TRUE(miaow->isVisible());
    const engine::Rect her = GameUI::screenRect(heroine().getSkin());
    EXPECT_GE(miaow->getPositionY() - miaow->getContentSize().height / 2, her.getMaxY());
}

TEST_F(LevelTwoTest, TheStepmotherWatchesOnlyHerOwnLayer) {
    // Right of her and in her sight, but indoors.
    place(2, 1300);
    mDriver.step(5);
    EXPECT_FALSE(GameData::LevelOver);
    place(1, 1300);
    mDriver.step(1);
    EXPECT_TRUE(GameData::LevelOver);
}

TEST_F(LevelTwoTest, BeforeHerBeatTheSisterSeesOnlyByTouch) {
    YellowSister* sister = mLevel->getSister();
    ASSERT_NE(sister, nullptr);
    ASSERT_EQ(sister->getDir(), 0);
    // Left of her, where she looks once she walks back: not yet.
    place(2, 300);
    mDriver.step(5);
    EXPECT_FALSE(GameData::LevelOver);
    place(2, sister->getPostionX());
    mDriver.step(1);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_EQ(sister->getDir(), 1);
}

TEST_F(LevelTwoTest, OnlyOneFruitFallsAndLaterTapsWalkHer) {
    auto* first = dynamic_cast<engine::Sprite*>(mLevel->getWorld()->getChildByTag(1));
    auto* second = dynamic_cast<engine::Sprite*>(mLevel->getWorld()->getChildByTag(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    mDriver.tap(onScreen(first->getPosition()));
    mDriver.step(1);
    EXPECT_TRUE(mLevel->getFruitDropped());
    EXPECT_EQ(mLevel->getFruitX(), static_cast<int>(first->getPositionX()));
    EXPECT_EQ(heroine().getState(), Velorine::kStateIdle);

    const engine::Vec2 stays = second->getPosition();
    mDriver.tap(onScreen(stays));
    mDriver.step(1);
    EXPECT_EQ(heroine().getState(), Velorine::kStateWalk);
    EXPECT_EQ(second->getPosition(), stays);

    // Once the first has landed the cat runs to it and is past touching.
    mDriver.step(70);
    EXPECT_FALSE(mLevel->getCat()->getCanTouch());
    heroine().setPostion(mLevel->getCat()->getPosition());
    mDriver.step(60);
    EXPECT_FALSE(mLevel->getCat()->getIsBusy());
    EXPECT_EQ(mLevel->getMother()->getDir(), 1);
}

// The tree's trunk or crown answers a tap with the board that says what an
// apple does, any apple, and she still walks there; once an apple has
// fallen the rest stop beckoning and the tree says no more.
TEST_F(LevelTwoTest, TheTreeAnswersATapWithWhatAnAppleIsFor) {
    engine::Sprite* hint = mLevel->getAppleHint();
    ASSERT_NE(hint, nullptr);
    place(1, 840);
    // The board of the opening overview gone first.
    mDriver.step(240);
    ASSERT_EQ(hint->getOpacity(), 0);
    mDriver.tap(onScreen(engine::Vec2(930, 220)));
    mDriver.step(1);
    EXPECT_EQ(heroine().getState(), Velorine::kStateWalk);
    mDriver.step(29);
    EXPECT_EQ(hint->getOpacity(), 255);
    EXPECT_FALSE(mLevel->getFruitDropped());
    mDriver.step(240);
    EXPECT_EQ(hint->getOpacity(), 0);

    auto* fallen = mLevel->getWorld()->getChildByTag(1);
    auto* other = mLevel->getWorld()->getChildByTag(3);
    ASSERT_NE(fallen, nullptr);
    ASSERT_NE(other, nullptr);
    mDriver.tap(onScreen(fallen->getPosition()));
    mDriver.step(1);
    ASSERT_TRUE(mLevel->getFruitDropped());
    EXPECT_EQ(other->getNumberOfRunningActions(), 0);
    EXPECT_EQ(other->getScale(), 1.0f);
    mDriver.tap(onScreen(engine::Vec2(930, 220)));
    mDriver.step(30);
    EXPECT_EQ(hint->getOpacity(), 0);
}

// Where it shows, at the opening framing and as she walks to the cat, the
// board stands below the speed, walkthrough and pause buttons.
TEST_F(LevelTwoTest, TheAppleBoardStandsBelowTheTopButtons) {
    const engine::Sprite* hint = mLevel->getAppleHint();
    ASSERT_NE(hint, nullptr);
    const float rowBottom = levelstest::topButtonsRowBottom(mDriver);
    EXPECT_LE(GameUI::screenRect(hint).getMaxY(), rowBottom - levelstest::kBelowTopButtons);
    place(1, 740);
    mLevel->followVelorine();
    mDriver.step(1);
    EXPECT_LE(GameUI::screenRect(hint).getMaxY(), rowBottom - levelstest::kBelowTopButtons);
}

// After the opening overview, sent from the door towards the cat still on
// the path, or coming out of the room, the board shows before she can brush
// the cat.
TEST_F(LevelTwoTest, TheAppleBoardShowsOnTheWayToTheCatOnThePath) {
    engine::Sprite* hint = mLevel->getAppleHint();
    ASSERT_NE(hint, nullptr);
    // First of all, once the garden's opening overview is over.
    EXPECT_GT(hint->getOpacity(), 0);
    mDriver.step(240);
    place(1, 800);
    mDriver.step(30);
    EXPECT_EQ(hint->getOpacity(), 0);
    place(1, 740);
    mDriver.step(30);
    EXPECT_EQ(hint->getOpacity(), 255);
    EXPECT_FALSE(heroine().getRect().intersectsRect(mLevel->getCat()->getRect()));
    mDriver.step(240);

    // Sent from the door to beyond the cat, it shows as she sets off.
    place(1, 840);
    mDriver.step(1);
    mDriver.tap(onScreen(engine::Vec2(400, 140)));
    mDriver.step(20);
    ASSERT_GT(heroine().getPostionX(), 760.0f) << "where the board showed before";
    EXPECT_GT(hint->getOpacity(), 200);
    // Turned back by another tap, she is clear of the cat.
    mDriver.tap(onScreen(engine::Vec2(900, 140)));
    mDriver.step(240);
    EXPECT_EQ(hint->getOpacity(), 0);
    EXPECT_FALSE(GameData::LevelOver);

    place(2, 110);
    mDriver.step(1);
    tap(3);
    mDriver.step(60);
    ASSERT_EQ(heroine().getInSceneNum(), 1);
    EXPECT_GT(hint->getOpacity(), 0);
}

// Off screen in the room, the stepsister's sign names each turn of her beat
// before it comes: the turn back towards the door, and the turn away again;
// its bar shows how much of the stretch she walks is left.
TEST_F(LevelTwoTest, TheSistersSignSaysWhenSheTurnsEitherWay) {
    place(1, 715);
    tap(10);
    mDriver.step(60);
    ASSERT_EQ(heroine().getInSceneNum(), 2);
    // In the chest, out of her sight, while she walks her beat out of view.
    place(2, 380);
    post("tipClick", 11);
    mDriver.step(1);
    ASSERT_EQ(heroine().getState(), Velorine::kStateHidden);
    mLevel->getWorld2()->setPositionX(0);
    const WatchMarkers* signs = mLevel->getWatchMarkers();
    ASSERT_NE(signs, nullptr);
    std::vector<std::string> words;
    // Its bar drains over each stretch of the beat and fills at each turn.
    const engine::Node* bar = signs->beatOf(signs->size() - 1);
    ASSERT_NE(bar, nullptr);
    float share = -1.0f;
    int refills = 0;
    int rises = 0;
    for (int frame = 0; frame < 40 * levelstest::kFramesPerSecond; ++frame) {
        mDriver.step();
        const std::string word = signs->wordOf(signs->size() - 1);
        if (!word.empty() && (words.empty() || words.back() != word)) {
            words.push_back(word);
            if (word == "turns soon" || word == "away soon") {
                EXPECT_LE(bar->getScaleX(), 1.0f / 3.0f + 0.01f) << word;
            }
        }
        if (bar->isVisible()) {
            const float now = bar->getScaleX();
            refills += share >= 0 && now > share + 0.5f ? 1 : 0;
            rises += share >= 0 && now > share ? 1 : 0;
            share = now;
        }
    }
    ASSERT_FALSE(GameData::LevelOver);
    EXPECT_GE(refills, 2);
    EXPECT_EQ(rises, refills) << "the bar crept back up";
    // From the first warning of a turn, one whole beat.
    const auto start = std::find(words.begin(), words.end(), "turns soon");
    ASSERT_NE(start, words.end());
    const std::vector<std::string> beat(start, std::min(start + 5, words.end()));
    EXPECT_EQ(beat, (std::vector<std::string>{"turns soon", "watching", "away soon", "walking away",
                                              "turns soon"}));
}

TEST_F(LevelTwoTest, TheWatcherBeatsTheJewelryInTheSameFrame) {
    place(1, 1300);
    post("tipClick", 13);
    ASSERT_TRUE(mLevel->getGotJewelry());
    GameData::LimitLevel = 2;
    mDriver.step(1);
    EXPECT_TRUE(GameData::LevelOver);
    EXPECT_EQ(GameData::LimitLevel, 2);
}

TEST_F(LevelTwoTest, TheDoorBackWaitsForTheRoomsOverview) {
    post("tipClick", 10);
    mDriver.step(40);
    ASSERT_EQ(heroine().getInSceneNum(), 2);
    ASSERT_FALSE(mLevel->isTouchEnabled());
    post("tipClick", 3);
    mDriver.step(40);
    EXPECT_EQ(heroine().getInSceneNum(), 2);
    EXPECT_TRUE(mLevel->getWorld2()->isVisible());
    // After the overview the door works, and the room is not shown again.
    mDriver.step(360);
    ASSERT_TRUE(mLevel->isTouchEnabled());
    post("tipClick", 3);
    mDriver.step(70);
    EXPECT_EQ(heroine().getInSceneNum(), 1);
    post("tipClick", 10);
    mDriver.step(70);
    EXPECT_EQ(heroine().getInSceneNum(), 2);
    EXPECT_TRUE(mLevel->isTouchEnabled());
}

// The frame a button shows now, by name.
bool buttonShows(const Item* item, const char* frame) {
    const auto* image = dynamic_cast<const engine::Sprite*>(item->getButton()->getNormalImage());
    return image != nullptr && image->getSpriteFrame() != nullptr &&
           image->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

// The room's door leads out to the garden, not down; the grass, the chest
// and the bed are places to duck behind, marked unlike any door.
TEST_F(LevelTwoTest, DoorsAndHidingPlacesCarryMarksOfTheirOwn) {
    ASSERT_NE(mLevel->getItem(3), nullptr);
    EXPECT_TRUE(buttonShows(mLevel->getItem(3), "out.png"));
    struct HideCase {
        int type;
        int section;
    };
    for (const HideCase c : {HideCase{8, 1}, HideCase{11, 2}, HideCase{12, 2}}) {
        SCOPED_TRACE(c.type);
        Item* place = mLevel->getItem(c.type);
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(buttonShows(place, "hide.png"));
        this->place(c.section, place->getPostionX());
        place->callBack();
        mDriver.step(40);
        EXPECT_TRUE(buttonShows(place, "unhide.png"));
        place->callBack();
        mDriver.step(40);
        EXPECT_TRUE(buttonShows(place, "hide.png"));
    }
}

// From the garden the cottage door says whether the stepmother is in the
// room, and once she bathes.
TEST_F(LevelTwoTest, TheCottageDoorTellsWhatTheStepmotherDoesInside) {
    engine::Node* inside = mDriver.findNodeByName("house2.inside");
    engine::Node* bathing = mDriver.findNodeByName("house2.bathing");
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(bathing, nullptr);
    place(1, 440);
    mDriver.step(2);
    EXPECT_FALSE(inside->isVisible());
    EXPECT_FALSE(bathing->isVisible());
    mLevel->switchMother();
    mDriver.step(2);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_FALSE(bathing->isVisible());
    mLevel->removeMother();
    mDriver.step(100);
    EXPECT_FALSE(inside->isVisible());
    EXPECT_TRUE(bathing->isVisible());
}

// The cage key, the level's one tool, goes to the bar's first place, not to
// the third with two empty places before it.
TEST_F(LevelTwoTest, TheKeyTakesTheBarsFirstPlace) {
    post("tipClick", 4);
    mDriver.step(2);
    const engine::Node* key = mDriver.findNodeByName("bronzekey2.sprite");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->isVisible());
    // Where level one's first tool sits.
    EXPECT_FLOAT_EQ(key->getPositionX(), AgentCreater::getLayoutValue("fishingrod.sprite.x"));
}

TEST_F(LevelTwoTest, LeavingTheLevelClearsTheKeyAndStopsTheMouse) {
    GameData::setHaveCageKey(true);
    post("tipClick", 9);
    mDriver.step(2);
    mDriver.clearRecordedAudio();
    mDriver.runScene(engine::Scene::create());
    mDriver.step(2);
    EXPECT_FALSE(GameData::getHaveCageKey());
    bool stopped = false;
    for (const auto& call : mDriver.recordedAudio()) {
        stopped = stopped || call.op == "stopEffect";
    }
    EXPECT_TRUE(stopped);
}

} // namespace
