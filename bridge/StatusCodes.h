#pragma once

#include <array>

// Every status code the game sends its host, by the moment it stands for.
// The hosts' own copies (the Java host class, the web page) are checked
// against this table by a test.

namespace status {

// A screen has been built.
inline constexpr int kStartBuilt = 0;
inline constexpr int kBookBuilt = 1;
inline constexpr int kPauseBuilt = 2;
inline constexpr int kStoryBuilt = 3;
inline constexpr int kTipsShown = 4;
inline constexpr int kSuccessBuilt = 5;
// Also the guide's last code while it is built.
inline constexpr int kFailBuilt = 6;
inline constexpr int kGuideBuilding = 7;

// Buttons pressed.
inline constexpr int kPlay = 11;
inline constexpr int kStartSound = 12;
inline constexpr int kBookBack = 13;
inline constexpr int kFlipLeft = 14;
inline constexpr int kFlipRight = 15;
inline constexpr int kStoryOk = 16;
inline constexpr int kTipsStart = 17;
inline constexpr int kHudPause = 18;
inline constexpr int kPauseResume = 19;
inline constexpr int kPauseMenu = 20;
inline constexpr int kPauseReplay = 21;
inline constexpr int kPauseSound = 22;
inline constexpr int kSuccessReplay = 23;
inline constexpr int kSuccessMenu = 24;
inline constexpr int kSuccessNext = 25;
inline constexpr int kFailReplay = 26;
inline constexpr int kFailMenu = 27;
inline constexpr int kSpeedTwo = 28;
inline constexpr int kSpeedFour = 29;
inline constexpr int kSpeedOne = 30;
inline constexpr int kHudGuide = 31;
inline constexpr int kGuideClosed = 32;

// Level n built, and level n chosen in the book.
inline constexpr int kLevelBuiltBase = 50;
inline constexpr int kLevelChosenBase = 100;
constexpr int levelBuilt(int level) {
    return kLevelBuiltBase + level;
}
constexpr int levelChosen(int level) {
    return kLevelChosenBase + level;
}

// A screen or level has finished entering.
inline constexpr int kStartEntered = 10000;
inline constexpr int kBookEntered = 10001;
inline constexpr int kPauseEntered = 10002;
inline constexpr int kStoryEntered = 10003;
inline constexpr int kBoardEntered = 10006; // success and fail alike
inline constexpr int kGuideEntered = 10007;
inline constexpr int kLevelEnteredBase = 10050;
constexpr int levelEntered(int level) {
    return kLevelEnteredBase + level;
}

// The codes a phone host answers with delayMessage of the same number; the
// game's menu waits for those answers.
inline constexpr std::array<int, 4> kAnswered = {kPlay, kPauseMenu, kSuccessMenu, kFailMenu};

constexpr bool isAnswered(int code) {
    for (int answered : kAnswered) {
        if (code == answered) {
            return true;
        }
    }
    return false;
}

} // namespace status
