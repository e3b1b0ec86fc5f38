#pragma once

#include "engine/services/AudioEngine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Effects and music through SDL_mixer. Each effect plays on a channel of its
// own; its id names that one playing, so a stale id (its sound ended, the
// channel maybe reused) stops nothing. Pitch is not supported by SDL_mixer
// and is ignored; pan and gain are honoured.
class SdlAudioBackend : public AudioBackend {
public:
    // The SDL_mixer back end when an audio device opens, otherwise the
    // recorder (one log line says which).
    static std::unique_ptr<AudioBackend> create();

    ~SdlAudioBackend() override;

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

    // The channel playing `id`, or -1 once it has ended or was stopped.
    int channelOf(unsigned id) const;

private:
    SdlAudioBackend() = default;
    bool open();
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* music(const std::string& file);
    int freeChannel();
    void applyVolume(int channel);
    // Full path of an asset, or empty (reported once) when it is missing.
    std::string locate(const std::string& file);

    bool mOpen = false;
    std::unordered_map<std::string, Mix_Chunk*> mChunks;
    std::unordered_set<std::string> mMissing;
    Mix_Music* mMusic = nullptr;
    std::string mMusicFile;
    // Per channel: the id of the effect started on it last, and its gain.
    std::vector<unsigned> mChannelIds;
    std::vector<float> mChannelGains;
    unsigned mNextId = 1;
    float mEffectsVolume = 1;
    float mMusicVolume = 1;
};

} // namespace engine
