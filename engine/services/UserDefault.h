#pragma once

#include <cstdint>
#include <functional>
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
// whole file through a temporary file of its own in the same folder (written,
// flushed, fsynced, renamed over the old one), so a crash leaves the old or
// the new file, never half of one. A missing file reads as all defaults.
// A damaged one (cut off, bad lines, text after the end) keeps every entry
// that still reads, is copied to "UserDefault.txt.damaged" before anything
// can overwrite it, and is logged; CRLF line ends and a byte-order mark are
// read as if they were not there.
//
// One process at a time owns a data folder: lockDataDirectory takes an
// advisory lock on "velorine.lock" there for the rest of the process's life.
// A process that cannot take it keeps its changes in memory only, so that it
// never writes a stale copy over the owner's progress.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Tests and command-line flags point the store elsewhere; the next access
    // reads from there.
    static void setDataDirectory(const std::string& dir);
    static std::string getDataDirectory();
    static std::string getFilePath();

    enum class Type { INT, BOOL };
    // The keys the game keeps and their types. A damaged file's lines are
    // salvaged only for these; with none declared, for any key.
    static void setKnownKeys(std::map<std::string, Type> keys);

    // Makes this process the owner of the data folder (creating it) and
    // removes temporaries that a killed writer left there. False when
    // another process owns it, with a sentence for the user in `error`; the
    // store then saves nothing into that folder. Taking a folder this
    // process owns already succeeds.
    static bool lockDataDirectory(const std::string& dir, std::string& error);
    // Gives a folder up (a scripted run's own store, before it removes it).
    static void unlockDataDirectory(const std::string& dir);
    // Folders that lock cannot be taken of: no process holds them.
    static bool isDataDirectoryLocked(const std::string& dir);

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    // Writes are immediate; kept for callers that flush.
    void flush();
    // Forgets what is in memory; the next access reads the file again.
    void reload();
    // Runs after every file written: the browser keeps its folder in
    // IndexedDB, which only sees what is synced to it.
    static void setWrittenHook(std::function<void()> hook);

private:
    using Kind = Type;
    struct Value {
        Kind kind;
        int number;
    };

    UserDefault() = default;
    void ensureLoaded();
    bool write();

    std::map<std::string, Value> mValues;
    bool mLoaded = false;
    inline static std::function<void()> sWrittenHook;
};

} // namespace engine
