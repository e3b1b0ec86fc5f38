/*
 * Chooses the folder for the player's progress and coordinates the processes that share it,
 * through locks on two separate bytes of one lock file. Joining keeps the file's descriptor in a
 * process-wide table, which holds the shared user lock until leaving closes it; the in-use test
 * looks at the table, then probes that byte. A write lock opens the file afresh for its own
 * exclusive byte and retries until the patience runs out. Under Emscripten no locks are taken, and
 * the table alone tells whether a folder is in use.
 */
#include "engine/services/DataFolder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockName = "velorine.lock";

int& patience() {
    static int ms = 2000;
    return ms;
}

// Lock files this process holds open as a user, by folder.
std::map<std::string, int>& joined() {
    // Keyed by the text of the path, so two spellings of one folder are two entries.
    static std::map<std::string, int> folders;
    return folders;
}

bool absolutePath(const char* value) {
    return value && value[0] == '/';
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a device";
}

// Opens the folder's lock file, creating both. Never through a symbolic
// link: one pointing at the store had the lock write over the progress.
int openLockFile(const std::string& dir, std::string& error) {
    std::error_code ec;
    // The result is not checked here: without the folder the open below fails too, and its message
    // reaches the caller.
    fs::create_directories(dir, ec);
    const std::string path = dir + "/" + kLockName;
    // O_RDWR serves both kinds of lock, as an exclusive one needs a writable descriptor and a
    // shared one a readable descriptor. O_CLOEXEC matters to the locks: a program started by the
    // game would otherwise inherit the open file and keep its locks alive after the game closed
    // it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? path + " is a symbolic link, which the game does not follow"
                               : path + " cannot be opened (" + std::strerror(errno) + ")";
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + " is " + kindOf(info.st_mode) + ", not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

#ifndef __EMSCRIPTEN__
constexpr off_t kWriteByte = 0;
constexpr off_t kUserByte = 1;

// The range is zeroed first because open-file locks require l_pid to be 0. One byte per purpose
// lets a writer and the users hold their locks together without conflict.
struct flock byteAt(short type, off_t byte) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return range;
}

// Filesystems without locks (some network and user-space ones) leave the
// game writing as it always did, without them.
bool locksUnsupported(int error) {
    return error == EINVAL || error == ENOLCK || error == ENOSYS || error == EOPNOTSUPP;
}
#endif

} // namespace

std::string DataFolder::defaultPath(std::string& problem, std::string& note) {
    problem.clear();
    note.clear();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (absolutePath(xdg)) {
        return std::string(xdg) + "/velorine";
    }
    // An empty value counts as unset and gets no note. A relative one leaves its note even when
    // HOME then works: XDG_DATA_HOME=data with HOME=/home/p gives /home/p/.local/share/velorine
    // and the note.
    if (xdg && *xdg) {
        note = std::string("XDG_DATA_HOME (") + xdg + ") is not an absolute path, so it is ignored";
    }
    const char* home = std::getenv("HOME");
    if (absolutePath(home)) {
        return std::string(home) + "/.local/share/velorine";
    }
    problem = "there is no folder to keep the progress in: ";
    problem += home && *home ? std::string("HOME (") + home + ") is not an absolute path"
                             : std::string("HOME is not set");
    if (!note.empty()) {
        problem += ", and " + note;
    }
    problem += ". Set HOME, or give the folder with --data-dir DIR.";
    return "";
}

bool DataFolder::join(const std::string& dir, std::string& error) {
    if (joined().count(dir)) {
        return true;
    }
    const int fd = openLockFile(dir, error);
    if (fd < 0) {
        return false;
    }
#ifndef __EMSCRIPTEN__
    // Nobody takes this byte alone, so a shared lock on it never waits.
    struct flock range = byteAt(F_RDLCK, kUserByte);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0 && !locksUnsupported(errno)) {
        error = dir + "/" + kLockName + " cannot be locked (" + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
#endif
    // The descriptor has to stay open, since closing it would drop the shared lock.
    joined()[dir] = fd;
    return true;
}

void DataFolder::leave(const std::string& dir) {
    auto it = joined().find(dir);
    if (it != joined().end()) {
        ::close(it->second);
        joined().erase(it);
    }
}

bool DataFolder::inUse(const std::string& dir) {
    if (joined().count(dir)) {
        return true;
    }
#ifdef __EMSCRIPTEN__
    return false;
#else
    // Without O_CREAT, asking about a folder never creates its lock file. A file that cannot be
    // opened counts as not in use.
    const int fd = ::open((dir + "/" + kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Asks whether an exclusive lock could be placed, without placing it. A shared lock held
    // through another open of the file conflicts and is reported in range; when nothing conflicts,
    // l_type comes back as F_UNLCK.
    struct flock range = byteAt(F_WRLCK, kUserByte);
    const bool used = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return used;
#endif
}

void DataFolder::setPatience(int milliseconds) {
    patience() = milliseconds;
}

bool DataFolder::WriteLock::take(const std::string& dir, std::string& error) {
    if (mFd >= 0) {
        return true;
    }
    const int fd = openLockFile(dir, error);
    if (fd < 0) {
        return false;
    }
#ifndef __EMSCRIPTEN__
    // Polled rather than waited on, so that a stuck owner costs a bounded wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience());
    for (;;) {
        struct flock range = byteAt(F_WRLCK, kWriteByte);
        if (::fcntl(fd, F_OFD_SETLK, &range) == 0 || locksUnsupported(errno)) {
            break;
        }
        // Saved at once, since later calls may change errno before the message is built.
        const int why = errno;
        const bool busy = why == EAGAIN || why == EACCES;
        // The deadline is tested only after a failed try, so even a patience of 0 makes one
        // attempt. A busy or interrupted try is repeated after 2 ms; other errors end the wait
        // immediately.
        if ((!busy && why != EINTR) || std::chrono::steady_clock::now() >= until) {
            error = busy ? "another game has been writing to " + dir + " for over " +
                               std::to_string(patience()) + " ms"
                         : dir + "/" + kLockName + " cannot be locked (" + std::strerror(why) + ")";
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
#endif
    // Stored only on success, so after a failed take the destructor has nothing to close and take
    // can be called again.
    mFd = fd;
    return true;
}

DataFolder::WriteLock::~WriteLock() {
    // Closing the file gives its locks back.
    if (mFd >= 0) {
        ::close(mFd);
    }
}

} // namespace engine
