/*
 * Keeps integer and boolean settings by key in a text file that several games may share. Getters
 * go through ensureLoaded(), which parses the file into mValues; setters put the change into
 * mPending, merge it into mValues and call write(). write() takes the folder's lock, reads the
 * file afresh, lays mPending over it and replaces it by a rename, so another game's changes to
 * other keys survive. Pending changes are cleared only when that succeeds or the folder is
 * switched. A damaged file gives up the entries that parse, and its bytes are copied aside before
 * it is replaced.
 */
#include "engine/services/UserDefault.h"

#include "engine/services/DataFolder.h"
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
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Type = UserDefault::Type;
using Value = UserDefault::Value;

constexpr const char* kHeader = "velorine-store 1";
constexpr const char* kEnd = "end";
constexpr const char* kFileName = "UserDefault.txt";
// clearTemporaries() deletes whatever starts with this stem, so neither the store's name nor that
// of the damaged copy may start with it.
constexpr const char* kTempStem = "UserDefault.txt.tmp";
constexpr const char* kDamagedSuffix = ".damaged";
// The log line is cut at 1,024 bytes: what was kept and where the original
// went come first, and only this many problems and entries are named.
constexpr std::size_t kNamedProblems = 6;
constexpr std::size_t kNamedEntries = 8;
constexpr std::size_t kQuotedKeyBytes = 40;

std::string& dataDirOverride() {
    static std::string dir;
    return dir;
}

// An empty map turns the check off: entry() then takes any valid key whose type is int or bool.
std::map<std::string, Type>& knownKeys() {
    static std::map<std::string, Type> keys;
    return keys;
}

std::set<std::string>& growingKeys() {
    static std::set<std::string> keys;
    return keys;
}

// '=' would end the key early when it is read back, and a line break would split the entry. ':' is
// fine, since entry() looks for it only after the '='.
bool validKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}

enum class Number { GOOD, CLAMPED, BAD };

// Decimal digits with an optional sign; out of the 32-bit range it is
// clamped rather than wrapped.
Number parseInt(const std::string& text, int& out) {
    // Skips one sign. Empty text and a lone "-" leave i at the end and count as BAD.
    std::size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    if (i == text.size() || text.find_first_not_of("0123456789", i) != std::string::npos) {
        return Number::BAD;
    }
    // strtoll sets errno on overflow but does not clear it on success. "3000000000" fits long long
    // but not int, and becomes 2147483647.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN) {
        out = text[0] == '-' ? INT_MIN : INT_MAX;
        return Number::CLAMPED;
    }
    out = static_cast<int>(v);
    return Number::GOOD;
}

// Writes `text` to `path` through a temporary of its own in the same folder.
bool writeAtomically(const std::string& dir, const std::string& path, const std::string& text) {
    std::string temp = dir + "/" + kTempStem + "-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    // write() may take only part of the text or be interrupted by a signal; in both cases the loop
    // goes on from `done`.
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            ok = false;
        }
    }
    // Syncing before the rename keeps the store's name from pointing to data that never reached
    // the disk. The calls stand left of `&& ok` so that the descriptor is closed after a failure
    // as well.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // unlink() may overwrite errno, which callers turn into their message.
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

// What a read of the store found.
struct Contents {
    std::map<std::string, Value> values;
    // The first problems found, each once, and a count of the others.
    std::vector<std::string> problems;
    std::size_t unnamed = 0;
    // The file's bytes, kept when it is damaged.
    std::string original;

    bool damaged() const { return !problems.empty(); }
    // Ten different problems give six named ones and an unnamed count of 4. The list never grows
    // past six, so the search for repeats stays cheap however bad the file is.
    void note(std::string what) {
        if (std::find(problems.begin(), problems.end(), what) != problems.end()) {
            return;
        }
        if (problems.size() < kNamedProblems) {
            problems.push_back(std::move(what));
        } else {
            ++unnamed;
        }
    }
};

// A key as the log names it: a long one is cut.
std::string shortKey(std::string_view key) {
    return std::string(key.substr(0, kQuotedKeyBytes)) + (key.size() > kQuotedKeyBytes ? "..." : "");
}

