#pragma once

#include "engine/core/Types.h"
#include "engine/events/Touch.h"

#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
}

namespace velorine::play {

// Hears every touch and host answer of a windowed session with the frame it
// came before, and writes them as a play script that replays the session.
class Recorder {
public:
    struct Entry {
        unsigned frame;
        bool host;
        engine::TouchPhase phase;
        engine::Vec2 point;
        int number;
    };

    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts listening to touches (ahead of the game, taking none from it).
    void listen();
    void touch(unsigned frame, engine::TouchPhase phase, engine::Vec2 point);
    void host(unsigned frame, int n);

    // The script: `args` on its first line, then lines up to `endFrame`.
    std::string script(const std::string& args, unsigned endFrame) const;
    const std::vector<Entry>& entries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
    engine::EventListenerTouchOneByOne* mListener = nullptr;
};

} // namespace velorine::play
