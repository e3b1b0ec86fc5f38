/*
 * Keeps integer and boolean settings in a small text file in the data folder. The first get or set
 * loads the file into a map, and each accepted set rewrites the whole file from that map through a
 * temporary and a rename. Loading salvages the entries it can read and sets a copy of a damaged
 * file aside. lockDataDirectory() claims the folder for one process; where it is refused, values
 * can still be read and changed in memory but are not written.
 */
#include "engine/services/UserDefault.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A store is this header, one "key=type:value" line per entry such as "music=bool:true", and the
// end marker, whose absence shows that the file was cut short.
constexpr const char* kHeader = "velorine-store 1";
constexpr const char* kEnd = "end";
constexpr const char* kFileName = "UserDefault.txt";
constexpr const char* kLockName = "velorine.lock";
// writeAtomically() adds a random suffix to this stem and lockDataDirectory() deletes whatever
// starts with it, so the store and its ".damaged" copy must not begin with the same text.
constexpr const char* kTempStem = "UserDefault.txt.tmp";

std::string& dataDirOverride() {
    static std::string dir;
    return dir;
}

std::map<std::string, UserDefault::Type>& knownKeys() {
    static std::map<std::string, UserDefault::Type> keys;
    return keys;
}

// The folder another process owns, where this one saves nothing.
std::string& foreignDir() {
    static std::string dir;
    return dir;
}

// Lock files this process holds open, by folder.
std::map<std::string, int>& heldLocks() {
    static std::map<std::string, int> locks;
    return locks;
}

// "=" ends the key and a line break ends the entry, so a key with either could not be read back. A
// colon is allowed, as the loader looks for it only after the "=".
bool validKey(const std::string& key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string::npos;
}

enum class Number { GOOD, CLAMPED, BAD };

// Decimal digits with an optional sign; out of the 32-bit range it is
// clamped rather than wrapped.
Number parseInt(const std::string& text, int& out) {
    // Skips one sign. An empty text or a lone sign leaves no digits and is BAD.
    std::size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    if (i == text.size() || text.find_first_not_of("0123456789", i) != std::string::npos) {
        return Number::BAD;
    }
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // 3000000000 fits a long long but not an int and becomes INT_MAX; a number too long even for a
    // long long sets ERANGE and is clamped by its sign.
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN) {
        out = text[0] == '-' ? INT_MIN : INT_MAX;
        return Number::CLAMPED;
    }
    out = static_cast<int>(v);
    return Number::GOOD;
}

// Writes `text` to `path` through a temporary of its own in the same folder.
bool writeAtomically(const std::string& dir, const std::string& path, const std::string& text) {
    // mkstemp fills in the X's and creates a new file, so two writers never share one. The same
    // folder keeps the rename within one file system, where it replaces the old file in a single
    // step.
    std::string temp = dir + "/" + kTempStem + "-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    // A write may take only part of the data, so the loop goes on from `done`; an interrupted one
    // is tried again.
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            ok = false;
        }
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file. The call stands before `ok` so that it runs in any case, as does the
    // close below.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // Unlinking may change errno, which write() prints as the reason for the failure.
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    // Make the rename itself durable.
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

