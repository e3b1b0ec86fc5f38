#include "engine/backend/sdl/SdlAudioBackend.h"

#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;

int toMixVolume(float v) {
    return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

} // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
    if (backend->open()) {
        return backend;
    }
    log("audio: no audio device (%s); sounds are recorded, not played", Mix_GetError());
    return std::make_unique<RecordingAudioBackend>();
}

bool SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int n = Mix_AllocateChannels(kStartChannels);
    mChannelIds.assign(n, 0);
    mChannelGains.assign(n, 1.0f);
    mOpen = true;
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    end();
}

std::string SdlAudioBackend::locate(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(file)) {
        return files->fullPathForFilename(file);
    }
    if (mMissing.insert(file).second) {
        Diagnostics::missing("sound", file);
    }
    return {};
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
    auto it = mChunks.find(file);
    if (it != mChunks.end()) {
        return it->second;
    }
    Mix_Chunk* c = nullptr;
    std::string path = locate(file);
    if (!path.empty()) {
        c = Mix_LoadWAV(path.c_str());
        if (!c && mMissing.insert(file).second) {
            Diagnostics::missing("sound", file + " (" + Mix_GetError() + ")");
        }
    }
    // Remember failures too, so a missing sound is reported once, not on every play.
    mChunks.emplace(file, c);
    return c;
}

Mix_Music* SdlAudioBackend::music(const std::string& file) {
    if (mMusic && mMusicFile == file) {
        return mMusic;
    }
    std::string path = locate(file);
    if (path.empty()) {
        return nullptr;
    }
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        if (mMissing.insert(file).second) {
            Diagnostics::missing("sound", file + " (" + Mix_GetError() + ")");
        }
        return nullptr;
    }
    if (mMusic) {
        Mix_HaltMusic();
        Mix_FreeMusic(mMusic);
    }
    mMusic = m;
    mMusicFile = file;
    return m;
}

void SdlAudioBackend::preloadEffect(const std::string& file) {
    if (mOpen) {
        chunk(file);
    }
}

void SdlAudioBackend::preloadBackgroundMusic(const std::string& file) {
    if (mOpen && !Mix_PlayingMusic()) {
        music(file);
    }
}

int SdlAudioBackend::freeChannel() {
    int n = static_cast<int>(mChannelIds.size());
    for (int ch = 0; ch < n; ++ch) {
        if (!Mix_Playing(ch)) {
            return ch;
        }
    }
    if (n >= kMaxChannels) {
        return -1;
    }
    int grown = Mix_AllocateChannels(std::min(kMaxChannels, n * 2));
    mChannelIds.resize(grown, 0);
    mChannelGains.resize(grown, 1.0f);
    return grown > n ? n : -1;
}

void SdlAudioBackend::applyVolume(int channel) {
    Mix_Volume(channel, toMixVolume(mEffectsVolume * mChannelGains[channel]));
}

unsigned SdlAudioBackend::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                                     float gain) {
    if (!mOpen) {
        return 0;
    }
    Mix_Chunk* c = chunk(file);
    if (!c) {
        return 0;
    }
    int ch = freeChannel();
    if (ch < 0) {
        log("audio: all %d channels busy, %s not played", kMaxChannels, file.c_str());
        return 0;
    }
    // Volume and pan are set before the sound starts so its first samples are right.
    mChannelGains[ch] = std::clamp(gain, 0.0f, 1.0f);
    applyVolume(ch);
    pan = std::clamp(pan, -1.0f, 1.0f);
    Uint8 left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1)));
    Uint8 right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1)));
    Mix_SetPanning(ch, left, right);
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        log("audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
        return 0;
    }
    unsigned id = mNextId++;
    mChannelIds[ch] = id;
    return id;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    if (!mOpen || id == 0) {
        return -1;
    }
    for (int ch = 0; ch < static_cast<int>(mChannelIds.size()); ++ch) {
        if (mChannelIds[ch] == id) {
            return Mix_Playing(ch) ? ch : -1;
        }
    }
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        mChannelIds[ch] = 0;
    }
}

void SdlAudioBackend::stopAllEffects() {
    if (mOpen) {
        Mix_HaltChannel(-1);
        std::fill(mChannelIds.begin(), mChannelIds.end(), 0);
    }
}

void SdlAudioBackend::pauseAllEffects() {
    if (mOpen) {
        Mix_Pause(-1);
    }
}

void SdlAudioBackend::resumeAllEffects() {
    if (mOpen) {
        Mix_Resume(-1);
    }
}

void SdlAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    if (!mOpen) {
        return;
    }
    Mix_Music* m = music(file);
    if (!m) {
        return;
    }
    Mix_VolumeMusic(toMixVolume(mMusicVolume));
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        log("audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
    }
}

void SdlAudioBackend::stopBackgroundMusic() {
    if (mOpen) {
        Mix_HaltMusic();
    }
}

void SdlAudioBackend::pauseBackgroundMusic() {
    if (mOpen) {
        Mix_PauseMusic();
    }
}

void SdlAudioBackend::resumeBackgroundMusic() {
    if (mOpen) {
        Mix_ResumeMusic();
    }
}

bool SdlAudioBackend::isBackgroundMusicPlaying() {
    // Paused music still counts as playing, as with the recorder.
    return mOpen && Mix_PlayingMusic();
}

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mOpen) {
        Mix_VolumeMusic(toMixVolume(mMusicVolume));
    }
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mOpen) {
        for (int ch = 0; ch < static_cast<int>(mChannelGains.size()); ++ch) {
            applyVolume(ch);
        }
    }
}

void SdlAudioBackend::end() {
    if (!mOpen) {
        return;
    }
    mOpen = false;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, c] : mChunks) {
        if (c) {
            Mix_FreeChunk(c);
        }
    }
    mChunks.clear();
    if (mMusic) {
        Mix_FreeMusic(mMusic);
        mMusic = nullptr;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine
