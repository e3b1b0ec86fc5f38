#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/services/UserDefault.h"
#include "layout/AgentCreater.h"
#include "screens/Fail.h"
#include "screens/Pause.h"
#include "screens/SelectLevel.h"
#include "screens/Success.h"
#include "state/GameData.h"
#include "tests/screens/LevelStandIn.h"

namespace {

using Codes = std::vector<int>;

// Inherits the level maker that records into mLevelsBuilt. playLevelUnder() calls makeLevel()
// directly, so the level under an overlay is not in that list: what is there was built in response
// to a tap.
class OverlaysTest : public testsupport::LevelStandInTest {
protected:
    // Pushed over a level and slid in, with the codes so far forgotten.
    void overLevel(int level, engine::Scene* (*overlay)()) {
        // The order matters: the longest slide in the table below takes 60 frames, so 62 more
        // leave the board at rest where taps can find it. Clearing the host and audio afterwards
        // drops the opening codes, which lets tests compare whole lists and counts.
        playLevelUnder(level, overlay);
        mDriver.step(62);
        mHost.clear();
        mDriver.clearRecordedAudio();
    }
    // The scene count is part of the test: a book pushed on top of a level that is still on the
    // stack would not pass.
    bool inBook() const { return shownLayer<SelectLevel>() != nullptr && sceneCount() == 1; }
};

// Uses playLevelUnder() rather than overLevel(), because the opening codes and the start of the
// slide are what is being checked here.
TEST_F(OverlaysTest, EachOverlayShowsTheLevelStillAndSlidesItsBoardIn) {
    struct Case {
        const char* board;
        engine::Scene* (*make)();
        Codes codes;
        engine::Vec2 from, to;
        int frames;
    };
    // The first two boards drop from above the 480 high screen to its centre; the pause board
    // comes in from the left, so only its x changes.
    const Case cases[] = {
        {"vic.bkg", &SceneFactory::sceneSuccess, {5, 10006}, {400, 720}, {400, 240}, 48},
        {"fail.bkg", &SceneFactory::sceneFail, {6, 10006}, {400, 720}, {400, 240}, 48},
        {"pause.board", &SceneFactory::scenePause, {2, 10002}, {-190, 240}, {400, 240}, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        resetEngine();
        playLevelUnder(1, c.make);
        EXPECT_EQ(sceneCount(), 2u);
        EXPECT_EQ(mHost.codes(), c.codes);
        EXPECT_EQ(delayListeners(), 1u);

        // The tolerance of 60 leaves room for the one frame already stepped and for easing: 480
        // units in 48 frames average 10 a frame, and the pause board's 590 in 60 are about the
        // same.
        auto* board = mDriver.findNodeByName(c.board, true);
        ASSERT_NE(board, nullptr);
        // One frame into the slide.
        EXPECT_NEAR(board->getPositionX(), c.from.x, 60.0f);
        EXPECT_NEAR(board->getPositionY(), c.from.y, 60.0f);
        mDriver.step(c.frames);
        EXPECT_NEAR(board->getPositionX(), c.to.x, 0.01f);
        EXPECT_NEAR(board->getPositionY(), c.to.y, 0.01f);

        // The still of the level lies at the bottom, upright, filling the screen.
        auto* layer = board->getParent();
        ASSERT_NE(layer, nullptr);
        ASSERT_FALSE(layer->getChildren().empty());
        // The first child is taken as the one drawn at the bottom. If something else were added to
        // the layer before the still, the cast or the name check would fail.
        auto* still = dynamic_cast<engine::Sprite*>(layer->getChildren().front());
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(still->getName(), "overlay.snapshot");
        EXPECT_EQ(still->getPosition(), engine::Vec2(400, 240));
        EXPECT_EQ(still->getContentSize(), (engine::Size{800, 480}));
        EXPECT_FALSE(still->isFlippedY());
    }
}

TEST_F(OverlaysTest, SuccessButtons) {
    struct Case {
        const char* button;
        int level, limit;
        Codes codes;
        int levelAfter; // 0: the book
    };
    // A levelAfter above 0 is the level that must be running afterwards. Next from level 2 gives
    // 3, and from level 8, the last one, it gives the book, whose own code 1 follows the button's
    // 25.
    const Case cases[] = {
        {"vic.replay", 2, 3, {23}, 2},
        {"vic.next", 2, 3, {25}, 3},
        {"vic.next", 7, 8, {25}, 8},
        {"vic.next", 8, 8, {25, 1}, 0}, // the book is built at once
        // A replayed earlier level leads on to the one after it.
        {"vic.next", 3, 6, {25}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after level " + std::to_string(c.level));
        resetEngine();
        // resetEngine() leaves this list alone, so without the clear the levels built by earlier
        // cases would still be in it.
        mLevelsBuilt.clear();
        GameData::LimitLevel = c.limit;
        overLevel(c.level, &SceneFactory::sceneSuccess);
        tapNode(c.button);
        EXPECT_EQ(mHost.codes(), c.codes);
        // Checked before any further frame is stepped, so the overlay must already be gone from
        // the stack at the tap, not only when the fade ends.
        EXPECT_EQ(sceneCount(), 1u) << "popped and replaced in one go";
        settle();
        EXPECT_EQ(sceneCount(), 1u);
        if (c.levelAfter == 0) {
            EXPECT_TRUE(inBook());
            EXPECT_TRUE(mLevelsBuilt.empty());
        } else {
            EXPECT_NE(shownLevel(c.levelAfter), nullptr);
            // Comparing the whole list catches a level built twice as well as a wrong one.
            EXPECT_EQ(mLevelsBuilt, (std::vector<int>{c.levelAfter}));
            EXPECT_NE(shownScene(), mLevel) << "a fresh level, not the old one";
        }
        EXPECT_EQ(countAudio("playEffect", "sound/buttonSound.wav"), 1);
    }
}

TEST_F(OverlaysTest, MenuWaitsForTheHostsOwnAnswer) {
    struct Case {
        const char* button;
        engine::Scene* (*make)();
        int code;
        int wrong;
    };
    // The wrong number is a code another board's menu button uses. The success board sends 24 and
    // must ignore 27, the fail board the other way round, so a board that accepted any menu answer
    // would fail.
    const Case cases[] = {
        {"vic.menu", &SceneFactory::sceneSuccess, 24, 27},
        {"fail.menu", &SceneFactory::sceneFail, 27, 24},
        {"pause.menu", &SceneFactory::scenePause, 20, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        resetEngine();
        overLevel(4, c.make);
        tapNode(c.button);
        EXPECT_EQ(mHost.codes(), Codes{c.code});

        // The answer that never comes, then one of the wrong number, then none at all.
        settle();
        answer(c.wrong);
        // The event normally carries a pointer to an int. A null one must be tolerated and must
        // not count as an answer.
        director()->getEventDispatcher()->dispatchCustomEvent("delayMessage", nullptr);
        settle();
        EXPECT_EQ(sceneCount(), 2u);
        ASSERT_NE(node(c.button), nullptr) << "the board is still there";

        answer(c.code);
        EXPECT_EQ(sceneCount(), 2u) << "the change waits for the next action update";
        // A second right answer arrives before the change has run. The codes below hold a single 1
        // and 10001 after the button's own, so the book is opened once and not twice.
        answer(c.code);
        settle();
        EXPECT_TRUE(inBook());
        EXPECT_EQ(mHost.codes(), (Codes{c.code, 1, 10001}));
        // The overlay's listener must go with it, or a later answer would reach a board that has
        // left.
        EXPECT_EQ(delayListeners(), 0u);
    }
}

TEST_F(OverlaysTest, FailReplayStartsTheLevelAgainAfterTheHostStayedSilent) {
    overLevel(5, &SceneFactory::sceneFail);
    // The menu request is left unanswered on purpose: a board waiting for the host must still
    // accept replay, and the pending request must not open the book later. Hence 27 then 26, and a
    // single level built.
    tapNode("fail.menu");
    settle();
    tapNode("fail.replay");
    settle();
    EXPECT_EQ(mHost.codes(), (Codes{27, 26}));
    EXPECT_NE(shownLevel(5), nullptr);
    EXPECT_EQ(mLevelsBuilt, (std::vector<int>{5}));
    EXPECT_EQ(sceneCount(), 1u);
}

TEST_F(OverlaysTest, PauseReplayStopsTheEffectsAndStartsAfresh) {
    overLevel(6, &SceneFactory::scenePause);
    tapNode("pause.replay");
    EXPECT_EQ(mHost.codes(), (Codes{21}));
    // Counted before settle(), so the effects must stop at the tap rather than after the fade.
    EXPECT_EQ(countAudio("stopAllEffects"), 1);
    settle();
    EXPECT_NE(shownLevel(6), nullptr);
    EXPECT_NE(shownScene(), mLevel);
}

TEST_F(OverlaysTest, ResumeSlidesTheBoardOutThenReturnsToTheSameLevel) {
    // With the sound on, resuming must restart both music and effects, which the counts at the end
    // rely on. It is set before the overlay is built.
    GameData::HaveSound = true;
    overLevel(3, &SceneFactory::scenePause);
    auto* board = node("pause.board");
    ASSERT_NE(board, nullptr);
    // The point is taken while the board is at rest, so the second tap lands on the same spot of
    // the screen even though the board has begun to move.
    const engine::Vec2 resume = engine::testing::worldCentre(node("pause.play"));
    mDriver.tap(resume);
    EXPECT_EQ(mHost.codes(), (Codes{19}));
    // Pressed again, or replay pressed, while the board leaves: the one
    // resume is all that happens.
    mDriver.tap(resume);
    mDriver.tap(engine::testing::worldCentre(node("pause.replay")));
    EXPECT_EQ(mHost.codes(), (Codes{19}));
    // These two steps bracket the slide out: after 50 frames the overlay is still on the stack,
    // after 10 more it has been popped.
    mDriver.step(50);
    EXPECT_EQ(sceneCount(), 2u);
    mDriver.step(10);
    EXPECT_EQ(sceneCount(), 1u);
    // Asks the director and not shownScene(), so a fade into a rebuilt level would fail here: the
    // very same scene has to be running again.
    EXPECT_EQ(director()->getRunningScene(), mLevel);
    EXPECT_EQ(mHost.codes(), (Codes{19}));
    EXPECT_EQ(countAudio("resumeBackgroundMusic"), 1);
    EXPECT_EQ(countAudio("resumeAllEffects"), 1);
    EXPECT_EQ(delayListeners(), 0u);
}

TEST_F(OverlaysTest, SoundSwitchOffKeepsTheLevelSilentAndOnRestartsTheMusic) {
    GameData::HaveSound = true;
    overLevel(2, &SceneFactory::scenePause);
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(node("pause.sound"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getPosition(), engine::Vec2(485, 46));
    // The toggle's direct parent is the menu holding it, and the menu is a child of the board, so
    // the switch moves with the slide.
    EXPECT_EQ(toggle->getParent()->getParent(), node("pause.board")) << "the switch rides on the board";
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getTag(), engine::INVALID_TAG);

    tapNode("pause.sound");
    EXPECT_EQ(mHost.codes(), (Codes{22}));
    EXPECT_FALSE(GameData::HaveSound);
    // The fallback is the opposite of the expected value, so a missing key cannot pass for a
    // stored one. The check after switching on does the same with false.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("haveSound", true));
    EXPECT_EQ(countAudio("stopBackgroundMusic"), 1);
    EXPECT_EQ(countAudio("stopAllEffects"), 1);
    EXPECT_EQ(countAudio("playEffect"), 0) << "the click is not heard once the sound is off";

    tapNode("pause.sound");
    EXPECT_TRUE(GameData::HaveSound);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("haveSound", false));
    EXPECT_EQ(countAudio("playBackgroundMusic", "sound/background.mp3"), 1);

    // Off, on and now off again. The recording is cleared after this tap, so the zero counts below
    // cover only the resume.
    tapNode("pause.sound");
    mDriver.clearRecordedAudio();
    tapNode("pause.play");
    mDriver.step(62);
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(countAudio("resumeBackgroundMusic"), 0);
    EXPECT_EQ(countAudio("resumeAllEffects"), 0);
    EXPECT_EQ(countAudio("playEffect"), 0);
}

TEST_F(OverlaysTest, PauseSwitchShowsOffWhenTheSoundIsOff) {
    // Set before the board is built, which is when the switch has to pick its picture; index 1 is
    // the off one. The static outlives the test, so it is put back at the end.
    GameData::HaveSound = false;
    overLevel(2, &SceneFactory::scenePause);
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(node("pause.sound"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    GameData::HaveSound = true;
}

TEST_F(OverlaysTest, FailBoardNamesEachCauseInBothLanguagesInWholeReadableLines) {
    std::vector<std::string> causes;
    AgentCreater::mLayout.forEach([&causes](const std::string& key, const std::string&) {
        // Keeps keys that begin with "lose" and drops their ".cn" partners, which are looked up
        // from the base key later. New causes in the layout are therefore covered without touching
        // the test.
        if (key.rfind("lose", 0) == 0 && key.find(".cn") == std::string::npos) {
            causes.push_back(key);
        }
    });
    // Without a lower bound, an empty list would let the loops below pass without checking a
    // thing.
    ASSERT_GE(causes.size(), 8u);
    const float room = AgentCreater::getLayoutValue("fail.cause.room");
    ASSERT_GT(room, 0.0f);
    for (const bool english : {true, false}) {
        for (const std::string& cause : causes) {
            SCOPED_TRACE(cause + (english ? " en" : " cn"));
            resetEngine();
            GameData::IsEnglish = english;
            // playLevelUnder() takes a maker without arguments, so the level and the overlay are
            // put up by hand here to pass the cause along.
            mDriver.runScene(makeLevel());
            SceneFactory::pushOverlay(SceneFactory::sceneFailBecause(cause));
            mDriver.step();
            // The node names do not change with the language, only the texts do: the node named
            // after the cause shows the ".cn" text when English is off.
            auto* line = dynamic_cast<engine::Label*>(mDriver.findNodeByName(cause, true));
            auto* under = dynamic_cast<engine::Label*>(mDriver.findNodeByName(cause + ".under", true));
            ASSERT_NE(line, nullptr);
            ASSERT_NE(under, nullptr);
            // The player's language first, the other under it.
            EXPECT_EQ(line->getString(), AgentCreater::getLayoutString(english ? cause : cause + ".cn"));
            EXPECT_EQ(under->getString(), AgentCreater::getLayoutString(english ? cause + ".cn" : cause));
            EXPECT_LT(under->getPositionY(), line->getPositionY());
            for (const engine::Label* each : {line, under}) {
                EXPECT_FALSE(each->getString().empty());
                // Whole between the girl and the cloud, and not shrunk past reading.
                EXPECT_LE(each->getContentSize().width * each->getScale(), room + 0.5f);
                // A text 1.25 times as wide as the room needs a scale of 0.8 to fit, so anything
                // longer has to be reworded in the layout rather than shrunk further.
                EXPECT_GE(each->getScale(), 0.8f);
            }
        }
    }
    GameData::IsEnglish = true;
}

TEST_F(OverlaysTest, FailBoardWithoutACauseShowsNoLine) {
    playLevelUnder(1, &SceneFactory::sceneFail);
    auto* board = mDriver.findNodeByName("fail.bkg", true);
    ASSERT_NE(board, nullptr);
    // Looks at the board's direct children, so a cause line would be caught whatever name it had.
    for (const engine::Node* child : board->getChildren()) {
        EXPECT_EQ(dynamic_cast<const engine::Label*>(child), nullptr);
    }
}

} // namespace
