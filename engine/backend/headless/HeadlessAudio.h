#pragma once

#include "engine/services/AudioEngine.h"

#include <set>
#include <string>

namespace engine {

// The sound card of a headless run: the calls are recorded, and every sound
// asked for is looked for and read as the window's mixer would read it, so a
// missing or broken sound is reported (once) headless too.
class HeadlessAudioBackend : public RecordingAudioBackend {
public:
    void preloadEffect(const std::string& file) override;
    void preloadBackgroundMusic(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;

private:
    void check(const std::string& file);
    std::set<std::string> mChecked;
};

// "" when `bytes` are a sound the mixer plays: a PCM WAV or an MPEG audio
// stream whose frames run whole to its end. Otherwise what is wrong.
std::string soundProblem(const std::string& bytes);

} // namespace engine
