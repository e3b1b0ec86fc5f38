#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace engine {

enum class LanguageType { ENGLISH, CHINESE, OTHER };

struct LocalTime {
    int year = 1970;
    int month = 1; // 1..12
    int mday = 1;  // 1..31
    int yday = 0;  // day of the year, 0-based
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The device services, all in one place so runs are reproducible: the
// language, the local clock and the one random generator of the game.
class Device {
public:
    // From LC_ALL, then LC_MESSAGES, then LANG: "zh..." is Chinese, "en..."
    // English, anything else (or nothing) OTHER; the override wins.
    static LanguageType getLanguage();
    static void setLanguageOverride(LanguageType language);
    static void clearLanguageOverride();

    // Local calendar time from the clock. The clock returns local seconds
    // since 1970-01-01 00:00 (time zone already applied); the default reads
    // the system clock.
    static LocalTime getLocalTime();
    static int64_t getLocalSeconds();
    static void setClock(std::function<int64_t()> localSecondsSinceEpoch);
    static void resetClock();
    static LocalTime toLocalTime(int64_t localSeconds);

    // Uniform in [0, 1).
    static float random01();
    // Uniform in [lo, hi], both included.
    static int randomInt(int lo, int hi);
    static void seed(uint32_t seed);
    static std::mt19937& generator();
};

} // namespace engine
