#include "engine/services/AudioEngine.h"

#include <algorithm>

namespace engine {

// --- RecordingAudioBackend ----------------------------------------------------

namespace {
AudioCall call(const char* op, const std::string& file = {}) {
    AudioCall c;
    c.op = op;
    c.file = file;
    return c;
}
} // namespace

std::vector<unsigned> RecordingAudioBackend::activeEffects() const {
    return mActive;
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
    mCalls.push_back(call("preloadEffect", file));
}

void RecordingAudioBackend::preloadBackgroundMusic(const std::string& file) {
    mCalls.push_back(call("preloadBackgroundMusic", file));
}

unsigned RecordingAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                           float gain) {
    AudioCall c = call("playEffect", file);
    c.id = mNextId++;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    mCalls.push_back(c);
    mActive.push_back(c.id);
    return c.id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    AudioCall c = call("stopEffect");
    c.id = id;
    mCalls.push_back(c);
    mActive.erase(std::remove(mActive.begin(), mActive.end(), id), mActive.end());
}

void RecordingAudioBackend::stopAllEffects() {
    mCalls.push_back(call("stopAllEffects"));
    mActive.clear();
}

void RecordingAudioBackend::pauseAllEffects() {
    mCalls.push_back(call("pauseAllEffects"));
}

void RecordingAudioBackend::resumeAllEffects() {
    mCalls.push_back(call("resumeAllEffects"));
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    AudioCall c = call("playBackgroundMusic", file);
    c.loop = loop;
    mCalls.push_back(c);
    mMusicPlaying = true;
}

void RecordingAudioBackend::stopBackgroundMusic() {
    mCalls.push_back(call("stopBackgroundMusic"));
    mMusicPlaying = false;
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    mCalls.push_back(call("pauseBackgroundMusic"));
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    mCalls.push_back(call("resumeBackgroundMusic"));
}

bool RecordingAudioBackend::isBackgroundMusicPlaying() {
    return mMusicPlaying;
}

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    AudioCall c = call("setBackgroundMusicVolume");
    c.value = volume;
    mCalls.push_back(c);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    AudioCall c = call("setEffectsVolume");
    c.value = volume;
    mCalls.push_back(c);
}

void RecordingAudioBackend::end() {
    mCalls.push_back(call("end"));
    mActive.clear();
    mMusicPlaying = false;
}

// --- AudioEngine ----------------------------------------------------------------

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

AudioEngine::AudioEngine() : mBackend(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    mBackend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    mMusicVolume = 1;
    mEffectsVolume = 1;
}

RecordingAudioBackend* AudioEngine::getRecorder() const {
    return dynamic_cast<RecordingAudioBackend*>(mBackend.get());
}

void AudioEngine::preloadEffect(const std::string& file) {
    mBackend->preloadEffect(file);
}
void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    mBackend->preloadBackgroundMusic(file);
}
unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    return mBackend->playEffect(file, loop, pitch, pan, gain);
}
void AudioEngine::stopEffect(unsigned id) {
    mBackend->stopEffect(id);
}
void AudioEngine::stopAllEffects() {
    mBackend->stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    mBackend->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    mBackend->resumeAllEffects();
}
void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    mBackend->playBackgroundMusic(file, loop);
}
void AudioEngine::stopBackgroundMusic() {
    mBackend->stopBackgroundMusic();
}
void AudioEngine::pauseBackgroundMusic() {
    mBackend->pauseBackgroundMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    mBackend->resumeBackgroundMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() {
    return mBackend->isBackgroundMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    mBackend->setBackgroundMusicVolume(mMusicVolume);
}

void AudioEngine::setEffectsVolume(float volume) {
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    mBackend->setEffectsVolume(mEffectsVolume);
}

void AudioEngine::end() {
    mBackend->end();
}

} // namespace engine