std::string quoted(std::string_view key) {
    return "\"" + shortKey(key) + "\"";
}

// The reading of the store, a line at a time.
struct Reader {
    Contents c;
    // Keys that a newer game wrote, kept apart until the file is known sound.
    std::map<std::string, Value> foreignValues;
    bool sawHeader = false;
    bool sawEnd = false;

    void line(std::string_view line, int lineNumber, bool cut);
    void entry(std::string_view line, const std::string& at);
    void intEntry(std::string_view key, const std::string& value, bool foreign, const std::string& at);
    void finish();
};

void Reader::line(std::string_view line, int lineNumber, bool cut) {
    const std::string at = "line " + std::to_string(lineNumber);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // A last line without its newline may have lost digits: "a=int:12" could be the start of
    // "a=int:125", so it is not salvaged.
    if (cut && !line.empty()) {
        c.note("cut off inside a line");
        return;
    }
    if (lineNumber == 1 && line == kHeader) {
        sawHeader = true;
        return;
    }
    if (line.empty()) {
        return;
    }
    if (line == kEnd && !sawEnd) {
        sawEnd = true;
        return;
    }
    // Entries after the marker are still read, but the file now counts as damaged.
    if (sawEnd) {
        c.note("text after the end marker");
    }
    entry(line, at);
}

// Splits "score=int:120" at the first '=' and the first ':' after it into key score, type int and
// value 120. A key that comes twice keeps its last good value.
void Reader::entry(std::string_view line, const std::string& at) {
    const auto eq = line.find('=');
    const auto colon = eq == std::string_view::npos ? eq : line.find(':', eq);
    if (eq == 0 || colon == std::string_view::npos) {
        c.note(at + " malformed");
        return;
    }
    const std::string_view key = line.substr(0, eq);
    const std::string_view type = line.substr(eq + 1, colon - eq - 1);
    const std::string value(line.substr(colon + 1));
    const auto known = knownKeys().find(std::string(key));
    const bool isInt = type == "int", isBool = type == "bool";
    // A key is foreign only if known keys were registered and it is not among them. It has no
    // expected type, so anything but int or bool makes it an unknown key rather than a mistyped
    // one.
    const bool foreign = !knownKeys().empty() && known == knownKeys().end();
    if (!validKey(key) || (foreign && !isInt && !isBool)) {
        c.note("unknown key " + quoted(key));
        return;
    }
    if ((!isInt && !isBool) || (known != knownKeys().end() && (known->second == Type::INT) != isInt)) {
        c.note(at + " has the wrong type");
        return;
    }
    if (isInt) {
        intEntry(key, value, foreign, at);
    } else if (value == "true" || value == "false") {
        (foreign ? foreignValues : c.values)[std::string(key)] = Value{Type::BOOL, value == "true" ? 1 : 0};
    } else {
        c.note(at + " has a bad value");
    }
}

void Reader::intEntry(std::string_view key, const std::string& value, bool foreign, const std::string& at) {
    int number = 0;
    const Number read = parseInt(value, number);
    if (read == Number::BAD) {
        c.note(at + " has a bad number");
        return;
    }
    // Clamping is logged but is not damage: the clamped number is kept, and a later write stores
    // it unless the key has been set again.
    if (read == Number::CLAMPED) {
        log("store: %s=%s does not fit 32 bits; read as %d", std::string(key).c_str(), value.c_str(), number);
    }
    (foreign ? foreignValues : c.values)[std::string(key)] = Value{Type::INT, number};
}

// Must run after the last line, and the two notes here have to be in before damaged() decides what
// happens to the foreign keys.
void Reader::finish() {
    if (!sawHeader) {
        c.note("no header");
    }
    if (!sawEnd) {
        c.note("cut off before the end marker");
    }
    // Keys of a newer game in a sound file are its own: kept, and written
    // back with ours. A damaged file gives back only the keys we know.
    if (c.damaged()) {
        for (const auto& entry : foreignValues) {
            c.note("unknown key " + quoted(std::string_view(entry.first)));
        }
    } else {
        c.values.insert(foreignValues.begin(), foreignValues.end());
    }
}

