/*
 * Plays effects and music through SDL_mixer, which is loaded at run time the first time a back end
 * opens. Effects run on mixer channels: playEffect finds or adds a free one, sets its volume and
 * pan, starts the sound and returns an id that stopEffect later maps back to the channel. Loaded
 * effects stay cached until end, while one piece of music is held at a time. Two tables indexed by
 * channel hold the current id and gain, and must grow together with the mixer's channels. After
 * end, the playing calls do nothing.
 */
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

// The channel count doubles on demand from here: 16, 32, 64, 128, 256.
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;

// The SDL_mixer functions the back end calls.
// clang-format off
#define VELORINE_MIXER_FUNCTIONS(X) \
    X(AllocateChannels) \
    X(CloseAudio) \
    X(FreeChunk) \
    X(FreeMusic) \
    X(HaltChannel) \
    X(HaltMusic) \
    X(Init) \
    X(LoadMUS) \
    X(LoadWAV) \
    X(OpenAudio) \
    X(Pause) \
    X(PauseMusic) \
    X(PlayChannel) \
    X(PlayMusic) \
    X(Playing) \
    X(PlayingMusic) \
    X(Quit) \
    X(Resume) \
    X(ResumeMusic) \
    X(SetPanning) \
    X(Volume) \
    X(VolumeMusic)
// clang-format on

struct Mixer {
// decltype takes each signature from SDL_mixer's header without using the function itself, so the
// table adds no link-time need for the library.
#define VELORINE_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
    VELORINE_MIXER_FUNCTIONS(VELORINE_MIXER_FIELD)
#undef VELORINE_MIXER_FIELD
};

Mixer sMixer;

// SDL_mixer, with the forty-odd libraries it brings, is opened with the
// sound card, after the first frame, instead of before the game starts.
// False (with SDL's error set) when it is not there.
bool loadMixer() {
    // Only success is remembered, so a failed load is tried again on the next call.
    static bool loaded = false;
    if (loaded) {
        return true;
    }
#ifdef __EMSCRIPTEN__
// The browser build binds the functions directly, with no library to open.
#define VELORINE_MIXER_BIND(name) sMixer.name = &::Mix_##name;
    VELORINE_MIXER_FUNCTIONS(VELORINE_MIXER_BIND)
#undef VELORINE_MIXER_BIND
#else
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) {
        return false;
    }
    // A single missing function fails the whole load, so callers need not check pointers one by
    // one.
    bool all = true;
#define VELORINE_MIXER_BIND(name)                                                                            \
    sMixer.name = reinterpret_cast<decltype(sMixer.name)>(SDL_LoadFunction(library, "Mix_" #name));          \
    all = all && sMixer.name != nullptr;
    VELORINE_MIXER_FUNCTIONS(VELORINE_MIXER_BIND)
#undef VELORINE_MIXER_BIND
    if (!all) {
        SDL_UnloadObject(library);
        return false;
    }
#endif
    loaded = true;
    return true;
}

// Only called once the mixer has been loaded (the back end is open).
const Mixer& mix() {
    return sMixer;
}

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.5 gives 64. Values outside the range are
// clamped.
int toMixVolume(float v) {
    return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

} // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
    // When this fails, mOpen is still false, so the destructor's call to end has nothing to undo.
    if (backend->open()) {
        return backend;
    }
    log("audio: no audio device (%s); sounds are recorded, not played", SDL_GetError());
    return std::make_unique<RecordingAudioBackend>();
}

bool SdlAudioBackend::open() {
    // The library is tried first, so SDL's audio subsystem is not started when the mixer can't be
    // loaded.
    if (!loadMixer() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // The result is not checked: opening goes on even if MP3 support is unavailable.
    mix().Init(MIX_INIT_MP3);
    if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int n = mix().AllocateChannels(kStartChannels);
    // Id 0 means no sound, and playEffect returns the same value when nothing was played.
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
    // insert reports true only for a new name, which limits the report to once per file. chunk and
    // music share this set for files that exist but fail to load.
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
        c = mix().LoadWAV(path.c_str());
        if (!c && mMissing.insert(file).second) {
            Diagnostics::missing("sound", file + " (" + SDL_GetError() + ")");
        }
    }
    // Remember failures too, so a missing sound is reported once, not on every play.
    mChunks.emplace(file, c);
    return c;
}

