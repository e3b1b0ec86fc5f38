/*
 * Supplies the language, the local time and random numbers from one shared state that callers can
 * override. An override of the language or the clock wins over the environment and the system
 * clock. Calendar fields are computed from the seconds alone, so a fixed clock gives a fixed date.
 * Both random helpers draw from the same generator, so the seed and the order of calls decide the
 * results.
 */
#include "engine/services/Device.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

namespace {

struct State {
    std::optional<LanguageType> language;
    std::function<int64_t()> clock;
    // 5489 is the standard default seed of mt19937, so an unseeded run repeats its sequence too.
    std::mt19937 random{5489u};
};

State& state() {
    static State s;
    return s;
}

// The system clock in local time: the one place the real time is read.
int64_t systemLocalSeconds() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int64_t>(t) + local.tm_gmtoff;
}

bool isLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace

LanguageType Device::getLanguage() {
    if (state().language) {
        return *state().language;
    }
    // The first variable that is set and not empty decides: LC_ALL=fr gives OTHER even when LANG
    // starts with "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) {
            continue;
        }
        std::string v(value);
        if (v.rfind("zh", 0) == 0) {
            return LanguageType::CHINESE;
        }
        if (v.rfind("en", 0) == 0) {
            return LanguageType::ENGLISH;
        }
        return LanguageType::OTHER;
    }
    return LanguageType::OTHER;
}

void Device::setLanguageOverride(LanguageType language) {
    state().language = language;
}

void Device::clearLanguageOverride() {
    state().language.reset();
}

int64_t Device::getLocalSeconds() {
    return state().clock ? state().clock() : systemLocalSeconds();
}

LocalTime Device::getLocalTime() {
    return toLocalTime(getLocalSeconds());
}

void Device::setClock(std::function<int64_t()> localSecondsSinceEpoch) {
    state().clock = std::move(localSecondsSinceEpoch);
}

void Device::resetClock() {
    state().clock = nullptr;
}

LocalTime Device::toLocalTime(int64_t s) {
    LocalTime out;
    int64_t days = s / 86400;
    int64_t rest = s % 86400;
    // Division truncates towards zero, so times before 1970 need a correction: -1 gives day 0 and
    // rest -1, which become day -1 and 86399, or 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    int64_t year = 1970;
    // Day -1 steps back to 1969 and becomes 364, the 0-based number of 31 December.
    while (days < 0) {
        --year;
        days += isLeap(year) ? 366 : 365;
    }
    while (days >= (isLeap(year) ? 366 : 365)) {
        days -= isLeap(year) ? 366 : 365;
        ++year;
    }
    out.year = static_cast<int>(year);
    out.yday = static_cast<int>(days);
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int d = out.yday;
    int m = 0;
    for (; m < 12; ++m) {
        // Day 59 leaves 28 after January: 1 March in a common year, 29 February in a leap year.
        int len = monthDays[m] + (m == 1 && isLeap(year) ? 1 : 0);
        if (d < len) {
            break;
        }
        d -= len;
    }
    out.month = m + 1;
    out.mday = d + 1;
    return out;
}

float Device::random01() {
    // 24 random bits: the same sequence on every platform for a given seed.
    return static_cast<float>(state().random() >> 8) * (1.0f / 16777216.0f);
}

int Device::randomInt(int lo, int hi) {
    // Returns without drawing, so an empty range does not advance the random sequence.
    if (hi <= lo) {
        return lo;
    }
    // Computed in 64 bits because hi - lo may not fit an int. The full int range has 2^32 values,
    // which wraps to 0 here, and the raw draw is then used as it is.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
    uint32_t r = state().random();
    return span == 0 ? static_cast<int>(r) : lo + static_cast<int>(r % span);
}

void Device::seed(uint32_t seed) {
    state().random.seed(seed);
}

std::mt19937& Device::generator() {
    return state().random;
}

} // namespace engine
