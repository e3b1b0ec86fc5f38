#pragma once

#include <string>

namespace engine {

// The folder where the games of one player keep their progress. Several
// games may run on it at once (a launcher clicked twice), so it is shared:
//
// Its lock file "velorine.lock" carries two locks of the open-file kind
// (each open of the file is an owner of its own, in this process or in
// another). Byte 0 is taken alone by a game while it re-reads, merges and
// writes its store, and given back at once. Byte 1 is shared by every game
// using the folder for as long as it runs, so that a folder in use can be
// told from one that a killed run left behind. The lock file is never
// followed through a symbolic link and must be a regular file: anything else
// there is left alone, and the folder refused.
class DataFolder {
public:
    // The folder a game uses when it is given none: $XDG_DATA_HOME/velorine
    // when XDG_DATA_HOME is an absolute path (a relative one is ignored, as
    // the XDG rules say, and `note` says so), else $HOME/.local/share/velorine
    // when HOME is one. Otherwise "" and a sentence for the player in
    // `problem`: a store in whatever folder the game was started from would
    // be lost the next time.
    static std::string defaultPath(std::string& problem, std::string& note);

    // Marks this process as a user of `dir` (creating it) until leave or the
    // process's end. False with a sentence for the player in `error` when
    // the folder cannot be used. Joining a folder twice is fine.
    static bool join(const std::string& dir, std::string& error);
    static void leave(const std::string& dir);
    // Whether any process (this one included) has joined `dir`.
    static bool inUse(const std::string& dir);

    // Held by a game while it writes its store. Another game's write lasts
    // milliseconds; one that holds the lock far longer (stopped in a
    // debugger, say) makes take give up instead of freezing this game.
    class WriteLock {
    public:
        WriteLock() = default;
        ~WriteLock();
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;
        // False with the reason in `error` when the lock file cannot be used
        // or another game kept the lock past the patience.
        bool take(const std::string& dir, std::string& error);

    private:
        int mFd = -1;
    };
    // How long take waits for another game's write, in milliseconds.
    static void setPatience(int milliseconds);
};

} // namespace engine
