/*
 * Checks the Device services for language, local time and random numbers, and the call log of the
 * AudioEngine. These settings belong to the whole process, so the tests clear the language
 * override and the injected clock when they are done.
 */
#include "tests/engine/EngineTestSupport.h"

#include <cstdlib>

using namespace engine;

TEST(DeviceTest, LanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        LanguageType expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG: in the fifth row en_US decides although
    // both others name Chinese.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", LanguageType::CHINESE},
        {nullptr, nullptr, "en_GB.UTF-8", LanguageType::ENGLISH},
        {nullptr, nullptr, "de_DE.UTF-8", LanguageType::OTHER},
        {nullptr, "zh_TW", "en_US", LanguageType::CHINESE},
        {"en_US", "zh_TW", "zh_CN", LanguageType::ENGLISH},
        {"", "", "", LanguageType::OTHER},
    };
    // An override left from elsewhere would hide the environment, as the end of this test shows.
    Device::clearLanguageOverride();
    for (const Case& c : cases) {
        // A null removes the variable instead of emptying it, so nothing from the previous row or
        // the real environment remains.
        auto set = [](const char* name, const char* v) { v ? ::setenv(name, v, 1) : ::unsetenv(name); };
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(Device::getLanguage(), c.expected) << (c.lang ? c.lang : "");
    }
    Device::setLanguageOverride(LanguageType::CHINESE);
    EXPECT_EQ(Device::getLanguage(), LanguageType::CHINESE);
    Device::clearLanguageOverride();
}

TEST(DeviceTest, LocalTimeComesFromTheInjectedClock) {
    struct Case {
        int64_t seconds;
        int year, yday, hour, minute, second, month, mday;
    };
    // The fields are the seconds read as UTC. yday counts from 0, month and mday from 1: 29
    // February 2000 follows 31 + 28 days, so its yday is 59. The last row lies one second before
    // 1970.
    const Case cases[] = {
        {0, 1970, 0, 0, 0, 0, 1, 1},
        {951782400 + 86399, 2000, 59, 23, 59, 59, 2, 29}, // leap day
        {1704067199, 2023, 364, 23, 59, 59, 12, 31},
        {1704067200 + 3 * 3600 + 25 * 60 + 7, 2024, 0, 3, 25, 7, 1, 1},
        {-1, 1969, 364, 23, 59, 59, 12, 31},
    };
    for (const Case& c : cases) {
        // The clock refers to the current row, so each row installs its own, and resetClock has to
        // follow before the table is gone.
        Device::setClock([&] { return c.seconds; });
        LocalTime t = Device::getLocalTime();
        EXPECT_EQ(t.year, c.year) << c.seconds;
        EXPECT_EQ(t.yday, c.yday) << c.seconds;
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.mday, c.mday);
    }
    Device::resetClock();
}

TEST(DeviceTest, RandomNumbersRepeatForASeedAndStayInRange) {
    Device::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        // Both ends of the range can come up.
        first.push_back(Device::randomInt(-3, 3));
        float f = Device::random01();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    Device::seed(42);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Device::randomInt(-3, 3), first[static_cast<size_t>(i)]);
        // The result is not needed; the call keeps the second pass making the same calls in the
        // same order as the first.
        Device::random01();
    }
    for (int v : first) {
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
    }
}

TEST(AudioEngineTest, RecorderLogsEveryCallWithIncreasingIds) {
    AudioEngine* audio = AudioEngine::getInstance();
    // Without a backend the engine falls back to a recorder, which getRecorder returns below, and
    // ids start at 1.
    audio->setBackend(nullptr);
    audio->preloadEffect("sound/door.wav");
    unsigned a = audio->playEffect("sound/door.wav");
    unsigned b = audio->playEffect("sound/walk.wav", true, 1, 0, 0.5f);
    audio->stopEffect(a);
    audio->playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setEffectsVolume(0.5f);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    RecordingAudioBackend* rec = audio->getRecorder();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->activeEffects(), std::vector<unsigned>{2});
    std::vector<std::string> ops;
    for (const AudioCall& c : rec->getCalls()) {
        ops.push_back(c.op);
    }
    EXPECT_EQ(ops,
              (std::vector<std::string>{"preloadEffect", "playEffect", "playEffect", "stopEffect",
                                        "playBackgroundMusic", "setEffectsVolume", "stopBackgroundMusic"}));
    // Index 2 is the second playEffect, since the preload is call 0. Asking whether music plays is
    // not recorded.
    EXPECT_TRUE(rec->getCalls()[2].loop);
    EXPECT_FLOAT_EQ(rec->getCalls()[2].gain, 0.5f);
    EXPECT_EQ(rec->getCalls()[3].id, 1u);
}
