#include "engine/services/UserDefault.h"

#include "engine/services/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "velorine-store 1";
constexpr const char* kEnd = "end";
constexpr const char* kFileName = "UserDefault.txt";

std::string& dataDirOverride() {
    static std::string dir;
    return dir;
}

bool validKey(const std::string& key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string::npos;
}

bool parseInt(const std::string& text, int64_t& out) {
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') {
        return false;
    }
    out = v;
    return true;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

void UserDefault::setDataDirectory(const std::string& dir) {
    dataDirOverride() = dir;
    getInstance()->reload();
}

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

void UserDefault::reload() {
    mValues.clear();
    mLoaded = false;
}

void UserDefault::ensureLoaded() {
    if (mLoaded) {
        return;
    }
    mLoaded = true;
    mValues.clear();
    std::string path = getFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return; // first run: all defaults
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream lines(text);
    std::string line;
    const char* problem = nullptr;
    bool sawHeader = false, sawEnd = false;
    std::map<std::string, Value> values;
    while (!problem && std::getline(lines, line)) {
        if (!sawHeader) {
            sawHeader = line == kHeader;
            problem = sawHeader ? nullptr : "no header";
            continue;
        }
        if (sawEnd) {
            problem = line.empty() ? nullptr : "text after the end marker";
            continue;
        }
        if (line == kEnd) {
            sawEnd = true;
            continue;
        }
        auto eq = line.find('=');
        auto colon = eq == std::string::npos ? eq : line.find(':', eq);
        if (eq == 0 || colon == std::string::npos) {
            problem = "malformed line";
            continue;
        }
        std::string key = line.substr(0, eq);
        std::string type = line.substr(eq + 1, colon - eq - 1);
        std::string value = line.substr(colon + 1);
        if (type == "int") {
            int64_t v = 0;
            if (!parseInt(value, v)) {
                problem = "bad number";
                continue;
            }
            values[key] = Value{Kind::INT, v};
        } else if (type == "bool" && (value == "true" || value == "false")) {
            values[key] = Value{Kind::BOOL, value == "true" ? 1 : 0};
        } else {
            problem = "bad value";
        }
    }
    if (!problem && !sawEnd) {
        problem = "cut off before the end marker";
    }
    if (problem) {
        log("store %s is damaged (%s); using defaults, it is rewritten at the next change", path.c_str(),
            problem);
        return;
    }
    mValues = std::move(values);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = mValues.find(key);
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
    mValues[key] = Value{Kind::BOOL, value ? 1 : 0};
    write();
}

void UserDefault::flush() {
    if (mLoaded) {
        write();
    }
}

bool UserDefault::write() {
    std::string dir = getDataDirectory();
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : mValues) {
        text += key;
        text += value.kind == Kind::INT ? "=int:" + std::to_string(value.number)
                                        : std::string("=bool:") + (value.number ? "true" : "false");
        text += "\n";
    }
    text += std::string(kEnd) + "\n";

    // Written beside the real file and renamed over it: readers see the old
    // file or the new one, never a mix.
    std::string path = dir + "/" + kFileName;
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) {
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        log("store: cannot write %s (%s)", path.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

} // namespace engine
