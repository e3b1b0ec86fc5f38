/*
 * Passes the game's sound requests through one shared engine to a replaceable back end, and
 * supplies a back end that makes no sound but writes down what it was asked. The engine adds
 * little of its own: it keeps volumes within 0 to 1, remembers them, and makes sure a back end is
 * present. The recorder appends requests to a bounded log and tracks separately which effects and
 * music count as playing, so questions are answered from that state and not by searching the log.
 */
#include "engine/services/AudioEngine.h"

#include <algorithm>

namespace engine {

namespace {
AudioCall call(const char* op, const std::string& file = {}) {
    AudioCall c;
    c.op = op;
    c.file = file;
    return c;
}
} // namespace

// Ids come out oldest first, since new entries go to the back of mActive and removals keep the
// order.
std::vector<unsigned> RecordingAudioBackend::activeEffects() const {
    std::vector<unsigned> ids;
    for (const auto& [id, loop] : mActive) {
        ids.push_back(id);
    }
    return ids;
}

void RecordingAudioBackend::record(AudioCall c) {
    // Dropping the older half at once keeps the cost per call constant.
    if (mCalls.size() >= 2 * kKeptCalls) {
        // With kKeptCalls at 4096, the call that finds 8192 entries drops the first 4096 and is
        // then stored as entry 4097.
        mCalls.erase(mCalls.begin(), mCalls.begin() + static_cast<std::ptrdiff_t>(kKeptCalls));
    }
    mCalls.push_back(std::move(c));
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
    record(call("preloadEffect", file));
}

void RecordingAudioBackend::preloadBackgroundMusic(const std::string& file) {
    record(call("preloadBackgroundMusic", file));
}

unsigned RecordingAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                           float gain) {
    AudioCall c = call("playEffect", file);
    c.id = mNextId++;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    // Recorded as a copy, because c.id is still needed for the active list and the return value.
    record(c);
    mActive.emplace_back(c.id, loop);
    // A sound card ends a one-shot effect by itself; a loop only ends when stopped.
    if (!loop && mActive.size() > kKeptEffects) {
        // The entry just added does not loop, so the search always finds one and erase never gets
        // end(). Loops are skipped but count towards the size: with 200 loops active, the 57th
        // one-shot makes 257 entries and pushes out the first one-shot.
        const auto oldest =
            std::find_if(mActive.begin(), mActive.end(), [](const auto& e) { return !e.second; });
        mActive.erase(oldest);
    }
    return c.id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    AudioCall c = call("stopEffect");
    c.id = id;
    record(c);
    mActive.erase(
        std::remove_if(mActive.begin(), mActive.end(), [id](const auto& e) { return e.first == id; }),
        mActive.end());
}

void RecordingAudioBackend::stopAllEffects() {
    record(call("stopAllEffects"));
    mActive.clear();
}

void RecordingAudioBackend::pauseAllEffects() {
    record(call("pauseAllEffects"));
}

void RecordingAudioBackend::resumeAllEffects() {
    record(call("resumeAllEffects"));
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    AudioCall c = call("playBackgroundMusic", file);
    c.loop = loop;
    record(c);
    mMusicPlaying = true;
}

void RecordingAudioBackend::stopBackgroundMusic() {
    record(call("stopBackgroundMusic"));
    mMusicPlaying = false;
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    record(call("pauseBackgroundMusic"));
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    record(call("resumeBackgroundMusic"));
}

bool RecordingAudioBackend::isBackgroundMusicPlaying() {
    return mMusicPlaying;
}

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    AudioCall c = call("setBackgroundMusicVolume");
    c.value = volume;
    record(c);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    AudioCall c = call("setEffectsVolume");
    c.value = volume;
    record(c);
}

// mNextId and the log survive, so ids handed out after end() still differ from the earlier ones.
void RecordingAudioBackend::end() {
    record(call("end"));
    mActive.clear();
    mMusicPlaying = false;
}

AudioEngine* AudioEngine::getInstance() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

AudioEngine::AudioEngine() : mBackend(std::make_unique<RecordingAudioBackend>()) {}

// mBackend is never null afterwards, which lets the forwarding methods skip a check. The
// assignment destroys the previous back end, so pointers obtained earlier from getBackend or
// getRecorder must not be used again. The volumes return to 1 here without a call to the new back
// end.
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
