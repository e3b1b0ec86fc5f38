#pragma once

#include <cstdint>
#include <string>

namespace velorine {

struct Options;

namespace play {

// The store of a run: the folder given, or a fresh temporary one (a copy of
// `dataFrom` when given) that goes when the run ends.
class RunStore {
public:
    RunStore() = default;
    ~RunStore();
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

    bool open(const Options& options, std::string& error);
    bool open(const std::string& dataDir, const std::string& dataFrom, std::string& error);

private:
    std::string mDir;
};

// The local clock of a run: starts at the time given (or the system's at
// launch) and advances with the frames, 60 to the second.
class FrameClock {
public:
    explicit FrameClock(const Options& options);
    // "YYYY-MM-DD HH:MM:SS", or "" for the system's time.
    explicit FrameClock(const std::string& clock);
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    void set(int64_t seconds);
    int64_t launch() const { return mBase; }

private:
    static unsigned frame();
    int64_t mBase = 0;
    unsigned mBaseFrame = 0;
};

} // namespace play
} // namespace velorine