// One pass over the text; every line costs the same whatever came before.
Contents parse(std::string_view text) {
    // Editors on other systems add these; they are not damage.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    Reader reader;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const bool cut = end == std::string_view::npos;
        const std::string_view line = text.substr(start, cut ? std::string_view::npos : end - start);
        start = cut ? text.size() : end + 1;
        reader.line(line, ++lineNumber, cut);
    }
    reader.finish();
    return std::move(reader.c);
}

// The store at `path`, parsed; a missing file is an empty store. False with
// the reason when it cannot be read (a folder, a named pipe ...).
bool readStore(const std::string& path, Contents& out, std::string& error) {
    out = Contents();
    std::string text;
    if (!FileUtils::readPath(path, text, error)) {
        // The text must match what readPath() reports for a missing file. Any other error returns
        // false, and write() then refuses to replace the store.
        return error == "no such file";
    }
    out = parse(text);
    if (out.damaged()) {
        out.original = std::move(text);
    }
    return true;
}

// Puts the entries in key order between the header and the end marker, as lines like "a=int:5" and
// "b=bool:true", the form that entry() splits.
std::string format(const std::map<std::string, Value>& values) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        text += key;
        text += value.kind == Type::INT ? "=int:" + std::to_string(value.number)
                                        : std::string("=bool:") + (value.number ? "true" : "false");
        text += "\n";
    }
    return text + kEnd + "\n";
}

// This game's changes put over what the file holds.
void mergeInto(std::map<std::string, Value>& base, const std::map<std::string, Value>& changes) {
    // For a growing key the larger integer wins: 120 in base stays against a change of 100, but
    // gives way to 150. Other keys take the change, as does a growing key unless both values are
    // integers.
    for (const auto& [key, value] : changes) {
        auto it = base.find(key);
        const bool keepTheirs = it != base.end() && growingKeys().count(key) && value.kind == Type::INT &&
                                it->second.kind == Type::INT && it->second.number > value.number;
        if (!keepTheirs) {
            base[key] = value;
        }
    }
}

enum class Kept { EMPTY, ALREADY, COPIED, FAILED };

// Puts a damaged original beside the store, unless it is there already.
// The caller holds the folder's write lock.
Kept keepOriginal(const std::string& dir, const std::string& path, const std::string& original,
                  std::string& error) {
    if (original.empty()) {
        return Kept::EMPTY;
    }
    const std::string copy = path + kDamagedSuffix;
    std::string there, unused;
    // The same bytes mean that this damage was copied before. A copy with other bytes is replaced
    // by the new original.
    if (FileUtils::readPath(copy, there, unused) && there == original) {
        return Kept::ALREADY;
    }
    if (!writeAtomically(dir, copy, original)) {
        error = std::strerror(errno);
        return Kept::FAILED;
    }
    return Kept::COPIED;
}

std::string describe(const std::map<std::string, Value>& values) {
    std::string list;
    std::size_t named = 0;
    for (const auto& [key, value] : values) {
        // With ten values, the ninth pass ends the list with ", and 2 more".
        if (named++ == kNamedEntries) {
            list += ", and " + std::to_string(values.size() - kNamedEntries) + " more";
            break;
        }
        list += (list.empty() ? "" : ", ") + shortKey(key);
        list += value.kind == Type::INT ? "=" + std::to_string(value.number)
                                        : (value.number ? "=true" : "=false");
    }
    return list.empty() ? "nothing" : list;
}

void logDamage(const std::string& path, const Contents& c, Kept kept, const std::string& error) {
    const std::string copy = path + kDamagedSuffix;
    std::string where;
    switch (kept) {
    case Kept::EMPTY:
        where = "it was empty";
        break;
    case Kept::ALREADY:
    case Kept::COPIED:
        where = "the original is kept as " + copy;
        break;
    case Kept::FAILED:
        where = "the original could not be copied to " + copy + " (" + error +
                "), so nothing is written over it and changes are kept in memory only";
        break;
    }
    std::string why;
    for (const std::string& p : c.problems) {
        why += (why.empty() ? "" : "; ") + p;
    }
    if (c.unnamed > 0) {
        why += ", and " + std::to_string(c.unnamed) + " more";
    }
    log("store %s is damaged; salvaged %s; %s (%s)", path.c_str(), describe(c.values).c_str(), where.c_str(),
        why.c_str());
}

