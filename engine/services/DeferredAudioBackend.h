#pragma once

#include "engine/services/AudioEngine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Stands in for the sound card until it is opened, so that the window can
// show its first frame before the slow probe for an audio device. What the
// game asks for meanwhile is kept: preloads, volumes and the music are handed
// on in order when open() is called, and each effect still wanted (not
// stopped since) is played then, once. Ids are this back end's own, so the
// game's ids stay valid across the switch.
class DeferredAudioBackend : public AudioBackend {
public:
    // From now on every call goes to `real` (null: nothing is played).
    void open(std::unique_ptr<AudioBackend> real);
    bool isOpen() const { return mOpen; }

    void preloadEffect(const std::string& file) override;
    void preloadBackgroundMusic(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void end() override;

private:
    struct Effect {
        unsigned id;
        std::string file;
        bool loop;
        float pitch, pan, gain;
    };

    std::unique_ptr<AudioBackend> mReal;
    bool mOpen = false;
    unsigned mNextId = 1;
    std::unordered_map<unsigned, unsigned> mRealIds;

    // Kept until open.
    std::vector<std::string> mEffectPreloads;
    std::vector<std::string> mMusicPreloads;
    std::vector<Effect> mEffects;
    bool mEffectsPaused = false;
    bool mHasMusicVolume = false, mHasEffectsVolume = false;
    float mMusicVolume = 1, mEffectsVolume = 1;
    std::string mMusic; // empty: none asked for, or stopped
    bool mMusicLoop = true;
    bool mMusicPaused = false;
};

} // namespace engine
