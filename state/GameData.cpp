#include "state/GameData.h"
#include "state/KeyMap.h"

#include <algorithm>
#include <cstdint>

#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 8;

} // namespace

// The part common to all the level resets; each of them adds the tools of its own level.
void GameData::resetLevel() {
    LevelOver = false;
    GameSpeed = 1.0f;
}

void GameData::resetLevelOne() {
    resetLevel();
    mHaveFish = false;
    mHaveFishingRod = false;
    mHaveCabinetkey = false;
    mHaveBoxKey = false;
}

void GameData::resetLevelTwo() {
    resetLevel();
    mHaveCageKey = false;
}

void GameData::resetLevelThree() {
    resetLevel();
    mHaveDoorKey = false;
    mHaveBucket = false;
    mHaveOrange = false;
}

void GameData::resetLevelFour() {
    resetLevel();
    mHaveCheese = false;
    mHaveStool = false;
    mHavePumpkin = false;
    mHaveCandle = false;
    mHaveRadish = false;
    mHaveMouse = false;
}

void GameData::resetLevelFive() {
    resetLevel();
    mHaveGem = false;
    mHaveWand = false;
}

void GameData::resetLevelSix() {
    resetLevel();
    mHaveCake = false;
}

void GameData::resetLevelSeven() {
    resetLevel();
    // The cheese flag is shared with level four, so both resets clear it.
    mHaveCheese = false;
    mHaveWood = false;
    mHavePlate = false;
}

void GameData::resetLevelEight() {
    resetLevel();
    mHaveBomb = false;
    mHaveSword = false;
}

void GameData::unlockAfterWin(int level) {
    // With LimitLevel 3, winning level 3 stores 4, while replaying level 2 changes nothing. The
    // upper bound keeps LimitLevel from passing 8.
    if (level <= kLastLevel - 1 && level >= LimitLevel) {
        LimitLevel = level + 1;
        engine::UserDefault::getInstance()->setIntegerForKey("limitLevel", LimitLevel);
    }
}

void GameData::refreshFromStore() {
    using Type = engine::UserDefault::Type;
    // What a damaged store may keep: these three, each of its own type.
    engine::UserDefault::setKnownKeys({{"limitLevel", Type::INT},
                                       {"haveSound", Type::BOOL},
                                       {"time", Type::INT},
                                       {"haveEffects", Type::BOOL},
                                       {"haveMusic", Type::BOOL},
                                       {"captions", Type::BOOL},
                                       {"reducedMotion", Type::BOOL},
                                       {"effectsQuiet", Type::BOOL},
                                       {"musicQuiet", Type::BOOL},
                                       {"keyLeft", Type::INT},
                                       {"keyRight", Type::INT},
                                       {"keyPause", Type::INT},
                                       {"keySound", Type::INT},
                                       {"keyPress", Type::INT}});
    // A second game on the same folder may unlock a level too: the higher one stays.
    engine::UserDefault::setGrowingKeys({"limitLevel"});
    auto* store = engine::UserDefault::getInstance();
    // Whatever another game on the same folder saved since is read as well.
    store->reload();
    const int stored = store->getIntegerForKey("limitLevel", kFirstLevel);
    // A hand-edited or foreign save must not open levels that do not exist.
    LimitLevel = std::clamp(stored, kFirstLevel, kLastLevel);
    if (LimitLevel != stored) {
        engine::log("stored limitLevel %d out of range, using %d", stored, LimitLevel);
    }
    // An older game knows only "haveSound": its off silences both, whatever
    // the two switches of a newer game said, and its on after both were off
    // brings both back, so the one switch always means what it shows.
    const bool sound = store->getBoolForKey("haveSound", true);
    HaveEffects = sound && store->getBoolForKey("haveEffects", true);
    HaveMusic = sound && store->getBoolForKey("haveMusic", true);
    if (sound && !HaveEffects && !HaveMusic) {
        HaveEffects = true;
        HaveMusic = true;
    }
    HaveSound = HaveEffects || HaveMusic;
    EffectsQuiet = store->getBoolForKey("effectsQuiet", false);
    MusicQuiet = store->getBoolForKey("musicQuiet", false);
    applyVolumes();
    ShowCaptions = store->getBoolForKey("captions", true);
    ReducedMotion = ForceReducedMotion || store->getBoolForKey("reducedMotion", false);
    Time = store->getIntegerForKey("time", 0);
    KeyMap::load();
    IsEnglish = engine::Device::getLanguage() != engine::LanguageType::CHINESE;
}

void GameData::storeHaveSound(bool on) {
    HaveEffects = on;
    HaveMusic = on;
    storeSoundSwitch();
}

// The three sound keys go out in one save: a game killed in between must
// not wake up with the music on and the effects off when the player turned
// both.
void GameData::storeSoundSwitch() {
    HaveSound = HaveEffects || HaveMusic;
    engine::UserDefault::getInstance()->setBoolsForKeys(
        {{"haveEffects", HaveEffects}, {"haveMusic", HaveMusic}, {"haveSound", HaveSound}});
}

void GameData::storeHaveEffects(bool on) {
    HaveEffects = on;
    storeSoundSwitch();
}

void GameData::storeHaveMusic(bool on) {
    HaveMusic = on;
    storeSoundSwitch();
}

void GameData::storeEffects(bool on, bool quiet) {
    HaveEffects = on;
    EffectsQuiet = quiet;
    HaveSound = HaveEffects || HaveMusic;
    engine::UserDefault::getInstance()->setBoolsForKeys({{"haveEffects", HaveEffects},
                                                         {"haveMusic", HaveMusic},
                                                         {"haveSound", HaveSound},
                                                         {"effectsQuiet", EffectsQuiet}});
    applyVolumes();
}

void GameData::storeMusic(bool on, bool quiet) {
    HaveMusic = on;
    MusicQuiet = quiet;
    HaveSound = HaveEffects || HaveMusic;
    engine::UserDefault::getInstance()->setBoolsForKeys({{"haveEffects", HaveEffects},
                                                         {"haveMusic", HaveMusic},
                                                         {"haveSound", HaveSound},
                                                         {"musicQuiet", MusicQuiet}});
    applyVolumes();
}

void GameData::applyVolumes() {
    auto* audio = engine::AudioEngine::getInstance();
    audio->setEffectsVolume(effectsVolume());
    audio->setBackgroundMusicVolume(musicVolume());
}

void GameData::storeCaptions(bool on) {
    ShowCaptions = on;
    engine::UserDefault::getInstance()->setBoolForKey("captions", on);
}

void GameData::storeReducedMotion(bool on) {
    ReducedMotion = on;
    engine::UserDefault::getInstance()->setBoolForKey("reducedMotion", on);
}

void GameData::storeTime(int now) {
    Time = now;
    engine::UserDefault::getInstance()->setIntegerForKey("time", now);
}

int GameData::getTimeNow() {
    // Calendar seconds since 2015-01-01 00:00 local time, leap days counted:
    // with every year taken as 365 days, 31 December of a leap year read as
    // the 1 January after it and the cool-down ran a day too long.
    constexpr std::int64_t kSince2015 = 1420070400;
    const std::int64_t seconds = engine::Device::getLocalSeconds() - kSince2015;
    // Kept as an int; the guide compares stamps modulo 2^32, so wrapping past
    // 2083 is harmless where clamping would freeze the cool-down.
    return static_cast<int>(static_cast<std::uint32_t>(seconds));
}
