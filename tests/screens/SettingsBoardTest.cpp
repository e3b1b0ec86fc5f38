#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/MenuItem.h"
#include "engine/events/KeyCode.h"
#include "engine/services/UserDefault.h"
#include "screens/SceneFactory.h"
#include "screens/SettingsBoard.h"
#include "state/GameData.h"
#include "state/KeyMap.h"
#include "tests/screens/LevelStandIn.h"

namespace {

using Codes = std::vector<int>;
using Row = SettingsBoard::Row;

class SettingsBoardTest : public testsupport::LevelStandInTest {
protected:
    void SetUp() override {
        LevelStandInTest::SetUp();
        // A fresh store: every switch at its default.
        GameData::refreshFromStore();
    }
    void TearDown() override {
        // The statics outlive the test; the next one in this process starts as on a fresh install.
        GameData::HaveEffects = GameData::HaveMusic = GameData::HaveSound = true;
        GameData::ShowCaptions = true;
        GameData::ReducedMotion = false;
        GameData::EffectsQuiet = GameData::MusicQuiet = false;
        LevelStandInTest::TearDown();
    }
    void showStart() {
        mDriver.runScene(SceneFactory::sceneGameStart());
        mDriver.step(2);
        mHost.clear();
        mDriver.clearRecordedAudio();
    }
    std::string rowText(const std::string& row) const {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(node("settings." + row));
        auto* label = item != nullptr ? dynamic_cast<engine::Label*>(item->getNormalImage()) : nullptr;
        return label != nullptr ? label->getString() : "";
    }
    bool stored(const char* key, bool otherwise) {
        return engine::UserDefault::getInstance()->getBoolForKey(key, otherwise);
    }
};

// Opening, flipping every row and closing send nothing to the host, and
// what the rows say is kept in the store.
TEST_F(SettingsBoardTest, FromTheStartScreenEveryRowFlipsItsStoredSettingSilently) {
    showStart();
    ASSERT_NE(node("start.settings"), nullptr);
    tapNode("start.settings");
    ASSERT_NE(node("settings.board"), nullptr);
    EXPECT_NE(node("settings.keys.en"), nullptr);

    struct Case {
        const char* row;
        const char* key;
        bool (*now)();
        const char* shownAfter;
    };
    const Case cases[] = {
        {"effects", "haveEffects", [] { return GameData::effectsOn(); }, "Sound effects: off"},
        {"music", "haveMusic", [] { return GameData::musicOn(); }, "Music: off"},
        {"captions", "captions", [] { return GameData::ShowCaptions; }, "Captions: off"},
        {"motion", "reducedMotion", [] { return GameData::ReducedMotion; }, "Reduced motion: on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const bool before = c.now();
        tapNode(std::string("settings.") + c.row);
        EXPECT_EQ(c.now(), !before);
        EXPECT_EQ(stored(c.key, before), !before);
        EXPECT_EQ(rowText(c.row), c.shownAfter);
    }
    EXPECT_EQ(countAudio("stopBackgroundMusic"), 1);
    // Effects and music both off: the old switch, under the board, shows off.
    EXPECT_FALSE(GameData::HaveSound);
    EXPECT_FALSE(stored("haveSound", true));

    tapNode("start.play");
    EXPECT_TRUE(mHost.codes().empty()) << "the board keeps the play button from being pressed";
    tapNode("settings.close");
    mDriver.step(2);
    EXPECT_EQ(node("settings.board"), nullptr);
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(node("start.sound"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_TRUE(mHost.codes().empty());
}

// A key row waits for a key once tapped and shows the one given; a fixed
// key leaves it waiting, a second tap stops the wait, and a key another
// row had shows on both rows once they change places. None of it reaches
// the host. The line under the rows lists the keys on two lines.
TEST_F(SettingsBoardTest, AKeyRowWaitsForItsKeyAndShowsTheOneGiven) {
    showStart();
    tapNode("start.settings");
    auto* board = dynamic_cast<SettingsBoard*>(node("settings"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(rowText("key.left"), "Walk left: Left");
    EXPECT_EQ(rowText("key.pause"), "Pause / back: Esc");

    tapNode("settings.key.left");
    EXPECT_EQ(rowText("key.left"), "Walk left: press a key…");
    board->takeKey(engine::keycode::kTab);
    EXPECT_TRUE(board->isWaitingForKey());
    board->takeKey(engine::keycode::kRight);
    EXPECT_FALSE(board->isWaitingForKey());
    EXPECT_EQ(rowText("key.left"), "Walk left: Right");
    EXPECT_EQ(rowText("key.right"), "Walk right: Left");

    tapNode("settings.key.sound");
    tapNode("settings.key.sound");
    EXPECT_FALSE(board->isWaitingForKey());
    EXPECT_EQ(rowText("key.sound"), "Sound on/off: M");
    // While one row waits a tap on another moves the wait there.
    tapNode("settings.key.sound");
    tapNode("settings.key.press");
    EXPECT_EQ(rowText("key.sound"), "Sound on/off: M");
    board->takeKey('p');
    EXPECT_EQ(rowText("key.press"), "Press: P");
    EXPECT_EQ(KeyMap::code(KeyMap::Action::kPress), 'p');

    auto* keys = dynamic_cast<engine::Label*>(node("settings.keys.en"));
    ASSERT_NE(keys, nullptr);
    EXPECT_NE(keys->getString().find("full screen\nController"), std::string::npos) << keys->getString();
    EXPECT_TRUE(mHost.codes().empty());
}

// Effects and music each go loud, off, quiet and loud again; the audio
// engine gets the volume at once, the store keeps it across a restart.
TEST_F(SettingsBoardTest, EffectsAndMusicStepThroughLoudOffQuiet) {
    showStart();
    tapNode("start.settings");
    const auto lastVolume = [this](const char* op) {
        float v = -1;
        for (const auto& call : mDriver.recordedAudio()) {
            if (call.op == op) {
                v = call.value;
            }
        }
        return v;
    };
    struct Step {
        const char* effectsText;
        bool on, quiet;
        float volume;
    };
    const Step steps[] = {
        {"Sound effects: off", false, false, GameData::kLoudVolume},
        {"Sound effects: quiet", true, true, GameData::kQuietVolume},
        {"Sound effects: loud", true, false, GameData::kLoudVolume},
        {"Sound effects: off", false, false, GameData::kLoudVolume},
        {"Sound effects: quiet", true, true, GameData::kQuietVolume},
    };
    EXPECT_EQ(rowText("effects"), "Sound effects: loud");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.effectsText);
        tapNode("settings.effects");
        EXPECT_EQ(rowText("effects"), step.effectsText);
        EXPECT_EQ(GameData::effectsOn(), step.on);
        EXPECT_EQ(stored("effectsQuiet", !step.quiet), step.quiet);
        EXPECT_FLOAT_EQ(lastVolume("setEffectsVolume"), step.volume);
        EXPECT_TRUE(GameData::musicOn()) << "music is its own";
    }
    // Music from off to quiet starts it, quiet to loud does not start it again.
    tapNode("settings.music");
    EXPECT_EQ(countAudio("stopBackgroundMusic"), 1);
    mDriver.clearRecordedAudio();
    tapNode("settings.music");
    EXPECT_EQ(rowText("music"), "Music: quiet");
    EXPECT_FLOAT_EQ(lastVolume("setBackgroundMusicVolume"), GameData::kQuietVolume);
    tapNode("settings.music");
    EXPECT_EQ(rowText("music"), "Music: loud");
    EXPECT_EQ(countAudio("playBackgroundMusic"), 1);

    engine::UserDefault::getInstance()->reload();
    GameData::EffectsQuiet = false;
    GameData::refreshFromStore();
    EXPECT_TRUE(GameData::EffectsQuiet);
    EXPECT_FALSE(GameData::MusicQuiet);
    EXPECT_FLOAT_EQ(lastVolume("setEffectsVolume"), GameData::kQuietVolume);
    EXPECT_TRUE(mHost.codes().empty());
}

TEST_F(SettingsBoardTest, FromThePauseBoardItSendsNothingAndMusicOffStaysOffOnResume) {
    playLevelUnder(2, &SceneFactory::scenePause);
    mDriver.step(62);
    mHost.clear();
    mDriver.clearRecordedAudio();
    tapNode("pause.settings");
    ASSERT_NE(node("settings.board"), nullptr);
    tapNode("settings.music");
    tapNode("pause.play");
    EXPECT_EQ(sceneCount(), 2u) << "resume is under the board";
    tapNode("settings.close");
    mDriver.step(2);
    EXPECT_TRUE(mHost.codes().empty());
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(node("pause.sound"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u) << "effects are still on";

    mDriver.clearRecordedAudio();
    tapNode("pause.play");
    mDriver.step(62);
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(countAudio("resumeBackgroundMusic"), 0);
    EXPECT_EQ(countAudio("resumeAllEffects"), 1);
}

TEST_F(SettingsBoardTest, TheOneSoundSwitchTurnsEffectsAndMusicTogether) {
    GameData::storeHaveMusic(false);
    showStart();
    tapNode("start.sound");
    EXPECT_FALSE(GameData::effectsOn());
    EXPECT_FALSE(GameData::musicOn());
    tapNode("start.sound");
    EXPECT_TRUE(GameData::effectsOn());
    EXPECT_TRUE(GameData::musicOn());
    EXPECT_TRUE(stored("haveMusic", false));
}

} // namespace
