/*
 * Gives a run its store folder and its clock, and takes both away at the end. RunStore::open
 * leaves a named folder alone; otherwise it clears out stale temporary stores, makes and locks a
 * new one, fills it from dataFrom and last points UserDefault at it. FrameClock replaces the
 * Device clock with a callback that derives the seconds from the current runner's frame number.
 * That callback reads the FrameClock object itself, so the destructor has to reset the clock.
 */
#include "app/play/RunSetup.h"

#include "app/Options.h"
#include "app/play/Script.h"
#include "engine/platform/Runner.h"
#include "engine/services/Device.h"
#include "engine/services/UserDefault.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace velorine::play {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStorePrefix = "velorine-play-";
// A store folder younger than this may belong to a run still taking its lock.
constexpr auto kStaleAge = std::chrono::minutes(1);

// Removes the stores of runs that were killed: unlocked and not new. One
// without a lock file is left alone: a run that takes no lock may own it.
void removeStaleStores(const fs::path& temp) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(temp, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code entryEc;
        if (name.rfind(kStorePrefix, 0) != 0 || !entry.is_directory(entryEc) ||
            now - entry.last_write_time(entryEc) < kStaleAge || entryEc ||
            !fs::exists(entry.path() / "velorine.lock", entryEc) ||
            engine::UserDefault::isDataDirectoryLocked(entry.path().string())) {
            continue;
        }
        fs::remove_all(entry.path(), entryEc);
    }
}

} // namespace

bool RunStore::open(const Options& options, std::string& error) {
    return open(options.dataDir, options.dataFrom, error);
}

bool RunStore::open(const std::string& dataDir, const std::string& dataFrom, std::string& error) {
    if (!dataDir.empty()) {
        return true; // main() pointed the store there already
    }
    const fs::path temp = fs::temp_directory_path();
    removeStaleStores(temp);
    std::string pattern = (temp / (std::string(kStorePrefix) + "XXXXXX")).string();
    // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real path.
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder for the store";
        return false;
    }
    // Set before the steps that can still fail, so that the destructor removes the folder after
    // those too.
    mDir = pattern;
    if (!engine::UserDefault::lockDataDirectory(mDir, error)) {
        return false;
    }
    if (!dataFrom.empty()) {
        std::error_code ec;
        // The folder is already locked here; skip_existing keeps what is in it instead of failing
        // on a file of the same name.
        fs::copy(dataFrom, mDir, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
        if (ec) {
            error = "cannot copy the store from " + dataFrom + ": " + ec.message();
            return false;
        }
    }
    engine::UserDefault::setDataDirectory(mDir);
    return true;
}

RunStore::~RunStore() {
    // mDir stays empty when a data folder was named, so that folder is not deleted.
    if (!mDir.empty()) {
        engine::UserDefault::unlockDataDirectory(mDir);
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
}

FrameClock::FrameClock(const Options& options) : FrameClock(options.clock) {}

FrameClock::FrameClock(const std::string& clock) {
    if (clock.empty() || !parseClock(clock, mBase)) {
        mBase = engine::Device::getLocalSeconds();
    }
    // The division drops part seconds: with mBaseFrame 0, frame 119 adds 1 and frame 120 adds 2.
    engine::Device::setClock([this] { return mBase + static_cast<int64_t>((frame() - mBaseFrame) / 60); });
}

FrameClock::~FrameClock() {
    engine::Device::resetClock();
}

void FrameClock::set(int64_t seconds) {
    // Moving both bases restarts the second: after a set at frame 90 the next tick comes at frame
    // 150.
    mBase = seconds;
    mBaseFrame = frame();
}

unsigned FrameClock::frame() {
    engine::Runner* runner = engine::Runner::current();
    return runner ? runner->getFrame() : 0;
}

} // namespace velorine::play
