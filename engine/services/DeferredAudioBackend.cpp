/*
 * Queues audio requests while no real back end exists and replays them when open() supplies one;
 * after that, calls are forwarded. Before the switch the methods only edit the kept state, so a
 * stop or resume undoes an earlier request instead of being replayed itself. Effect ids come from
 * a counter in this class, and a map filled by open() and playEffect() turns them into the real
 * back end's ids. With a null back end the object still counts as open and plays nothing.
 */
#include "engine/services/DeferredAudioBackend.h"

#include <algorithm>

namespace engine {

void DeferredAudioBackend::open(std::unique_ptr<AudioBackend> real) {
    // Only the first call counts, because the ids in mRealIds belong to the back end given then.
    if (mOpen) {
        return;
    }
    // Set even when `real` is null, so that later calls stop queueing for a device that never
    // came.
    mOpen = true;
    mReal = std::move(real);
    if (!mReal) {
        return;
    }
    // Volumes go first so that nothing below starts at the wrong loudness. One that was never set
    // is not sent.
    if (mHasMusicVolume) {
        mReal->setBackgroundMusicVolume(mMusicVolume);
    }
    if (mHasEffectsVolume) {
        mReal->setEffectsVolume(mEffectsVolume);
    }
    for (const std::string& file : mEffectPreloads) {
        mReal->preloadEffect(file);
    }
    for (const std::string& file : mMusicPreloads) {
        mReal->preloadBackgroundMusic(file);
    }
    if (!mMusic.empty()) {
        // The pause has to follow the play call, since it acts on music already started.
        mReal->playBackgroundMusic(mMusic, mMusicLoop);
        if (mMusicPaused) {
            mReal->pauseBackgroundMusic();
        }
    }
    for (const Effect& e : mEffects) {
        // If the game holds id 3 and the real back end answers 1, mRealIds[3] becomes 1 and
        // stopEffect(3) reaches the right sound.
        mRealIds[e.id] = mReal->playEffect(e.file, e.loop, e.pitch, e.pan, e.gain);
    }
    // After the loop, so that the pause covers the effects just started.
    if (mEffectsPaused) {
        mReal->pauseAllEffects();
    }
    mEffectPreloads.clear();
    mMusicPreloads.clear();
    mEffects.clear();
}

void DeferredAudioBackend::preloadEffect(const std::string& file) {
    if (mOpen) {
        if (mReal) {
            mReal->preloadEffect(file);
        }
        return;
    }
    mEffectPreloads.push_back(file);
}

void DeferredAudioBackend::preloadBackgroundMusic(const std::string& file) {
    if (mOpen) {
        if (mReal) {
            mReal->preloadBackgroundMusic(file);
        }
        return;
    }
    mMusicPreloads.push_back(file);
}

unsigned DeferredAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                          float gain) {
    // Taken before the branch, so the count runs on across open() and a queued effect does not
    // share its id with a later one.
    const unsigned id = mNextId++;
    if (mOpen) {
        if (mReal) {
            mRealIds[id] = mReal->playEffect(file, loop, pitch, pan, gain);
        }
        return id;
    }
    mEffects.push_back({id, file, loop, pitch, pan, gain});
    return id;
}

void DeferredAudioBackend::stopEffect(unsigned id) {
    if (!mOpen) {
        mEffects.erase(
            std::remove_if(mEffects.begin(), mEffects.end(), [id](const Effect& e) { return e.id == id; }),
            mEffects.end());
        return;
    }
    auto it = mRealIds.find(id);
    if (it != mRealIds.end()) {
        if (mReal) {
            mReal->stopEffect(it->second);
        }
        mRealIds.erase(it);
    }
}

void DeferredAudioBackend::stopAllEffects() {
    if (!mOpen) {
        mEffects.clear();
        return;
    }
    // With the map empty, a late stopEffect() for one of these ids finds nothing and is ignored.
    mRealIds.clear();
    if (mReal) {
        mReal->stopAllEffects();
    }
}

void DeferredAudioBackend::pauseAllEffects() {
    if (!mOpen) {
        mEffectsPaused = true;
    } else if (mReal) {
        mReal->pauseAllEffects();
    }
}

void DeferredAudioBackend::resumeAllEffects() {
    if (!mOpen) {
        mEffectsPaused = false;
    } else if (mReal) {
        mReal->resumeAllEffects();
    }
}

void DeferredAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    if (!mOpen) {
        mMusic = file;
        mMusicLoop = loop;
        // A pause of the former track does not carry over to the new one.
        mMusicPaused = false;
    } else if (mReal) {
        mReal->playBackgroundMusic(file, loop);
    }
}

void DeferredAudioBackend::stopBackgroundMusic() {
    if (!mOpen) {
        mMusic.clear();
        mMusicPaused = false;
    } else if (mReal) {
        mReal->stopBackgroundMusic();
    }
}

void DeferredAudioBackend::pauseBackgroundMusic() {
    if (!mOpen) {
        // Without a track there is nothing to pause, so the flag stays false.
        mMusicPaused = !mMusic.empty();
    } else if (mReal) {
        mReal->pauseBackgroundMusic();
    }
}

void DeferredAudioBackend::resumeBackgroundMusic() {
    if (!mOpen) {
        mMusicPaused = false;
    } else if (mReal) {
        mReal->resumeBackgroundMusic();
    }
}

bool DeferredAudioBackend::isBackgroundMusicPlaying() {
    if (!mOpen) {
        // Paused music still counts as playing, as with the real back ends.
        return !mMusic.empty();
    }
    return mReal && mReal->isBackgroundMusicPlaying();
}

void DeferredAudioBackend::setBackgroundMusicVolume(float volume) {
    if (!mOpen) {
        mHasMusicVolume = true;
        mMusicVolume = volume;
    } else if (mReal) {
        mReal->setBackgroundMusicVolume(volume);
    }
}

void DeferredAudioBackend::setEffectsVolume(float volume) {
    if (!mOpen) {
        mHasEffectsVolume = true;
        mEffectsVolume = volume;
    } else if (mReal) {
        mReal->setEffectsVolume(volume);
    }
}

void DeferredAudioBackend::end() {
    if (mReal) {
        mReal->end();
    }
    mEffects.clear();
    mRealIds.clear();
}

} // namespace engine
