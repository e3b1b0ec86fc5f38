#pragma once

// The whole game state, in statics: screens and levels read and write it directly.
class GameData {
public:
    GameData() {}

    static int getLevelNum() { return mLevelNum; }
    static void setLevelNum(int level) { mLevelNum = level; }

    // Each level layer calls its own reset when it is destroyed, so every play
    // starts with its tools not carried, normal speed and the level not over.
    static void resetLevelOne();
    static void resetLevelTwo();
    static void resetLevelThree();
    static void resetLevelFour();
    static void resetLevelFive();
    static void resetLevelSix();
    static void resetLevelSeven();
    static void resetLevelEight();

    // At a win: unlocks the level after `level` when it is the frontier, and
    // stores it under "limitLevel". Level 8 unlocks nothing.
    static void unlockAfterWin(int level);

    // Replaces LimitLevel, HaveSound and Time from the store and IsEnglish from
    // the system language; the start screen does this every time it is built.
    static void refreshFromStore();

    // The one sound switch of the start screen and the pause board: turns
    // effects and music both, each kept with its stored copy.
    static void storeHaveSound(bool on);
    // The settings board's own switches, each with its stored copy
    // ("haveEffects", "haveMusic", "captions", "reducedMotion").
    static void storeHaveEffects(bool on);
    static void storeHaveMusic(bool on);
    // A quiet setting for effects or music: turns them on, quiet or loud,
    // in one save with the switches.
    static void storeEffects(bool on, bool quiet);
    static void storeMusic(bool on, bool quiet);
    // The volumes of the quiet and loud settings, and those set now; the
    // audio engine is told by applyVolumes.
    static constexpr float kLoudVolume = 0.5f;
    static constexpr float kQuietVolume = 0.2f;
    static float effectsVolume() { return EffectsQuiet ? kQuietVolume : kLoudVolume; }
    static float musicVolume() { return MusicQuiet ? kQuietVolume : kLoudVolume; }
    static void applyVolumes();
    static void storeCaptions(bool on);
    static void storeReducedMotion(bool on);
    // Whether an effect is played, whether the background music runs.
    static bool effectsOn() { return HaveSound && HaveEffects; }
    static bool musicOn() { return HaveSound && HaveMusic; }

    // The guide's cool-down stamp, set together with its stored copy "time".
    static void storeTime(int now);

    // Seconds since the start of 2015 by the local calendar, leap days included.
    static int getTimeNow();

    static bool getHaveBoxKey() { return mHaveBoxKey; }
    static void setHaveBoxKey(bool have) { mHaveBoxKey = have; }
    static bool getHaveCabinetKey() { return mHaveCabinetkey; }
    static void setHaveCabinetKey(bool have) { mHaveCabinetkey = have; }
    static bool getHaveFishingRod() { return mHaveFishingRod; }
    static void setHaveFishingRod(bool have) { mHaveFishingRod = have; }
    static bool getHaveFish() { return mHaveFish; }
    static void setHaveFish(bool have) { mHaveFish = have; }
    static bool getHaveCageKey() { return mHaveCageKey; }
    static void setHaveCageKey(bool have) { mHaveCageKey = have; }
    static bool getHaveDoorKey() { return mHaveDoorKey; }
    static void setHaveDoorKey(bool have) { mHaveDoorKey = have; }
    static bool getHaveBucket() { return mHaveBucket; }
    static void setHaveBucket(bool have) { mHaveBucket = have; }
    static bool getHaveOrange() { return mHaveOrange; }
    static void setHaveOrange(bool have) { mHaveOrange = have; }
    static bool getHaveCheese() { return mHaveCheese; }
    static void setHaveCheese(bool have) { mHaveCheese = have; }
    static bool getHaveStool() { return mHaveStool; }
    static void setHaveStool(bool have) { mHaveStool = have; }
    static bool getHavePumpkin() { return mHavePumpkin; }
    static void setHavePumpkin(bool have) { mHavePumpkin = have; }
    static bool getHaveCandle() { return mHaveCandle; }
    static void setHaveCandle(bool have) { mHaveCandle = have; }
    static bool getHaveRadish() { return mHaveRadish; }
    static void setHaveRadish(bool have) { mHaveRadish = have; }
    static bool getHaveMouse() { return mHaveMouse; }
    static void setHaveMouse(bool have) { mHaveMouse = have; }
    static bool getHaveGem() { return mHaveGem; }
    static void setHaveGem(bool have) { mHaveGem = have; }
    static bool getHaveWand() { return mHaveWand; }
    static void setHaveWand(bool have) { mHaveWand = have; }
    static bool getHaveCake() { return mHaveCake; }
    static void setHaveCake(bool have) { mHaveCake = have; }
    static bool getHavePlate() { return mHavePlate; }
    static void setHavePlate(bool have) { mHavePlate = have; }
    static bool getHaveWood() { return mHaveWood; }
    static void setHaveWood(bool have) { mHaveWood = have; }
    static bool getHaveBomb() { return mHaveBomb; }
    static void setHaveBomb(bool have) { mHaveBomb = have; }
    static bool getHaveSword() { return mHaveSword; }
    static void setHaveSword(bool have) { mHaveSword = have; }

    static inline int LimitLevel = 8;
    // Effects or music on: what the one sound switch shows.
    static inline bool HaveSound = true;
    static inline bool HaveEffects = true;
    static inline bool HaveMusic = true;
    // "effectsQuiet", "musicQuiet": played at the quiet volume.
    static inline bool EffectsQuiet = false;
    static inline bool MusicQuiet = false;
    static inline bool ShowCaptions = true;
    // No overview zooms and no page turns: their end states at once.
    static inline bool ReducedMotion = false;
    // Reduced motion for this run whatever the store says (a command-line flag).
    static inline bool ForceReducedMotion = false;
    static inline bool IsEnglish = true;
    static inline float GameSpeed = 1.0f;
    static inline bool LevelOver = false;
    static inline int Time = 0;

private:
    static void resetLevel();
    // "haveSound" follows the two switches, for an older game on the same store.
    static void storeSoundSwitch();

    static inline int mLevelNum = 1;

    static inline bool mHaveBoxKey = false;
    static inline bool mHaveCabinetkey = false;
    static inline bool mHaveFishingRod = false;
    static inline bool mHaveFish = false;
    static inline bool mHaveCageKey = false;
    static inline bool mHaveDoorKey = false;
    static inline bool mHaveBucket = false;
    static inline bool mHaveOrange = false;
    static inline bool mHaveCheese = false;
    static inline bool mHaveStool = false;
    static inline bool mHavePumpkin = false;
    static inline bool mHaveCandle = false;
    static inline bool mHaveRadish = false;
    static inline bool mHaveMouse = false;
    static inline bool mHaveGem = false;
    static inline bool mHaveWand = false;
    static inline bool mHaveCake = false;
    static inline bool mHavePlate = false;
    static inline bool mHaveWood = false;
    static inline bool mHaveBomb = false;
    static inline bool mHaveSword = false;
};