// Temporaries of writers killed before their rename. Only called under the
// write lock, when no temporary can be anybody's work in progress.
void clearTemporaries(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().rfind(kTempStem, 0) == 0) {
            std::error_code removed;
            fs::remove(entry.path(), removed);
            log("store: removed %s, left by an interrupted write", entry.path().string().c_str());
        }
    }
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

// Unsaved changes belong to the old folder and are dropped, so that they cannot end up in the new
// one. Nothing is read until the next access.
void UserDefault::setDataDirectory(const std::string& dir) {
    dataDirOverride() = dir;
    getInstance()->mPending.clear();
    getInstance()->reload();
}

std::string UserDefault::getDataDirectory() {
    if (!dataDirOverride().empty()) {
        return dataDirOverride();
    }
    std::string problem, note;
    std::string dir = DataFolder::defaultPath(problem, note);
    // write() asks for the folder on every save, so the note is logged just once per process.
    static bool noted = false;
    if (!note.empty() && !noted) {
        noted = true;
        log("store: %s", note.c_str());
    }
    return dir;
}

std::string UserDefault::getFilePath() {
    const std::string dir = getDataDirectory();
    return dir.empty() ? "" : dir + "/" + kFileName;
}

// Takes effect the next time the file is parsed; values already in memory are not checked again.
void UserDefault::setKnownKeys(std::map<std::string, Type> keys) {
    knownKeys() = std::move(keys);
}

void UserDefault::setGrowingKeys(std::set<std::string> keys) {
    growingKeys() = std::move(keys);
}

bool UserDefault::lockDataDirectory(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        std::string note;
        DataFolder::defaultPath(error, note);
        if (error.empty()) {
            error = "no data folder was given";
        }
        return false;
    }
    if (!DataFolder::join(dir, error)) {
        error =
            "cannot use the data folder " + dir + ": " + error + ". Give another one with --data-dir DIR.";
        return false;
    }
    DataFolder::WriteLock lock;
    std::string busy;
    // Failing to get the lock is no error here: another writer's temporary may be in use, and a
    // later write() clears what is left.
    if (lock.take(dir, busy)) {
        clearTemporaries(dir);
    }
    return true;
}

void UserDefault::unlockDataDirectory(const std::string& dir) {
    DataFolder::leave(dir);
}

bool UserDefault::isDataDirectoryLocked(const std::string& dir) {
    return DataFolder::inUse(dir);
}

// Only forgets what was read: mPending stays, and ensureLoaded() lays it over the newly read
// values.
void UserDefault::reload() {
    mValues.clear();
    mLoaded = false;
}

void UserDefault::ensureLoaded() {
    if (mLoaded) {
        return;
    }
    // Set before the read, so an unreadable store is logged once and not tried again on every get;
    // reload() allows another try.
    mLoaded = true;
    mValues.clear();
    const std::string dir = getDataDirectory();
    if (!dir.empty()) {
        const std::string path = dir + "/" + kFileName;
        Contents file;
        std::string error;
        if (!readStore(path, file, error)) {
            log("store %s cannot be read (%s); using defaults", path.c_str(), error.c_str());
        } else {
            mValues = file.values;
            if (file.damaged()) {
                // The original goes beside the store before any write can replace it.
                DataFolder::WriteLock lock;
                // Stays FAILED when the lock cannot be taken; `error` then holds the reason for
                // logDamage().
                Kept kept = Kept::FAILED;
                if (lock.take(dir, error)) {
                    kept = keepOriginal(dir, path, file.original, error);
                }
                logDamage(path, file, kept, error);
            }
        }
    }
    // Runs whatever happened above, so unsaved changes show even without a folder or a readable
    // file.
    mergeInto(mValues, mPending);
}

