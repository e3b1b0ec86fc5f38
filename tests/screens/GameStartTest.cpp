/*
 * Drives the start screen from its first frame to the scene that follows it. Pressing play only
 * reports 11 to the host; the screen stays until a "delayMessage" event brings 11 back, then
 * changes scene on a later action update. The sound switch is tested along with its two copies,
 * the one in GameData and the one in UserDefault, which the screen reads again each time it is
 * built. Tests clear the recorded codes and audio before the step they measure, so the counts
 * cover that step alone.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <vector>

#include "bridge/HostBridge.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/UserDefault.h"
#include "screens/GameStart.h"
#include "screens/SceneFactory.h"
#include "state/GameData.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using Codes = std::vector<int>;

class GameStartTest : public testsupport::ScreenTest {
protected:
    // The assertion leaves only this helper, so a test whose screen did not appear still runs on
    // with the failure recorded.
    void showStart() {
        mDriver.runScene(SceneFactory::sceneGameStart());
        ASSERT_NE(shownLayer<GameStart>(), nullptr);
    }
    // Looked up anew on each call, because a rebuilt screen has a new switch. Null when there is
    // no such node or it is no toggle.
    engine::MenuItemToggle* soundSwitch() const {
        return dynamic_cast<engine::MenuItemToggle*>(node("start.sound"));
    }
    std::size_t delayListeners() const {
        return engine::Director::getInstance()->getEventDispatcher()->getCustomListenerCount("delayMessage");
    }
};

TEST_F(GameStartTest, FreshInstallReadsStoreDefaultsAndPlaysMusic) {
    // These differ from the defaults expected below, so the test passes only if building the
    // screen overwrites them.
    GameData::LimitLevel = 8;
    GameData::HaveSound = false;
    GameData::Time = 77;
    showStart();

    EXPECT_EQ(GameData::LimitLevel, 1);
    EXPECT_TRUE(GameData::HaveSound);
    EXPECT_EQ(GameData::Time, 0);
    // The whole list is compared, so an extra code or a changed order fails too.
    EXPECT_EQ(mHost.codes(), (Codes{0, 10000}));

    ASSERT_NE(soundSwitch(), nullptr);
    // Index 0 is the switch showing on, index 1 showing off.
    EXPECT_EQ(soundSwitch()->getSelectedIndex(), 0u);
    EXPECT_EQ(soundSwitch()->getPosition(), engine::Vec2(751, 88));
    EXPECT_NE(node("start.play"), nullptr);
    EXPECT_NE(node("start.bkg"), nullptr);
    EXPECT_EQ(countAudio("playBackgroundMusic", "sound/background.mp3"), 1);
    // One listener is what lets the host's answer reach the screen; a second would handle the same
    // answer twice.
    EXPECT_EQ(delayListeners(), 1u);
}

TEST_F(GameStartTest, TitleFollowsTheSystemLanguage) {
    struct Case {
        engine::LanguageType language;
        const char* shown;
        const char* hidden;
    };
    const Case cases[] = {
        {engine::LanguageType::ENGLISH, "start.title", "start.title.cn"},
        {engine::LanguageType::CHINESE, "start.title.cn", "start.title"},
        {engine::LanguageType::OTHER, "start.title", "start.title.cn"},
    };
    for (const auto& c : cases) {
        mDriver.reset();
        engine::Device::setLanguageOverride(c.language);
        showStart();
        EXPECT_NE(mDriver.findNodeByName(c.shown, false), nullptr) << c.shown;
        EXPECT_EQ(mDriver.findNodeByName(c.hidden, false), nullptr) << c.hidden;
        // Only CHINESE turns English off; OTHER falls back to the English title.
        EXPECT_EQ(GameData::IsEnglish, c.language != engine::LanguageType::CHINESE);
    }
}

TEST_F(GameStartTest, PlayWaitsForTheHostsAnswerThenFadesToTheBook) {
    showStart();
    mHost.clear();
    mDriver.clearRecordedAudio();

    tapNode("start.play");
    tapNode("start.play");
    // The first press does not lock the button: while no answer has come, each press is reported
    // and clicks again.
    EXPECT_EQ(mHost.codes(), (Codes{11, 11}));
    EXPECT_EQ(countAudio("playEffect", "sound/buttonSound.wav"), 2);

    // No answer, or a different one: the start screen stays and keeps working.
    delayMessage(24);
    delayMessage(12);
    settle();
    EXPECT_NE(shownLayer<GameStart>(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->getRunningScene()->isTransition());

    delayMessage(11);
    // The change waits for the next action update, not the dispatch.
    EXPECT_NE(shownLayer<GameStart>(), nullptr);
    // The action update falls within these frames. The fade is then running, so the running scene
    // is the transition itself.
    mDriver.step(2);
    EXPECT_TRUE(engine::Director::getInstance()->getRunningScene()->isTransition());
    // The listener went as the exit began.
    EXPECT_EQ(delayListeners(), 0u);

    settle();
    EXPECT_EQ(shownLayer<GameStart>(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->getRunningScene()->isTransition());
    // One scene left means the start screen was replaced, not kept underneath.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    // Once on the book, a late answer changes nothing.
    auto* book = shownScene();
    delayMessage(11);
    settle();
    EXPECT_EQ(shownScene(), book);
}

// A careless host answering play again and again before the fade begins
// still opens one book.
TEST_F(GameStartTest, RepeatedAnswersOpenOneBook) {
    showStart();
    tapNode("start.play");
    mHost.clear();
    // No frame is stepped between these answers, so all five arrive before the action update that
    // makes the change.
    for (int i = 0; i < 5; ++i) {
        delayMessage(11);
    }
    settle();
    EXPECT_EQ(std::count(mHost.codes().begin(), mHost.codes().end(), 1), 1);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
}

TEST_F(GameStartTest, HostAnsweringAtOnceStillChangesOnlyAfterTheDispatch) {
    // Set before the press, so the host replies by itself and the test sends no delayMessage of
    // its own.
    mHost.answer(11);
    showStart();
    tapNode("start.play");
    settle();
    EXPECT_EQ(shownLayer<GameStart>(), nullptr);
}

TEST_F(GameStartTest, SoundSwitchIsPersistedAcrossARebuiltStartScreen) {
    showStart();
    mHost.clear();
    mDriver.clearRecordedAudio();

    ASSERT_NE(soundSwitch(), nullptr);
    tapNode("start.sound");
    EXPECT_EQ(mHost.codes(), (Codes{12}));
    EXPECT_EQ(soundSwitch()->getSelectedIndex(), 1u);
    EXPECT_FALSE(GameData::HaveSound);
    // The fallback is the opposite of the expected value, so a key that was never written would
    // fail here. The check for true further down passes false for the same reason.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("haveSound", true));
    EXPECT_EQ(countAudio("stopBackgroundMusic"), 1);
    // The click is heard: the switch was still on when it was pressed.
    EXPECT_EQ(countAudio("playEffect", "sound/buttonSound.wav"), 1);

    // As after quitting and starting again: the switch shows off, no music.
    GameData::HaveSound = true;
    mDriver.clearRecordedAudio();
    showStart();
    EXPECT_FALSE(GameData::HaveSound);
    ASSERT_NE(soundSwitch(), nullptr);
    EXPECT_EQ(soundSwitch()->getSelectedIndex(), 1u);
    EXPECT_EQ(countAudio("playBackgroundMusic"), 0);

    // Off, the click is silent; on again, the music comes back.
    tapNode("start.sound");
    EXPECT_TRUE(GameData::HaveSound);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("haveSound", false));
    EXPECT_EQ(countAudio("playEffect"), 0);
    EXPECT_EQ(countAudio("playBackgroundMusic", "sound/background.mp3"), 1);
}

// The music started by the first screen is still playing; the record is cleared in between, so a
// start counted here could only come from the second.
TEST_F(GameStartTest, ReturningWhileMusicPlaysDoesNotRestartIt) {
    showStart();
    mDriver.clearRecordedAudio();
    mDriver.runScene(SceneFactory::sceneGameStart());
    EXPECT_EQ(countAudio("playBackgroundMusic"), 0);
}

TEST_F(GameStartTest, WithoutLayoutTheScreenStillWorksAndReports) {
    const mine::ConfigParser saved = AgentCreater::mLayout;
    AgentCreater::mLayout = mine::ConfigParser("");
    mDriver.runScene(SceneFactory::sceneGameStart());
    // The layout is static and shared, so it is put back as soon as the screen is built, before a
    // check can end the test early.
    AgentCreater::mLayout = saved;

    EXPECT_NE(shownLayer<GameStart>(), nullptr);
    EXPECT_EQ(mHost.codes(), (Codes{0, 10000}));
    // The switch is absent without a layout, yet the screen reports the same codes as usual.
    EXPECT_EQ(soundSwitch(), nullptr);
    // A message without a number is no answer.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("delayMessage", nullptr);
    settle();
    EXPECT_NE(shownLayer<GameStart>(), nullptr);
}

} // namespace
