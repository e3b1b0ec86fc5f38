/*
 * Checks the audio backend that can be used before a real one exists: it takes calls at once, and
 * open hands it the backend that receives what is still wanted. A recording backend plays the real
 * one, and its list of calls, turned into short strings by trace, shows what came through and in
 * which order.
 */
#include "engine/services/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Turns each recorded call into one line. Volumes are written in tenths, so 0.5 becomes "5", and
// only a looping effect gets the extra word. Ids and gains are left out.
std::vector<std::string> trace(const RecordingAudioBackend& r) {
    std::vector<std::string> out;
    for (const AudioCall& c : r.getCalls()) {
        std::string line = c.op;
        if (!c.file.empty()) {
            line += " " + c.file;
        }
        if (c.op == "setBackgroundMusicVolume" || c.op == "setEffectsVolume") {
            line += " " + std::to_string(static_cast<int>(c.value * 10));
        }
        if (c.op == "playEffect" && c.loop) {
            line += " loop";
        }
        out.push_back(line);
    }
    return out;
}

// What the game asked for before the sound card was open reaches it once it
// is: settings and music as they stand, each effect still wanted played once.
TEST(DeferredAudioBackendTest, WhatWasAskedBeforeOpenIsPlayedOnceWhenOpen) {
    DeferredAudioBackend deferred;
    deferred.setBackgroundMusicVolume(0.5f);
    deferred.setEffectsVolume(0.2f);
    // Replaces the 0.2 set just before; only the last volume reaches the real backend, as only the
    // last music does.
    deferred.setEffectsVolume(0.5f);
    deferred.preloadEffect("a.wav");
    deferred.playBackgroundMusic("old.mp3", true);
    deferred.playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(deferred.isBackgroundMusicPlaying());
    const unsigned click = deferred.playEffect("click.wav", false, 1, 0, 1);
    const unsigned gone = deferred.playEffect("gone.wav", false, 1, 0, 1);
    const unsigned hum = deferred.playEffect("hum.wav", true, 1, 0, 1);
    deferred.stopEffect(gone);
    EXPECT_NE(click, hum);

    auto real = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, since open takes over the ownership and real is empty afterwards.
    RecordingAudioBackend* seen = real.get();
    deferred.open(std::move(real));
    EXPECT_EQ(trace(*seen), (std::vector<std::string>{"setBackgroundMusicVolume 5", "setEffectsVolume 5",
                                                      "preloadEffect a.wav", "playBackgroundMusic music.mp3",
                                                      "playEffect click.wav", "playEffect hum.wav loop"}));

    // After open, the game's ids still name its effects.
    seen->clearCalls();
    deferred.stopEffect(hum);
    // This effect was dropped before open and never reached the real backend, so only the stop of
    // hum is recorded.
    deferred.stopEffect(gone);
    ASSERT_EQ(seen->getCalls().size(), 1u);
    EXPECT_EQ(seen->getCalls()[0].op, "stopEffect");
    EXPECT_EQ(seen->activeEffects().size(), 1u); // the click, never stopped
    // A second open changes nothing: the late effect below still arrives at the first backend.
    deferred.open(std::make_unique<RecordingAudioBackend>());
    deferred.playEffect("late.wav", false, 1, 0, 1);
    EXPECT_EQ(seen->getCalls().back().file, "late.wav");
}

TEST(DeferredAudioBackendTest, StoppedBeforeOpenIsNeverHeard) {
    DeferredAudioBackend deferred;
    deferred.playBackgroundMusic("music.mp3", true);
    deferred.stopBackgroundMusic();
    deferred.playEffect("one.wav", false, 1, 0, 1);
    deferred.stopAllEffects();
    EXPECT_FALSE(deferred.isBackgroundMusicPlaying());
    auto real = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* seen = real.get();
    deferred.open(std::move(real));
    // Volumes that were never set are not passed on either, so the list is completely empty.
    EXPECT_TRUE(seen->getCalls().empty());
    // No sound card at all: everything is quietly dropped.
    DeferredAudioBackend none;
    none.playEffect("one.wav", false, 1, 0, 1);
    // Opening with no backend is allowed, and effects played before or after it go nowhere.
    none.open(nullptr);
    none.playEffect("two.wav", false, 1, 0, 1);
    EXPECT_FALSE(none.isBackgroundMusicPlaying());
}

} // namespace
} // namespace engine