// A key stored as a bool counts as absent here, so the default comes back rather than 0 or 1.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = mValues.find(key);
    if (it == mValues.end() || it->second.kind != Type::INT) {
        return defaultValue;
    }
    return it->second.number;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!validKey(key)) {
        log("store: key \"%s\" cannot be stored", key.c_str());
        return;
    }
    ensureLoaded();
    // The change is in memory before write() runs, and its result is not used: after a failed save
    // getters still see the change, and mPending carries it to the next write.
    mPending[key] = Value{Type::INT, value};
    mergeInto(mValues, mPending);
    write();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = mValues.find(key);
    if (it == mValues.end() || it->second.kind != Type::BOOL) {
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
    mPending[key] = Value{Type::BOOL, value ? 1 : 0};
    mergeInto(mValues, mPending);
    write();
}

// Writes once for the whole batch, so its valid changes reach the file in a single rename. Invalid
// keys are logged and skipped, and a batch without a valid key writes nothing.
void UserDefault::setValuesForKeys(const std::vector<std::pair<std::string, Value>>& values) {
    ensureLoaded();
    bool any = false;
    for (const auto& [key, value] : values) {
        if (!validKey(key)) {
            log("store: key \"%s\" cannot be stored", key.c_str());
            continue;
        }
        mPending[key] = value;
        any = true;
    }
    if (any) {
        mergeInto(mValues, mPending);
        write();
    }
}

void UserDefault::setBoolsForKeys(const std::vector<std::pair<std::string, bool>>& values) {
    std::vector<std::pair<std::string, Value>> stored;
    for (const auto& [key, value] : values) {
        stored.emplace_back(key, Value{Type::BOOL, value ? 1 : 0});
    }
    setValuesForKeys(stored);
}

void UserDefault::setIntegersForKeys(const std::vector<std::pair<std::string, int>>& values) {
    std::vector<std::pair<std::string, Value>> stored;
    for (const auto& [key, value] : values) {
        stored.emplace_back(key, Value{Type::INT, value});
    }
    setValuesForKeys(stored);
}

void UserDefault::flush() {
    if (!mPending.empty()) {
        write();
    }
}

// Each early return leaves mPending as it is, so the changes wait for a later save or flush().
bool UserDefault::write() {
    const std::string dir = getDataDirectory();
    if (dir.empty()) {
        std::string problem, note;
        DataFolder::defaultPath(problem, note);
        log("store: not saved, %s", problem.c_str());
        return false;
    }
    // Another game may share the folder: what it saved since our last look
    // stays, and only our own changes go over it.
    DataFolder::WriteLock lock;
    std::string error;
    if (!lock.take(dir, error)) {
        log("store: not saved for now (%s); the change is kept and goes out with the next save",
            error.c_str());
        return false;
    }
    clearTemporaries(dir);
    const std::string path = dir + "/" + kFileName;
    // Read again under the lock rather than taken from mValues, which may lack what another game
    // has saved since.
    Contents file;
    if (!readStore(path, file, error)) {
        log("store: not saved: %s cannot be read (%s), and nothing is written over it", path.c_str(),
            error.c_str());
        return false;
    }
    if (file.damaged()) {
        // The salvaged values are about to become the new file, so the original must be in its
        // copy first. An empty file passes, having nothing to copy.
        const Kept kept = keepOriginal(dir, path, file.original, error);
        if (kept == Kept::FAILED) {
            log("store: not saved: %s is damaged and its original could not be copied to %s%s (%s), so it is "
                "left as it is; changes are kept in memory only",
                path.c_str(), path.c_str(), kDamagedSuffix, error.c_str());
            return false;
        }
        // ALREADY means that the copy was made by an earlier call, so the damage is not logged on
        // each save.
        if (kept == Kept::COPIED) {
            logDamage(path, file, kept, error);
        }
    }
    // Moved only now, since logDamage() above still lists these values.
    std::map<std::string, Value> merged = std::move(file.values);
    mergeInto(merged, mPending);
    if (!writeAtomically(dir, path, format(merged))) {
        log("store: cannot write %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    // Also brings in what other games saved. mPending may be cleared only here, after the rename
    // has succeeded.
    mValues = std::move(merged);
    mPending.clear();
    // Comes last, so the hook sees the merged values and no pending changes. `lock` is still in
    // scope while it runs.
    if (sWrittenHook) {
        sWrittenHook();
    }
    return true;
}

void UserDefault::setWrittenHook(std::function<void()> hook) {
    sWrittenHook = std::move(hook);
}

} // namespace engine
