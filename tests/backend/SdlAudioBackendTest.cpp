/*
 * Plays generated WAV files through SdlAudioBackend on SDL's dummy audio driver and compares what
 * the backend says with what SDL_mixer itself reports. The fixture writes the sounds, points
 * FileUtils at their folder and only then opens the backend. The tests follow an effect by the id
 * from playEffect, and channelOf turns that id into a mixer channel, or a negative number once the
 * sound is over.
 */
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit tone of `ms` milliseconds.
void writeWav(const fs::path& file, int ms) {
    const uint32_t rate = 22050;
    // For 50 ms this is 22050 * 50 / 1000 = 1102 samples, or 2204 bytes. The product for 3000 ms,
    // 66150000, still fits in 32 bits.
    const uint32_t samples = rate * ms / 1000;
    const uint32_t bytes = samples * 2;
    FILE* f = std::fopen(file.string().c_str(), "wb");
    ASSERT_TRUE(f);
    // Writes the bytes as they lie in memory, which is the order WAV wants only on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) {
        // The sign changes every 25 samples, so one wave takes 50 and the tone is 22050 / 50 = 441
        // Hz.
        u16(static_cast<uint16_t>((i / 25) % 2 ? 3000 : -3000));
    }
    std::fclose(f);
}

// Waits (bounded) for the mixer to get somewhere; not a timing check.
template <typename F> bool eventually(F f) {
    // Waits about three seconds at most, in steps of 10 ms. The condition is asked again at the
    // end, so it must bear being called repeatedly.
    for (int i = 0; i < 300 && !f(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return f();
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No sound card needed: SDL's dummy driver plays in real time into nothing.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        dir = fs::temp_directory_path() / ("velorine-audio-test-" + std::to_string(getpid()));
        fs::create_directories(dir / "sound");
        writeWav(dir / "sound" / "short.wav", 50);
        writeWav(dir / "sound" / "long.wav", 3000);
        FileUtils::getInstance()->setAssetRoot(dir.string());
        Diagnostics::clear();
        backend = SdlAudioBackend::create();
        // Null if create returned nothing or some other kind of backend. The pointer only looks
        // into what backend owns.
        audio = dynamic_cast<SdlAudioBackend*>(backend.get());
        if (!audio) {
            GTEST_SKIP() << "SDL_mixer cannot open even the dummy audio driver";
        }
    }
    void TearDown() override {
        // Closed before the folder goes, so that no sound is still being read from a file as it is
        // removed.
        backend.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<AudioBackend> backend;
    SdlAudioBackend* audio = nullptr;
};

TEST_F(SdlAudioBackendTest, IdsNameOnePlayingAndStaleIdsStopNothing) {
    unsigned a = audio->playEffect("sound/short.wav", false, 1, 0, 1);
    unsigned b = audio->playEffect("sound/long.wav", false, 1, -0.5f, 0.5f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_GE(audio->channelOf(b), 0);
    EXPECT_NE(audio->channelOf(a), audio->channelOf(b));
    // Gain 0.5 of the mixer's full 128 is 64.
    EXPECT_EQ(Mix_Volume(audio->channelOf(b), -1), MIX_MAX_VOLUME / 2);

    ASSERT_TRUE(eventually([&] { return audio->channelOf(a) < 0; }));
    // The ended sound's channel is free again; a new sound gets a new id.
    unsigned c = audio->playEffect("sound/long.wav", true, 1, 0, 1);
    EXPECT_GT(c, b);
    // The id is stale, and its old channel may now carry c. Stopping by channel instead of by id
    // would silence the wrong sound.
    audio->stopEffect(a);
    EXPECT_GE(audio->channelOf(c), 0);
    EXPECT_GE(audio->channelOf(b), 0);

    audio->stopEffect(b);
    EXPECT_LT(audio->channelOf(b), 0);
    EXPECT_GE(audio->channelOf(c), 0);
    audio->stopAllEffects();
    EXPECT_LT(audio->channelOf(c), 0);
}

TEST_F(SdlAudioBackendTest, LoopingEffectOutlivesItsLengthUntilStopped) {
    unsigned id = audio->playEffect("sound/short.wav", true, 1, 0, 1);
    ASSERT_NE(id, 0u);
    // Four times the length of the 50 ms sound, so only looping can keep its channel busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GE(audio->channelOf(id), 0);
    audio->stopEffect(id);
    EXPECT_LT(audio->channelOf(id), 0);
}

TEST_F(SdlAudioBackendTest, PauseResumeAndVolumesReachTheMixer) {
    unsigned id = audio->playEffect("sound/long.wav", false, 1, 0, 1);
    int ch = audio->channelOf(id);
    ASSERT_GE(ch, 0);
    audio->setEffectsVolume(0.25f);
    // A quarter of 128, applied to a sound that was already playing.
    EXPECT_EQ(Mix_Volume(ch, -1), 32);
    audio->pauseAllEffects();
    EXPECT_TRUE(Mix_Paused(ch));
    // A paused channel is not handed to the next sound.
    unsigned other = audio->playEffect("sound/short.wav", false, 1, 0, 1);
    EXPECT_NE(audio->channelOf(other), ch);
    audio->resumeAllEffects();
    EXPECT_FALSE(Mix_Paused(ch));

    audio->playBackgroundMusic("sound/long.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    // Paused music still counts as playing; only stopping it ends that.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioBackendTest, MissingSoundsPlayNothingAndAreReportedOnce) {
    EXPECT_EQ(audio->playEffect("sound/none.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio->playEffect("sound/none.wav", true, 1, 0, 1), 0u);
    audio->playBackgroundMusic("sound/nomusic.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Three attempts but two different files, so the second try at none.wav adds no report.
    EXPECT_EQ(Diagnostics::count("sound"), 2);
    // Neither 0, the id of no sound, nor an id never given out may do harm.
    audio->stopEffect(0);
    audio->stopEffect(12345);
}

TEST_F(SdlAudioBackendTest, EndIsFinalAndSafeToRepeat) {
    unsigned id = audio->playEffect("sound/long.wav", true, 1, 0, 1);
    ASSERT_NE(id, 0u);
    audio->end();
    EXPECT_EQ(audio->playEffect("sound/long.wav", false, 1, 0, 1), 0u);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->stopEffect(id);
    // The second end finds everything closed already, and the fixture then destroys the backend as
    // well.
    audio->end();
}

} // namespace
} // namespace engine
