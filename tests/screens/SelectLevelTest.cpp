/*
 * Plays the level book as a user would, with taps, swipes and stepped frames, and checks both what
 * is on screen and which codes reach the host. Tests start with openBook(), which fixes how many
 * levels are unlocked, and then watch page nodes by name. Code lists are compared whole, so order
 * and repeats count, and mHost.clear() drops the codes of the opening before the action under
 * test. A turn spans many frames, so finishTurn() must run before the settled state is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "screens/GameStart.h"
#include "screens/SelectLevel.h"
#include "screens/StoryShow.h"
#include "state/GameData.h"
#include "tests/screens/LevelStandIn.h"

namespace {

using Codes = std::vector<int>;

// Clear of every button on either page.
constexpr float kSwipeY = 100.0f;

class SelectLevelTest : public testsupport::LevelStandInTest {
protected:
    // The limit is set before the scene is built, because the book decides then which buttons are
    // locked. A failed ASSERT in here leaves this helper but not the calling test.
    void openBook(int limit) {
        GameData::LimitLevel = limit;
        mDriver.runScene(SceneFactory::sceneSelectLevel());
        mBook = shownLayer<SelectLevel>();
        ASSERT_NE(mBook, nullptr);
    }
    // The lookup has to find hidden pages too: the opening test needs all eight nodes while six of
    // them are invisible.
    engine::Sprite* page(int n) const {
        return dynamic_cast<engine::Sprite*>(mDriver.findNodeByName("page" + std::to_string(n), false));
    }
    // A page that does not exist counts as not shown, so a false result alone does not prove that
    // the page was built.
    bool shown(int n) const { return page(n) != nullptr && page(n)->isVisible(); }
    engine::Node* arrow(const char* key) const { return mDriver.findNodeByName(key, false); }
    void swipe(float fromX, float toX) { mDriver.drag({fromX, kSwipeY}, {toX, kSwipeY}, 6); }
    // A whole turn and a little more.
    void finishTurn() { mDriver.step(62); }

    // Belongs to the scene, not to the fixture, so it is good only while that book is alive;
    // openBook() sets it anew.
    SelectLevel* mBook = nullptr;
};

TEST_F(SelectLevelTest, OpensOnTheFirstSpreadWithOnlyUnlockedLevelsOpen) {
    openBook(3);
    EXPECT_EQ(mHost.codes(), (Codes{1, 10001}));
    EXPECT_EQ(mBook->getSpread(), 0);
    ASSERT_NE(arrow("flip.left"), nullptr);
    EXPECT_FALSE(arrow("flip.left")->isVisible());
    // A negative x scale mirrors the arrow, so it points the other way.
    EXPECT_FLOAT_EQ(arrow("flip.left")->getScaleX(), -1.0f);
    EXPECT_TRUE(arrow("flip.right")->isVisible());

    // Left pages (odd) rise 5, 6, 7, 8 and right pages (even) fall 4, 3, 2, 1. So page 4 (3) lies
    // under page 2 (4) and is uncovered as that one folds, while page 3 (6) unfolds over page 1
    // (5).
    const int zOrders[] = {5, 4, 6, 3, 7, 2, 8, 1};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(page(n), nullptr);
        EXPECT_EQ(page(n)->getLocalZOrder(), zOrders[n - 1]);
        // Left pages hang by their right edge and right pages by their left edge, all at x 400,
        // the middle of the 800 wide screen. Scaling a page in x therefore squeezes it towards the
        // spine.
        EXPECT_EQ(page(n)->getAnchorPoint(), engine::Vec2(n % 2 == 1 ? 1.0f : 0.0f, 0.0f));
        EXPECT_EQ(page(n)->getPosition(), engine::Vec2(400, 69));
        EXPECT_EQ(shown(n), n <= 2);
        const std::string key = "level" + std::to_string(n);
        const bool locked = n > 3;
        EXPECT_EQ(mDriver.findNodeByName(key + ".btn", false) != nullptr, !locked);
        EXPECT_EQ(mDriver.findNodeByName(key + ".btn.lock", false) != nullptr, locked);
        auto* title = mDriver.findNodeByName(key + ".label", false);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getParent(), page(n));
        EXPECT_EQ(title->getPosition(), engine::Vec2(138, 40));
        EXPECT_EQ(title->getColor(), (engine::Color3B{158, 86, 10}));
    }
}

TEST_F(SelectLevelTest, ChineseTitlesInChinese) {
    GameData::IsEnglish = false;
    openBook(1);
    // The flag is a static that outlives this test, so it goes back as soon as the book is built;
    // the titles were chosen during the build.
    GameData::IsEnglish = true;
    EXPECT_NE(mDriver.findNodeByName("level1.label.cn", false), nullptr);
    EXPECT_EQ(mDriver.findNodeByName("level1.label", false), nullptr);
}

TEST_F(SelectLevelTest, ArrowFoldsThePageThenUnfoldsTheNext) {
    openBook(8);
    mHost.clear();
    tapNode("flip.right");
    EXPECT_EQ(mHost.codes(), (Codes{14}));
    EXPECT_TRUE(mBook->getIsTurning());
    // The spread number jumps to the target when the turn starts, long before the pages come to
    // rest, so it cannot tell whether a turn has ended.
    EXPECT_EQ(mBook->getSpread(), 2);
    EXPECT_TRUE(shown(4)) << "the new right page lies under the turning one";
    EXPECT_TRUE(arrow("flip.left")->isVisible());

    mDriver.step(14); // about a quarter of the turn
    EXPECT_GT(page(2)->getScaleX(), 0.2f);
    EXPECT_LT(page(2)->getScaleX(), 0.8f);
    // The two halves of the turn follow each other: page 3 stays hidden until page 2 has folded
    // away.
    EXPECT_FALSE(shown(3));

    mDriver.step(30); // past the fold, into the unfold
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(3));
    EXPECT_LT(page(3)->getScaleX(), 1.0f);
    EXPECT_TRUE(shown(1)) << "the old left page stays until the new one covers it";

    finishTurn();
    EXPECT_FALSE(mBook->getIsTurning());
    EXPECT_FLOAT_EQ(page(3)->getScaleX(), 1.0f);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(3));
    EXPECT_TRUE(shown(4));
    EXPECT_EQ(countAudio("playEffect", "sound/bookSound.wav"), 1);

    // And back again: page 2 unfolds from the spine where it was left.
    mHost.clear();
    tapNode("flip.left");
    EXPECT_EQ(mHost.codes(), (Codes{15}));
    finishTurn();
    EXPECT_EQ(mBook->getSpread(), 0);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_FLOAT_EQ(page(2)->getScaleX(), 1.0f);
    EXPECT_FALSE(shown(3));
    EXPECT_FALSE(shown(4));
    EXPECT_FALSE(arrow("flip.left")->isVisible());
}

TEST_F(SelectLevelTest, ASecondTurnWhileOneRunsIsRefusedButReported) {
    openBook(8);
    mHost.clear();
    // Measured once, so both taps land on the same point whatever the arrow does after the first.
    const engine::Vec2 right = engine::testing::worldCentre(arrow("flip.right"));
    mDriver.tap(right);
    mDriver.tap(right);
    // A swipe during the turn neither turns nor reports.
    swipe(600, 500);
    // Both taps send 14, but the book goes to spread 2 and not 4, with one page sound: the report
    // does not depend on the turn being accepted.
    EXPECT_EQ(mHost.codes(), (Codes{14, 14}));
    finishTurn();
    EXPECT_EQ(mBook->getSpread(), 2);
    EXPECT_EQ(countAudio("playEffect", "sound/bookSound.wav"), 1);
}

TEST_F(SelectLevelTest, SwipesTurnOnlyWhenLongEnoughAndStartedOnTheRightPage) {
    struct Case {
        const char* what;
        int startSpread;
        float fromX, toX;
        int spread;
        Codes codes;
    };
    // The distance must exceed 5: from 600 to 595 nothing happens, to 594 the page turns. A start
    // at x 400 already counts as the right page. Direction and page must agree, and the first and
    // last spreads have nowhere further to go.
    const Case cases[] = {
        {"leftwards from the right page", 0, 600, 500, 2, {14}},
        {"exactly 5 points is a tap", 0, 600, 595, 0, {}},
        {"just over 5 points", 0, 600, 594, 2, {14}},
        {"from the spine itself", 0, 400, 394, 2, {14}},
        {"leftwards from the left page", 2, 300, 200, 2, {}},
        {"rightwards from the right page", 2, 500, 600, 2, {}},
        {"rightwards from the left page", 2, 300, 400, 0, {15}},
        {"rightwards on the first spread", 0, 300, 400, 0, {}},
        {"leftwards on the last spread", 6, 600, 500, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a rebuilt engine and a new book, so no spread or half-done turn carries
        // over.
        resetEngine();
        openBook(8);
        // flipLeft() moves a page leftwards and so goes forward by two: a start at spread 6 takes
        // three finished turns.
        for (int s = 0; s < c.startSpread; s += 2) {
            mBook->flipLeft();
            finishTurn();
        }
        ASSERT_EQ(mBook->getSpread(), c.startSpread);
        mHost.clear();
        swipe(c.fromX, c.toX);
        finishTurn();
        EXPECT_EQ(mBook->getSpread(), c.spread);
        EXPECT_EQ(mHost.codes(), c.codes);
    }
}

TEST_F(SelectLevelTest, LastSpreadHidesTheForwardArrow) {
    openBook(8);
    for (int turn = 0; turn < 3; ++turn) {
        tapNode("flip.right");
        finishTurn();
    }
    EXPECT_EQ(mBook->getSpread(), 6);
    EXPECT_FALSE(arrow("flip.right")->isVisible());
    EXPECT_TRUE(shown(7));
    EXPECT_TRUE(shown(8));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(shown(n)) << n;
    }
    tapNode("flip.left");
    finishTurn();
    EXPECT_EQ(mBook->getSpread(), 4);
    EXPECT_TRUE(arrow("flip.right")->isVisible());
}

TEST_F(SelectLevelTest, LockedLevelSendsNothingAndStaysInTheBook) {
    openBook(1);
    // Level 3 is on the second spread, so the book has to be turned before its lock can be tapped.
    tapNode("flip.right");
    finishTurn();
    mHost.clear();
    // Set to a number other than 3, so that a locked button which did select its level would show.
    GameData::setLevelNum(1);
    tapNode("level3.btn.lock");
    settle();
    EXPECT_TRUE(mHost.codes().empty());
    EXPECT_EQ(GameData::getLevelNum(), 1);
    EXPECT_EQ(shownLayer<SelectLevel>(), mBook);
}

TEST_F(SelectLevelTest, DoubleTapOnALevelReportsTwiceAndFadesOnce) {
    openBook(2);
    mHost.clear();
    auto* button = mDriver.findNodeByName("level2.btn", true);
    ASSERT_NE(button, nullptr);
    // Taken before the first tap, since the bounce changes the button's scale while the second tap
    // is due.
    const engine::Vec2 at = engine::testing::worldCentre(button);
    mDriver.tap(at);
    EXPECT_LT(button->getScale(), 1.0f) << "the button bounces first";
    mDriver.tap(at);
    EXPECT_EQ(GameData::getLevelNum(), 2);
    // Still in the book during the bounce.
    EXPECT_EQ(shownLayer<SelectLevel>(), mBook);
    settle();
    auto* story = shownLayer<StoryShow>();
    ASSERT_NE(story, nullptr);
    // A level button sends 100 plus its number, here once per tap. The story screen's 3 and 10003
    // come once, so the second tap opened no second screen.
    EXPECT_EQ(mHost.codes(), (Codes{102, 102, 3, 10003}));
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_NE(mDriver.findNodeByName("story2", true), nullptr);
}

TEST_F(SelectLevelTest, BackReturnsToTheStartScreen) {
    openBook(1);
    mHost.clear();
    tapNode("select.back");
    settle();
    EXPECT_NE(shownLayer<GameStart>(), nullptr);
    // 13 comes from the back button; 0 and 10000 are what the start screen sends when it opens.
    EXPECT_EQ(mHost.codes(), (Codes{13, 0, 10000}));
}

// The whole road a player takes into the first level.
TEST_F(SelectLevelTest, FromTheStartScreenIntoLevelOne) {
    // The play button sends 11, and the recording host must answer it with delayMessage(11) for
    // the road to go on to the book.
    mHost.answer(11);
    mDriver.runScene(SceneFactory::sceneGameStart());
    tapNode("start.play");
    settle();
    ASSERT_NE(shownLayer<SelectLevel>(), nullptr);
    tapNode("level1.btn");
    settle();
    ASSERT_NE(shownLayer<StoryShow>(), nullptr);
    tapNode("ok");
    mDriver.step();
    EXPECT_NE(shownLevel(1), nullptr);
    // In order: start screen (0, 10000), play (11), book (1, 10001), level button (101), story
    // page (3, 10003) and ok (16).
    EXPECT_EQ(mHost.codes(), (Codes{0, 10000, 11, 1, 10001, 101, 3, 10003, 16}));
    EXPECT_EQ(mLevelsBuilt, (std::vector<int>{1}));
}

} // namespace
