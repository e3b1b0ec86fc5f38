#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the facade forwards to: SDL_mixer in the window build, a recorder in
// tests. Effect ids are non-zero; 0 means "no effect".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void end() = 0;
};

struct AudioCall {
    std::string op;   // the facade's method name, e.g. "playEffect"
    std::string file; // for calls that take one
    unsigned id = 0;  // id returned (playEffect) or passed (stopEffect)
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float value = 0; // volumes
};

// Records the calls; ids start at 1 and increase. Music counts as playing
// from play to stop (pause does not stop it). It also stands in for a
// missing sound card for a whole session, so it keeps only the latest
// calls (at least kKeptCalls) and forgets effects that end by themselves.
class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t kKeptCalls = 4096;
    // Effects not looping that count as playing until stopped, newest kept.
    static constexpr std::size_t kKeptEffects = 256;

    const std::vector<AudioCall>& getCalls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    // Effects started and not stopped since.
    std::vector<unsigned> activeEffects() const;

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
    void record(AudioCall call);

    std::vector<AudioCall> mCalls;
    // Effects started and not stopped, with whether they loop.
    std::vector<std::pair<unsigned, bool>> mActive;
    unsigned mNextId = 1;
    bool mMusicPlaying = false;
};

// The game's audio entry point.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Takes ownership; null restores a fresh recorder.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return mBackend.get(); }
    // The recorder when that is the back end, else null.
    RecordingAudioBackend* getRecorder() const;

    void preloadEffect(const std::string& file);
    void preloadBackgroundMusic(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return mMusicVolume; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return mEffectsVolume; }
    void end();

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> mBackend;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
};

// Compatibility name.
using SimpleAudioEngine = AudioEngine;

} // namespace engine
