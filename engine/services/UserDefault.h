#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The persistent key-value store: ints and bools by key.
//
// File: "UserDefault.txt" in the data directory (the one given to
// setDataDirectory, else the one DataFolder::defaultPath finds). Text,
// one entry per line between a header and an end marker, so that a cut-off
// file is noticed:
//
//   velorine-store 1
//   haveSound=bool:true
//   limitLevel=int:3
//   end
//
// Keys are non-empty and contain no '=', no line break. A missing file
// reads as all defaults. A damaged one (cut off, bad lines, text after the
// end) keeps every entry that still reads, is copied to
// "UserDefault.txt.damaged" before anything can overwrite it, and is logged;
// when the copy cannot be made, nothing is written over the original and the
// game's changes live in memory only. CRLF line ends and a byte-order mark
// are read as if they were not there. Only regular files are read: a named
// pipe where the store belongs is refused rather than waited on.
//
// Several games may share a data folder (see DataFolder). Every set is a
// merge: under the folder's write lock the file is read again, only the keys
// this game changed since its last save are put over it (growing keys keep
// the larger value), and the whole file is written through a temporary of
// its own in the same folder (written, flushed, fsynced, renamed over the old
// one), so a crash leaves the old or the new file, never half of one. A
// change that could not be saved stays in memory and goes out with the next.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Tests and command-line flags point the store elsewhere; the next access
    // reads from there.
    static void setDataDirectory(const std::string& dir);
    // "" when none is set and none can be found (see DataFolder::defaultPath).
    static std::string getDataDirectory();
    static std::string getFilePath();

    enum class Type { INT, BOOL };
    // The keys the game keeps and their types. A damaged file's lines are
    // salvaged only for these; with none declared, for any key. A sound
    // file's other int and bool keys (a newer game's) are kept and written
    // back with every save.
    static void setKnownKeys(std::map<std::string, Type> keys);

    // Keys whose value only grows (the highest level unlocked): when two
    // games write them, the larger one stays.
    static void setGrowingKeys(std::set<std::string> keys);

    // Joins the data folder as one of its users (creating it) and removes
    // temporaries that a killed writer left there. False, with a sentence
    // for the player in `error`, when the folder cannot be used: no folder
    // could be found (dir is ""), or its lock file is a symbolic link or no
    // regular file. Other games on the same folder are no obstacle.
    static bool lockDataDirectory(const std::string& dir, std::string& error);
    // Gives a folder up (a scripted run's own store, before it removes it).
    static void unlockDataDirectory(const std::string& dir);
    // Whether some running game has joined the folder.
    static bool isDataDirectoryLocked(const std::string& dir);

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    // Several keys in one save, so that no kill can leave some of them
    // changed and the others not.
    // Several integers in one write, so a stop between them cannot keep
    // some and lose the others.
    void setIntegersForKeys(const std::vector<std::pair<std::string, int>>& values);
    void setBoolsForKeys(const std::vector<std::pair<std::string, bool>>& values);
    // Writes are immediate; this retries changes that could not be saved.
    void flush();
    // The next access reads the file again (another game may have saved);
    // changes not yet saved stay on top. A new data directory forgets them.
    void reload();
    // Runs after every file written: the browser keeps its folder in
    // IndexedDB, which only sees what is synced to it.
    static void setWrittenHook(std::function<void()> hook);

    struct Value {
        Type kind;
        int number;
    };

private:
    UserDefault() = default;
    void ensureLoaded();
    // Every storable one of `values` in one write; a key that cannot be
    // stored is logged and left out.
    void setValuesForKeys(const std::vector<std::pair<std::string, Value>>& values);
    bool write();

    std::map<std::string, Value> mValues;
    // Set by this game and not yet in the file.
    std::map<std::string, Value> mPending;
    bool mLoaded = false;
    inline static std::function<void()> sWrittenHook;
};

} // namespace engine
