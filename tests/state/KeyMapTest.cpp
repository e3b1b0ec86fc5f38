#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/events/KeyCode.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/HeadlessDriver.h"
#include "state/GameData.h"
#include "state/KeyMap.h"

namespace {

namespace kc = engine::keycode;
using A = KeyMap::Action;
using engine::Key;

// Every test runs on a fresh, empty store, read as the start screen reads it.
class KeyMapTest : public testing::Test {
protected:
    void SetUp() override { GameData::refreshFromStore(); }
    void TearDown() override {
        // The choice is static: the next test in this process starts with the defaults.
        writeStore("");
        GameData::refreshFromStore();
    }
    static void writeStore(const std::string& lines) {
        std::ofstream out(engine::UserDefault::getFilePath(), std::ios::binary | std::ios::trunc);
        out << "velorine-store 1\n" << lines << "end\n";
    }
    static void restart() {
        engine::UserDefault::getInstance()->reload();
        GameData::refreshFromStore();
    }
    engine::testing::HeadlessDriver mDriver;
};

TEST_F(KeyMapTest, AFreshGameHasTheDesktopsKeys) {
    const std::pair<int, Key> cases[] = {
        {kc::kLeft, Key::LEFT},   {kc::kRight, Key::RIGHT}, {kc::kEscape, Key::ESCAPE},   {'m', Key::M},
        {kc::kEnter, Key::ENTER}, {kc::kTab, Key::TAB},     {kc::kBackTab, Key::BACKTAB}, {kc::kUp, Key::UP},
        {kc::kDown, Key::DOWN},   {kc::kSpace, Key::SPACE}, {kc::kF11, Key::F11},         {'a', Key::NONE},
    };
    for (const auto& [code, meaning] : cases) {
        EXPECT_EQ(KeyMap::meaning(code), meaning) << kc::name(code);
    }
}

// A chosen key takes the meaning and the old key loses it; the choice is
// kept across a restart.
TEST_F(KeyMapTest, AChosenKeySurvivesARestartAndTheOldKeyIsFree) {
    ASSERT_TRUE(KeyMap::choose(A::kLeft, 'a'));
    ASSERT_TRUE(KeyMap::choose(A::kPress, 'p'));
    restart();
    EXPECT_EQ(KeyMap::code(A::kLeft), 'a');
    EXPECT_EQ(KeyMap::meaning('a'), Key::LEFT);
    EXPECT_EQ(KeyMap::meaning(kc::kLeft), Key::NONE);
    EXPECT_EQ(KeyMap::meaning('p'), Key::ENTER);
    EXPECT_EQ(KeyMap::meaning(kc::kEnter), Key::NONE);
    EXPECT_EQ(KeyMap::meaning(kc::kSpace), Key::SPACE) << "Space presses whatever is chosen";
    EXPECT_EQ(KeyMap::code(A::kRight), kc::kRight);
}

// A key another action has changes places with the one given up, in the store too.
TEST_F(KeyMapTest, TakingAnotherActionsKeyChangesPlaces) {
    ASSERT_TRUE(KeyMap::choose(A::kSound, kc::kEscape));
    EXPECT_EQ(KeyMap::meaning(kc::kEscape), Key::M);
    EXPECT_EQ(KeyMap::meaning('m'), Key::ESCAPE);
    restart();
    EXPECT_EQ(KeyMap::code(A::kSound), kc::kEscape);
    EXPECT_EQ(KeyMap::code(A::kPause), 'm');
    // Choosing the key it has already changes nothing.
    ASSERT_TRUE(KeyMap::choose(A::kSound, kc::kEscape));
    EXPECT_EQ(KeyMap::code(A::kPause), 'm');
}

// The focus keys, Space and F11 stay as they are, so the board can always
// be reached and left; codes the game cannot read are refused too.
TEST_F(KeyMapTest, FixedAndUnknownKeysCannotBeChosen) {
    for (int code : {kc::kTab, kc::kBackTab, kc::kUp, kc::kDown, kc::kSpace, kc::kF11, kc::kNone, 999,
                     int{'A'}, int{'-'}}) {
        EXPECT_FALSE(KeyMap::choose(A::kLeft, code)) << code;
    }
    EXPECT_EQ(KeyMap::code(A::kLeft), kc::kLeft);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("keyLeft", -1), -1) << "nothing stored";
}

// A store edited by hand or damaged must not leave one key meaning two
// things or an action with no key.
TEST_F(KeyMapTest, AStoreWhoseKeysClashReadsTheDefaults) {
    const char* cases[] = {
        "keyLeft=int:258\n",                 // left on the right arrow, right not yet moved
        "keyLeft=int:97\nkeyRight=int:97\n", // both on A
        "keyPress=int:9\n",                  // Tab, which is fixed
        "keyPause=int:12345\n",              // no key at all
    };
    for (const char* lines : cases) {
        SCOPED_TRACE(lines);
        writeStore(lines);
        GameData::refreshFromStore();
        for (int i = 0; i < KeyMap::kActions; ++i) {
            EXPECT_EQ(KeyMap::code(static_cast<A>(i)), KeyMap::defaultCode(static_cast<A>(i)));
        }
    }
    writeStore("keyLeft=int:97\nkeyRight=int:100\n");
    GameData::refreshFromStore();
    EXPECT_EQ(KeyMap::code(A::kLeft), 'a');
    EXPECT_EQ(KeyMap::code(A::kRight), 'd');
}

} // namespace