// Returns the music already held when the name matches, otherwise loads the new file and replaces
// it. Null means the file was not found or could not be loaded.
Mix_Music* SdlAudioBackend::music(const std::string& file) {
    if (mMusic && mMusicFile == file) {
        return mMusic;
    }
    std::string path = locate(file);
    if (path.empty()) {
        return nullptr;
    }
    Mix_Music* m = mix().LoadMUS(path.c_str());
    if (!m) {
        if (mMissing.insert(file).second) {
            Diagnostics::missing("sound", file + " (" + SDL_GetError() + ")");
        }
        return nullptr;
    }
    // The old music is released only after the new one has loaded, so a bad file leaves the
    // current music playing.
    if (mMusic) {
        mix().HaltMusic();
        mix().FreeMusic(mMusic);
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
    // Skipped while music plays, because loading another file through music would halt it.
    if (mOpen && !mix().PlayingMusic()) {
        music(file);
    }
}

// Gives the first idle channel, or grows the pool when all are busy: with 16 in use it asks for 32
// and returns 16, the first new one. A paused channel still counts as playing, so its sound is not
// overwritten.
int SdlAudioBackend::freeChannel() {
    int n = static_cast<int>(mChannelIds.size());
    for (int ch = 0; ch < n; ++ch) {
        if (!mix().Playing(ch)) {
            return ch;
        }
    }
    if (n >= kMaxChannels) {
        return -1;
    }
    int grown = mix().AllocateChannels(std::min(kMaxChannels, n * 2));
    // Sized by what the mixer actually gave, not by what was asked for.
    mChannelIds.resize(grown, 0);
    mChannelGains.resize(grown, 1.0f);
    return grown > n ? n : -1;
}

void SdlAudioBackend::applyVolume(int channel) {
    // The overall level and the sound's own gain multiply: 0.5 and 0.5 give a mixer volume of 32.
    mix().Volume(channel, toMixVolume(mEffectsVolume * mChannelGains[channel]));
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
    // Panning only lowers the far side. A pan of 0.5 gives left 128 and right 255; the centre
    // keeps both at 255.
    Uint8 left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1)));
    Uint8 right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1)));
    mix().SetPanning(ch, left, right);
    // The last argument counts extra repeats: 0 plays once, -1 loops without end.
    if (mix().PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        log("audio: cannot play %s (%s)", file.c_str(), SDL_GetError());
        return 0;
    }
    unsigned id = mNextId++;
    // This replaces the id of the channel's previous sound, so an old id can't stop the new one.
    mChannelIds[ch] = id;
    return id;
}

// Finds the channel still playing this id, or -1. A sound that ends by itself leaves its id in the
// table, hence the check with the mixer.
int SdlAudioBackend::channelOf(unsigned id) const {
    if (!mOpen || id == 0) {
        return -1;
    }
    for (int ch = 0; ch < static_cast<int>(mChannelIds.size()); ++ch) {
        if (mChannelIds[ch] == id) {
            return mix().Playing(ch) ? ch : -1;
        }
    }
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch >= 0) {
        mix().HaltChannel(ch);
        mChannelIds[ch] = 0;
    }
}

void SdlAudioBackend::stopAllEffects() {
    if (mOpen) {
        // Channel -1 addresses all channels at once, here and in the pause and resume calls.
        mix().HaltChannel(-1);
        std::fill(mChannelIds.begin(), mChannelIds.end(), 0);
    }
}

void SdlAudioBackend::pauseAllEffects() {
    if (mOpen) {
        mix().Pause(-1);
    }
}

void SdlAudioBackend::resumeAllEffects() {
    if (mOpen) {
        mix().Resume(-1);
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
    mix().VolumeMusic(toMixVolume(mMusicVolume));
    // Unlike PlayChannel, this counts plays rather than repeats, so 1 means once.
    if (mix().PlayMusic(m, loop ? -1 : 1) != 0) {
        log("audio: cannot play music %s (%s)", file.c_str(), SDL_GetError());
    }
}

void SdlAudioBackend::stopBackgroundMusic() {
    if (mOpen) {
        mix().HaltMusic();
    }
}

void SdlAudioBackend::pauseBackgroundMusic() {
    if (mOpen) {
        mix().PauseMusic();
    }
}

void SdlAudioBackend::resumeBackgroundMusic() {
    if (mOpen) {
        mix().ResumeMusic();
    }
}

bool SdlAudioBackend::isBackgroundMusicPlaying() {
    // Paused music still counts as playing, as with the recorder.
    return mOpen && mix().PlayingMusic();
}

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
    // The level is kept even when the back end is closed; playBackgroundMusic applies it again at
    // each start.
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mOpen) {
        mix().VolumeMusic(toMixVolume(mMusicVolume));
    }
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mOpen) {
        // Every channel is updated with its own gain, so sounds already playing change at once and
        // keep their balance.
        for (int ch = 0; ch < static_cast<int>(mChannelGains.size()); ++ch) {
            applyVolume(ch);
        }
    }
}

// Runs from the destructor as well as from callers; the check on mOpen makes a second call do
// nothing.
void SdlAudioBackend::end() {
    if (!mOpen) {
        return;
    }
    mOpen = false;
    // Playback stops before the chunks and music are freed, and those are freed before the mixer
    // closes.
    mix().HaltChannel(-1);
    mix().HaltMusic();
    for (auto& [file, c] : mChunks) {
        // Null entries are remembered load failures.
        if (c) {
            mix().FreeChunk(c);
        }
    }
    mChunks.clear();
    if (mMusic) {
        mix().FreeMusic(mMusic);
        mMusic = nullptr;
    }
    mix().CloseAudio();
    mix().Quit();
    // Balances the SDL_InitSubSystem call in open. The mixer library itself stays loaded for a
    // later back end.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine
