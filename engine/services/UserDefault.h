#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// The persistent key-value store: ints and bools by key.
//
// File: "UserDefault.txt" in the data directory ($XDG_DATA_HOME/velorine,
// else ~/.local/share/velorine, or the one given to setDataDirectory). Text,
// one entry per line between a header and an end marker, so that a cut-off
// file is noticed:
//
//   velorine-store 1
//   haveSound=bool:true
//   limitLevel=int:3
//   end
//
// Keys are non-empty and contain no '=', no line break. Every set writes the
// whole file through a temporary file in the same folder (written, flushed,
// fsynced, renamed over the old one), so a crash leaves the old or the new
// file, never half of one. A missing file reads as all defaults; a truncated
// or corrupt one too, with one log line, and the next write replaces it.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Tests and command-line flags point the store elsewhere; the next access
    // reads from there.
    static void setDataDirectory(const std::string& dir);
    static std::string getDataDirectory();
    static std::string getFilePath();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    // Writes are immediate; kept for callers that flush.
    void flush();
    // Forgets what is in memory; the next access reads the file again.
    void reload();

private:
    enum class Kind { INT, BOOL };
    struct Value {
        Kind kind;
        int64_t number;
    };

    UserDefault() = default;
    void ensureLoaded();
    bool write();

    std::map<std::string, Value> mValues;
    bool mLoaded = false;
};

} // namespace engine