std::string describe(const std::map<std::string, int>& salvagedInts,
                     const std::map<std::string, bool>& bools) {
    std::string list;
    for (const auto& [key, value] : salvagedInts) {
        list += (list.empty() ? "" : ", ") + key + "=" + std::to_string(value);
    }
    for (const auto& [key, value] : bools) {
        list += (list.empty() ? "" : ", ") + key + "=" + (value ? "true" : "false");
    }
    return list.empty() ? "nothing" : list;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

void UserDefault::setDataDirectory(const std::string& dir) {
    dataDirOverride() = dir;
    // Forgets the values of the former folder; otherwise the next set would write them into the
    // new one.
    getInstance()->reload();
}

// The override comes first, then XDG_DATA_HOME, then HOME, then the current folder. Empty values
// count as not set.
std::string UserDefault::getDataDirectory() {
    if (!dataDirOverride().empty()) {
        return dataDirOverride();
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        return std::string(xdg) + "/velorine";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/velorine";
}

std::string UserDefault::getFilePath() {
    return getDataDirectory() + "/" + kFileName;
}

// Must come before the first get or set, since keys are checked only while loading. An empty map
// turns the check off.
void UserDefault::setKnownKeys(std::map<std::string, Type> keys) {
    knownKeys() = std::move(keys);
}

bool UserDefault::lockDataDirectory(const std::string& dir, std::string& error) {
    // flock belongs to the open file, so a second open in this same process would be refused by
    // our own lock.
    if (heldLocks().count(dir)) {
        return true;
    }
    // Assumes refusal until the lock is held, so both failing returns below leave write() switched
    // off for this folder.
    foreignDir() = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string lockPath = dir + "/" + kLockName;
    // Opened without truncating, because the file may hold the process number of the current
    // owner, which the message below needs.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error =
            "cannot lock the data folder " + dir + " (" + std::strerror(errno) + "); progress is not saved";
        return false;
    }
    // LOCK_NB refuses at once instead of waiting. The system drops the lock when its owner ends,
    // even if killed, so a leftover lock file does not block anyone.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : "";
        // Cuts the newline written after the number. If nothing but blanks was read, npos + 1 is 0
        // and the whole text goes.
        holder.erase(holder.find_last_not_of(" \n") + 1);
        error = "another Velorine" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                " is using the data folder " + dir +
                "; this one runs without saving its progress. Close the other one, or give this one "
                "another --data-dir.";
        ::close(fd);
        return false;
    }
    foreignDir().clear();
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter number would leave digits of an older one behind it. The number
    // serves only the message above, so a failed write does no harm.
    if (::ftruncate(fd, 0) == 0) {
        ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
    // The descriptor stays open on purpose: closing it would give up the lock.
    heldLocks()[dir] = fd;
    // We are the only writer now: temporaries here were left by a killed one.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().rfind(kTempStem, 0) == 0) {
            fs::remove(entry.path(), ec);
            log("store: removed %s, left by an interrupted write", entry.path().string().c_str());
        }
    }
    return true;
}

// Closing the descriptor releases the lock; the lock file itself stays in the folder.
void UserDefault::unlockDataDirectory(const std::string& dir) {
    auto it = heldLocks().find(dir);
    if (it != heldLocks().end()) {
        ::close(it->second);
        heldLocks().erase(it);
    }
}

