/*
 * Checks the game's static state and how it is kept: the tool flags and level resets, the stored
 * progress and settings, and the time stamp. GameData is all statics, so values leak from one test
 * to the next in the same process; tests therefore set what they depend on first, often to
 * something other than the expected result. The store tests hold a HeadlessDriver for an empty
 * store, and imitate a restart by reloading the store, spoiling the statics and calling
 * refreshFromStore(). The clock and language are overridden through Device and must be handed back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Device.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/HeadlessDriver.h"
#include "state/GameData.h"

namespace {

// Ties a name to a getter and setter pair, so that loops can cover the flags and the reset table
// can refer to them by name.
struct Flag {
    std::string name;
    bool (*get)();
    void (*set)(bool);
};

// Returns a reference to one static list, so a flag has the same address in every loop.
// FlagsAreIndependent compares those addresses; returning a copy would break it.
const std::vector<Flag>& allFlags() {
    static const std::vector<Flag> flags{
        {"BoxKey", GameData::getHaveBoxKey, GameData::setHaveBoxKey},
        {"CabinetKey", GameData::getHaveCabinetKey, GameData::setHaveCabinetKey},
        {"FishingRod", GameData::getHaveFishingRod, GameData::setHaveFishingRod},
        {"Fish", GameData::getHaveFish, GameData::setHaveFish},
        {"CageKey", GameData::getHaveCageKey, GameData::setHaveCageKey},
        {"DoorKey", GameData::getHaveDoorKey, GameData::setHaveDoorKey},
        {"Bucket", GameData::getHaveBucket, GameData::setHaveBucket},
        {"Orange", GameData::getHaveOrange, GameData::setHaveOrange},
        {"Cheese", GameData::getHaveCheese, GameData::setHaveCheese},
        {"Stool", GameData::getHaveStool, GameData::setHaveStool},
        {"Pumpkin", GameData::getHavePumpkin, GameData::setHavePumpkin},
        {"Candle", GameData::getHaveCandle, GameData::setHaveCandle},
        {"Radish", GameData::getHaveRadish, GameData::setHaveRadish},
        {"Mouse", GameData::getHaveMouse, GameData::setHaveMouse},
        {"Gem", GameData::getHaveGem, GameData::setHaveGem},
        {"Wand", GameData::getHaveWand, GameData::setHaveWand},
        {"Cake", GameData::getHaveCake, GameData::setHaveCake},
        {"Plate", GameData::getHavePlate, GameData::setHavePlate},
        {"Wood", GameData::getHaveWood, GameData::setHaveWood},
        {"Bomb", GameData::getHaveBomb, GameData::setHaveBomb},
        {"Sword", GameData::getHaveSword, GameData::setHaveSword},
    };
    return flags;
}

// Must stay the first test: later ones change the statics.
TEST(GameData, LoadTimeValues) {
    EXPECT_EQ(GameData::getLevelNum(), 1);
    // This is the value before anything is read from a store; refreshFromStore() on an empty store
    // brings it down to 1.
    EXPECT_EQ(GameData::LimitLevel, 8);
    EXPECT_TRUE(GameData::HaveSound);
    EXPECT_TRUE(GameData::IsEnglish);
    EXPECT_EQ(GameData::GameSpeed, 1.0f);
    EXPECT_FALSE(GameData::LevelOver);
    EXPECT_EQ(GameData::Time, 0);
    // A new flag has to be added to the list as well as to this count, otherwise the loops would
    // silently miss it or this check fail.
    ASSERT_EQ(allFlags().size(), 21u);
    for (const Flag& flag : allFlags()) {
        EXPECT_FALSE(flag.get()) << flag.name;
    }
}

// Tries each flag against the whole list, 21 times 21 reads, so a getter or setter wired to a
// neighbour's variable shows up with both names in the message.
TEST(GameData, FlagsAreIndependent) {
    for (const Flag& flag : allFlags()) {
        for (const Flag& other : allFlags()) {
            other.set(false);
        }
        flag.set(true);
        for (const Flag& other : allFlags()) {
            EXPECT_EQ(other.get(), &other == &flag) << "setting " << flag.name << " reads " << other.name;
        }
    }
}

// The names in cleared must be spelt as in allFlags(). A misspelt one makes the test expect the
// real flag to stay set, and the case fails.
struct ResetCase {
    const char* level;
    void (*reset)();
    std::set<std::string> cleared;
};

class Resets : public testing::TestWithParam<ResetCase> {};

TEST_P(Resets, ClearOnlyTheirLevelsTools) {
    const ResetCase& c = GetParam();
    // Everything starts set, so a flag that is false afterwards was cleared by the reset. For
    // level five, Gem and Wand must be false and the other 19 still true.
    for (const Flag& flag : allFlags()) {
        flag.set(true);
    }
    GameData::LevelOver = true;
    // Any value but 1 would do: it has to differ from the normal speed for the reset to be
    // visible.
    GameData::GameSpeed = 4.0f;
    c.reset();
    EXPECT_FALSE(GameData::LevelOver);
    EXPECT_EQ(GameData::GameSpeed, 1.0f);
    for (const Flag& flag : allFlags()) {
        EXPECT_EQ(flag.get(), c.cleared.count(flag.name) == 0) << flag.name;
    }
}

// The last argument names each case after its level, which gives names such as
// GameData/Resets.ClearOnlyTheirLevelsTools/Five. Cheese belongs to both level four and level
// seven, so both resets clear it.
INSTANTIATE_TEST_SUITE_P(
    GameData, Resets,
    testing::Values(ResetCase{"One", GameData::resetLevelOne, {"Fish", "FishingRod", "CabinetKey", "BoxKey"}},
                    ResetCase{"Two", GameData::resetLevelTwo, {"CageKey"}},
                    ResetCase{"Three", GameData::resetLevelThree, {"DoorKey", "Bucket", "Orange"}},
                    ResetCase{"Four",
                              GameData::resetLevelFour,
                              {"Cheese", "Stool", "Pumpkin", "Candle", "Radish", "Mouse"}},
                    ResetCase{"Five", GameData::resetLevelFive, {"Gem", "Wand"}},
                    ResetCase{"Six", GameData::resetLevelSix, {"Cake"}},
                    ResetCase{"Seven", GameData::resetLevelSeven, {"Cheese", "Wood", "Plate"}},
                    ResetCase{"Eight", GameData::resetLevelEight, {"Bomb", "Sword"}}),
    [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.level); });

// Every test below runs on a fresh, empty store.
class GameStore : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the driver, and the empty store
    // that comes with it, is new each time too.
    engine::testing::HeadlessDriver mDriver;

    static int stored(const char* key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, -1);
    }
};

TEST_F(GameStore, FreshInstallReadsDefaults) {
    // These three are set to values that are not the defaults, so the checks below pass only if
    // refreshFromStore() writes them even when the store has no such keys.
    GameData::LimitLevel = 8;
    GameData::HaveSound = false;
    GameData::Time = 99;
    GameData::refreshFromStore();
    EXPECT_EQ(GameData::LimitLevel, 1);
    EXPECT_TRUE(GameData::HaveSound);
    EXPECT_EQ(GameData::Time, 0);
}

TEST_F(GameStore, StoredValuesSurviveARestart) {
    GameData::LimitLevel = 3;
    // Winning level 3 while 3 is the limit opens level 4, which is the value expected back after
    // the restart.
    GameData::unlockAfterWin(3);
    GameData::storeHaveSound(false);
    GameData::storeTime(123456);
    EXPECT_FALSE(GameData::HaveSound);
    EXPECT_EQ(GameData::Time, 123456);

    engine::UserDefault::getInstance()->reload();
    // The statics are spoiled after the reload, so the values checked below can only have come
    // from the store.
    GameData::LimitLevel = 8;
    GameData::HaveSound = true;
    GameData::Time = 0;
    GameData::refreshFromStore();
    EXPECT_EQ(GameData::LimitLevel, 4);
    EXPECT_FALSE(GameData::HaveSound);
    EXPECT_EQ(GameData::Time, 123456);
}

TEST_F(GameStore, SettingsSurviveARestart) {
    // Earlier tests may have left switches changed; reading the empty store first puts them at
    // their defaults.
    GameData::refreshFromStore();
    EXPECT_TRUE(GameData::effectsOn());
    EXPECT_TRUE(GameData::musicOn());
    EXPECT_TRUE(GameData::ShowCaptions);
    EXPECT_FALSE(GameData::ReducedMotion);
    GameData::storeHaveMusic(false);
    GameData::storeCaptions(false);
    GameData::storeReducedMotion(true);

    engine::UserDefault::getInstance()->reload();
    GameData::HaveMusic = true;
    GameData::ShowCaptions = true;
    GameData::ReducedMotion = false;
    GameData::refreshFromStore();
    EXPECT_TRUE(GameData::effectsOn());
    EXPECT_FALSE(GameData::musicOn());
    EXPECT_TRUE(GameData::HaveSound) << "the one switch shows on while the effects play";
    EXPECT_FALSE(GameData::ShowCaptions);
    EXPECT_TRUE(GameData::ReducedMotion);
    GameData::storeReducedMotion(false);
}

// What the one switch of an older game left in the store against what a
// newer one kept, and the effects and music read from both.
TEST_F(GameStore, AnOlderGamesSoundSwitchIsHonoured) {
    struct Case {
        const char* lines;
        bool effectsOn, musicOn;
    };
    // The expected results follow one rule: haveSound should be on when effects or music are on,
    // with a missing key counting as on. Where the three agree, the separate switches count, as
    // with effects off and music absent. Where they disagree, the one switch was changed on its
    // own and decides for both: false against two trues gives silence.
    const Case cases[] = {
        {"", true, true},                                                      // fresh install
        {"haveSound=bool:false\n", false, false},                              // an older game's, off
        {"haveSound=bool:true\n", true, true},                                 // ... on
        {"haveSound=bool:true\nhaveEffects=bool:false\n", false, true},        // a newer game's
        {"haveSound=bool:false\nhaveEffects=bool:true\nhaveMusic=bool:true\n", // muted by an older game since
         false, false},
        {"haveSound=bool:true\nhaveEffects=bool:false\nhaveMusic=bool:false\n", // ... and turned on since
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        {
            // The inner braces close the stream, and so flush the file, before it is read.
            // Truncating drops the previous case's lines, and binary mode keeps the line ends as
            // written.
            std::ofstream out(engine::UserDefault::getFilePath(), std::ios::binary | std::ios::trunc);
            out << "velorine-store 1\n" << c.lines << "end\n";
        }
        GameData::refreshFromStore();
        EXPECT_EQ(GameData::effectsOn(), c.effectsOn);
        EXPECT_EQ(GameData::musicOn(), c.musicOn);
        // The one switch is derived from the other two: it shows on as long as either is on.
        EXPECT_EQ(GameData::HaveSound, c.effectsOn || c.musicOn);
    }
}

TEST_F(GameStore, StoredLevelOutsideTheBookIsClamped) {
    // Levels run from 1 to 8: 0 and -5 come back as 1, 42 comes back as 8, and 8 itself is left as
    // it is.
    for (const auto& [inStore, expected] :
         std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {42, 8}, {8, 8}}) {
        engine::UserDefault::getInstance()->setIntegerForKey("limitLevel", inStore);
        GameData::refreshFromStore();
        EXPECT_EQ(GameData::LimitLevel, expected) << inStore;
    }
}

TEST_F(GameStore, LanguageDecidesEnglish) {
    // Only Chinese turns English off here; a language the game has no texts for falls back to
    // English.
    for (const auto& [language, english] :
         std::vector<std::pair<engine::LanguageType, bool>>{{engine::LanguageType::CHINESE, false},
                                                            {engine::LanguageType::ENGLISH, true},
                                                            {engine::LanguageType::OTHER, true}}) {
        engine::Device::setLanguageOverride(language);
        GameData::refreshFromStore();
        EXPECT_EQ(GameData::IsEnglish, english);
    }
    // The override belongs to the device and not to the test, so it would otherwise carry over
    // into later tests.
    engine::Device::clearLanguageOverride();
}

// One win: the limit before, the level won, and the limit expected afterwards both in memory and
// in the store.
struct UnlockCase {
    int limit;
    int won;
    int limitAfter;
    int storedAfter; // -1: nothing written
};

class Unlock : public testing::TestWithParam<UnlockCase> {
protected:
    // The store must start empty, since a storedAfter of -1 is recognised by the key still being
    // absent.
    engine::testing::HeadlessDriver mDriver;
};

TEST_P(Unlock, RaisesOnlyTheFrontier) {
    const UnlockCase& c = GetParam();
    // Set directly on the static, which leaves the store untouched, so whatever is found there
    // later was written by unlockAfterWin().
    GameData::LimitLevel = c.limit;
    GameData::unlockAfterWin(c.won);
    EXPECT_EQ(GameData::LimitLevel, c.limitAfter);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("limitLevel", -1), c.storedAfter);
}

// The new limit is the larger of the old one and the level after the one won, capped at 8, and it
// is stored only when it changes. Winning 3 with limit 5 changes nothing; winning 7 with limit 3
// jumps to 8; winning 8 opens no ninth level.
INSTANTIATE_TEST_SUITE_P(GameData, Unlock,
                         testing::Values(UnlockCase{1, 1, 2, 2}, UnlockCase{5, 3, 5, -1},
                                         UnlockCase{5, 5, 6, 6}, UnlockCase{7, 7, 8, 8},
                                         UnlockCase{8, 8, 8, -1}, UnlockCase{8, 7, 8, -1},
                                         UnlockCase{3, 7, 8, 8}));

// The stamp is unsigned because the last case does not fit a signed 32-bit int.
struct ClockCase {
    std::int64_t localSeconds; // since 1970-01-01 00:00 local
    std::uint32_t stamp;
};

class TimeStamp : public testing::TestWithParam<ClockCase> {};

TEST_P(TimeStamp, CountsCalendarSecondsSince2015) {
    const ClockCase& c = GetParam();
    engine::Device::setClock([&c] { return c.localSeconds; });
    // The cast brings a wrapped stamp back: 2682374400 held in a 32-bit int reads as -1612592896,
    // and as unsigned it is the expected number again.
    EXPECT_EQ(static_cast<std::uint32_t>(GameData::getTimeNow()), c.stamp);
    engine::Device::resetClock();
}

// Each stamp equals localSeconds minus 1420070400, the first moment of 2015. In the second case 60
// days are January's 31 and February's 29, and 45296 is 12:34:56 in seconds.
INSTANTIATE_TEST_SUITE_P(GameData, TimeStamp,
                         testing::Values(ClockCase{1420070400, 0},
                                         // 2016-03-01 12:34:56: day 60 of a leap year.
                                         ClockCase{1456835696, 31536000u + 60u * 86400u + 45296u},
                                         // 2028-12-31 12:00, the last day of a leap year, and
                                         // the 1 January after it: a day apart, not the same day.
                                         ClockCase{1861876800, 441806400u}, ClockCase{1861963200, 441892800u},
                                         // 2100: past the int range, the stamp wraps rather than sticks.
                                         ClockCase{4102444800, 2682374400u}));

// Stamps taken apart measure the time between them, over a new year too.
TEST(GameData, StampsMeasureTheTimeBetweenThem) {
    struct Span {
        std::int64_t from, to; // local seconds since 1970
    };
    // The first span is 25 and a half hours, 91800 seconds, across a new year that follows a leap
    // year; the other two are exactly one day, 86400 seconds.
    for (const Span& s : {Span{1861830000, 1861921800},    // 2028-12-30 23:00 to 2029-01-01 00:30
                          Span{1483185600, 1483272000},    // 2016-12-31 12:00 to 2017-01-01 12:00
                          Span{1456704000, 1456790400}}) { // 2016-02-29 to 2016-03-01
        std::int64_t now = s.from;
        // The clock captures now by reference, so assigning to it below moves the time without
        // installing another clock.
        engine::Device::setClock([&now] { return now; });
        const auto before = static_cast<std::uint32_t>(GameData::getTimeNow());
        now = s.to;
        const auto after = static_cast<std::uint32_t>(GameData::getTimeNow());
        // Unsigned subtraction gives the right distance even if the stamp wraps between the two
        // readings.
        EXPECT_EQ(after - before, static_cast<std::uint32_t>(s.to - s.from)) << s.from;
    }
    // The last clock refers to a variable that ended with the loop, so it has to be replaced
    // before anything asks for the time again.
    engine::Device::resetClock();
}

} // namespace