bool UserDefault::isDataDirectoryLocked(const std::string& dir) {
    if (heldLocks().count(dir)) {
        return true;
    }
    const int fd = ::open((dir + "/" + kLockName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A shared lock is refused only while someone holds the exclusive one. If it is granted, the
    // close below gives it back at once.
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

// Nothing is read here; the next get or set loads the file.
void UserDefault::reload() {
    mValues.clear();
    mLoaded = false;
}

void UserDefault::ensureLoaded() {
    if (mLoaded) {
        return;
    }
    // Set before reading, so a missing or unreadable file is tried once and not on every call.
    mLoaded = true;
    mValues.clear();
    const std::string path = getFilePath();
    std::string text, error;
    if (!FileUtils::readPath(path, text, error)) {
        if (error != "no such file") {
            log("store %s cannot be read (%s); using defaults", path.c_str(), error.c_str());
        }
        return; // first run: all defaults
    }
    // Editors on other systems add these; they are not damage.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    std::vector<std::string> problems;
    auto note = [&problems](std::string what) {
        // Each text is noted once, so a long tail after the end marker does not fill the log.
        if (std::find(problems.begin(), problems.end(), what) == problems.end()) {
            problems.push_back(std::move(what));
        }
    };
    bool sawHeader = false, sawEnd = false;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool cut = end == std::string::npos;
        std::string line = text.substr(start, cut ? std::string::npos : end - start);
        start = cut ? text.size() : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The writer ends every line with a newline, so a last line without one may have lost
        // characters: "score=int:12" could be the start of 1234. It is dropped rather than
        // trusted.
        if (cut && !line.empty()) {
            note("cut off inside a line");
            continue;
        }
        if (lineNumber == 1 && line == kHeader) {
            sawHeader = true;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (line == kEnd && !sawEnd) {
            sawEnd = true;
            continue;
        }
        // Noted as damage, but the line is still read like the others.
        if (sawEnd) {
            note("text after the end marker");
        }
        const auto eq = line.find('=');
        // Without an "=" the colon is npos as well, so one test below covers both. "volume=int:7"
        // splits into "volume", "int" and "7".
        const auto colon = eq == std::string::npos ? eq : line.find(':', eq);
        if (eq == 0 || colon == std::string::npos) {
            note("line " + std::to_string(lineNumber) + " malformed");
            continue;
        }
        const std::string key = line.substr(0, eq);
        const std::string type = line.substr(eq + 1, colon - eq - 1);
        const std::string value = line.substr(colon + 1);
        const auto known = knownKeys().find(key);
        const bool isInt = type == "int", isBool = type == "bool";
        if (!validKey(key) || (!knownKeys().empty() && known == knownKeys().end())) {
            note("unknown key \"" + key + "\"");
            continue;
        }
        // A registered key must have its registered type; the type written in the file does not
        // override it.
        if ((!isInt && !isBool) || (known != knownKeys().end() && (known->second == Type::INT) != isInt)) {
            note("line " + std::to_string(lineNumber) + " has the wrong type");
            continue;
        }
        if (isInt) {
            int number = 0;
            const Number read = parseInt(value, number);
            if (read == Number::BAD) {
                note("line " + std::to_string(lineNumber) + " has a bad number");
                continue;
            }
            // Clamping is logged but not noted as damage, so it alone causes no ".damaged" copy.
            if (read == Number::CLAMPED) {
                log("store: %s=%s does not fit 32 bits; read as %d", key.c_str(), value.c_str(), number);
            }
            ints[key] = number;
            // The last readable line for a key wins. Erasing it from the other map keeps a key
            // from ending up with two types.
            bools.erase(key);
        } else if (value == "true" || value == "false") {
            bools[key] = value == "true";
            ints.erase(key);
        } else {
            note("line " + std::to_string(lineNumber) + " has a bad value");
        }
    }
    if (!sawHeader) {
        note("no header");
    }
    if (!sawEnd) {
        note("cut off before the end marker");
    }
    for (const auto& [key, value] : ints) {
        mValues[key] = Value{Kind::INT, value};
    }
    for (const auto& [key, value] : bools) {
        mValues[key] = Value{Kind::BOOL, value ? 1 : 0};
    }
    if (problems.empty()) {
        return;
    }
    std::string why;
    for (const std::string& p : problems) {
        why += (why.empty() ? "" : "; ") + p;
    }
    // The original goes beside the store before any write can replace it.
    const std::string copy = path + ".damaged";
    std::string original;
    // Read again because `text` may have lost its byte order mark, and the copy should match the
    // file byte for byte.
    FileUtils::readPath(path, original, error);
    const bool kept = original.empty() || writeAtomically(getDataDirectory(), copy, original);
    // The temporary strings behind these c_str() calls live until the end of the statement, so
    // they outlast the log call.
    log("store %s is damaged (%s); salvaged %s; %s", path.c_str(), why.c_str(), describe(ints, bools).c_str(),
        original.empty() ? "it was empty"
        : kept           ? ("the original is kept as " + copy).c_str()
                         : ("the original could not be copied to " + copy).c_str());
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = mValues.find(key);
    // A value stored under the other type counts as absent; nothing is converted.
    if (it == mValues.end() || it->second.kind != Kind::INT) {
        return defaultValue;
    }
    return static_cast<int>(it->second.number);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!validKey(key)) {
        log("store: key \"%s\" cannot be stored", key.c_str());
        return;
    }
    // Loading must come first: write() replaces the whole file, and an empty map would lose all
    // the other entries.
    ensureLoaded();
    mValues[key] = Value{Kind::INT, value};
    write();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = mValues.find(key);
    if (it == mValues.end() || it->second.kind != Kind::BOOL) {
        return defaultValue;
    }
    return it->second.number != 0;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    if (!validKey(key)) {
        log("store: key \"%s\" cannot be stored", key.c_str());
        return;
    }
    ensureLoaded();
    // Booleans share the number field as 1 or 0; the kind decides how they are written and read.
    mValues[key] = Value{Kind::BOOL, value ? 1 : 0};
    write();
}

void UserDefault::flush() {
    // Before a load the map is empty, and writing it would wipe the stored values.
    if (mLoaded) {
        write();
    }
}

bool UserDefault::write() {
    const std::string dir = getDataDirectory();
    if (dir == foreignDir()) {
        return false; // said once, when the lock was refused
    }
    std::error_code ec;
    // An error here is not checked, as the temporary file then cannot be created and the failure
    // is reported below.
    fs::create_directories(dir, ec);
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : mValues) {
        text += key;
        text += value.kind == Kind::INT ? "=int:" + std::to_string(value.number)
                                        : std::string("=bool:") + (value.number ? "true" : "false");
        text += "\n";
    }
    text += std::string(kEnd) + "\n";
    const std::string path = dir + "/" + kFileName;
    if (!writeAtomically(dir, path, text)) {
        // errno is still that of the step that failed, since writeAtomically() restores it after
        // cleaning up.
        log("store: cannot write %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    // Runs only after the new file is in place, not for refused or failed writes.
    if (sWrittenHook) {
        sWrittenHook();
    }
    return true;
}

void UserDefault::setWrittenHook(std::function<void()> hook) {
    sWrittenHook = std::move(hook);
}

} // namespace engine
