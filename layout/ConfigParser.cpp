#include "layout/ConfigParser.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/services/Decimal.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace mine {

namespace {

// Includes nested deeper than this are a cycle that path spelling hid from us.
constexpr std::size_t kMaxIncludeDepth = 32;
// A file included twice by each of a chain of files is no cycle, yet doubles
// the reads at every step; one load reads at most this many files.
constexpr int kMaxFilesPerLoad = 1000;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isValueEnd(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == '=';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a number's digits start: after leading white space and an optional
// sign, which `negative` reports.
std::size_t skipSign(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

// Leading white space, an optional sign, digits up to the first non-digit.
// Out-of-range numbers saturate instead of wrapping.
int toInt(std::string_view text) {
    bool negative = false;
    std::size_t i = skipSign(text, negative);
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = std::min(value * 10 + (text[i] - '0'), limit);
    }
    return static_cast<int>(negative ? -value : value);
}

// Decimal only: "inf", "nan" and hex forms are not numbers in a layout file.
float toFloat(const std::string& text) {
    bool negative = false;
    const std::size_t i = skipSign(text, negative);
    const bool startsNumber =
        i < text.size() &&
        (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
    if (!startsNumber) {
        return 0.0f;
    }
    double value = 0.0;
    const char* first = text.data() + i;
    engine::parseDecimal(first, text.data() + text.size(), value);
    if (negative) {
        value = -value;
    }
    if (std::fabs(value) > FLT_MAX) {
        return negative ? -HUGE_VALF : HUGE_VALF;
    }
    return static_cast<float>(value);
}

// The file a path really opens, links and ".." resolved, so that no spelling
// of a path hides a cycle.
std::string canonical(const std::string& path) {
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(full, ec);
    return ec ? std::filesystem::path(full).lexically_normal().generic_string() : resolved.generic_string();
}

// The process-wide iteration cursor. It remembers the last key handed out
// rather than an iterator, so it stays valid whichever table it is used on.
struct Cursor {
    bool started = false;
    bool ended = false;
    std::string lastKey;
};

Cursor& cursor() {
    static Cursor instance;
    return instance;
}

} // namespace

ConfigParser::ConfigParser(const std::string& path) {
    if (!path.empty()) {
        init(path);
    }
}

bool ConfigParser::init(const std::string& path) {
    mCurrentPath = path;
    if (mReading.empty()) {
        mFilesRead = 0;
        mCapLogged = false;
    }
    std::string text;
    if (!engine::FileUtils::getInstance()->readFile(path, text, mReadError) || text.empty()) {
        if (mReadError.empty()) {
            mReadError = "empty";
        }
        return false;
    }
    ++mFilesRead;

    mReading.push_back(canonical(path));
    std::size_t start = 0;
    // Text after the last line feed is not a line.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        addLine(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    mReading.pop_back();
    return true;
}

bool ConfigParser::add_line(const std::string& line) {
    return addLine(line);
}

bool ConfigParser::addLine(std::string_view line) {
    const std::size_t size = line.size();
    // Keys start in column one; this also drops blank lines and indented comments.
    if (size == 0 || line[0] == '#' || isBlank(line[0]) || line[0] == '=') {
        return false;
    }
    // Hand-written scans: this loop runs for every byte of the layout.
    std::size_t keyEnd = 1;
    while (keyEnd < size && !isBlank(line[keyEnd]) && line[keyEnd] != '=') {
        ++keyEnd;
    }
    std::size_t separator = keyEnd;
    while (separator < size && line[separator] != '=') {
        ++separator;
    }
    if (separator == size) {
        return false;
    }
    std::size_t valueStart = separator + 1;
    while (valueStart < size && (isBlank(line[valueStart]) || line[valueStart] == '=')) {
        ++valueStart;
    }
    std::size_t valueEnd = valueStart;
    while (valueEnd < size && !isValueEnd(line[valueEnd])) {
        ++valueEnd;
    }
    if (valueEnd == valueStart) {
        return false;
    }
    const std::string_view key = line.substr(0, keyEnd);
    const std::string_view value = line.substr(valueStart, valueEnd - valueStart);
    if (key == "@include") {
        return include(value);
    }
    store(key, value);
    return true;
}

bool ConfigParser::include(std::string_view file) {
    if (file.find('\0') != std::string_view::npos) {
        // The file system would read the name only up to the NUL.
        engine::log("layout include with a NUL byte in its name, skipped (in %s)", mCurrentPath.c_str());
        return false;
    }
    std::string path(file);
    const std::size_t slash = mCurrentPath.rfind('/');
    if (slash != std::string::npos) {
        path = mCurrentPath.substr(0, slash + 1) + path;
    }
    if (mFilesRead >= kMaxFilesPerLoad) {
        if (!mCapLogged) {
            mCapLogged = true;
            engine::log("layout includes read %d files already; %s and every later include skipped (in %s)",
                        kMaxFilesPerLoad, path.c_str(), mCurrentPath.c_str());
        }
        return false;
    }
    const std::string key = canonical(path);
    if (std::find(mReading.begin(), mReading.end(), key) != mReading.end() ||
        mReading.size() >= kMaxIncludeDepth) {
        engine::log("layout include cycle, skipped: %s (in %s)", path.c_str(), mCurrentPath.c_str());
        return false;
    }
    const std::string outer = mCurrentPath;
    const bool read = init(path);
    mCurrentPath = outer;
    if (!read) {
        engine::log("layout include %s not read (%s; in %s)", path.c_str(), mReadError.c_str(),
                    mCurrentPath.c_str());
    }
    return read;
}

void ConfigParser::store(std::string_view key, std::string_view value) {
    const auto it = mEntries.find(key);
    if (it != mEntries.end()) {
        it->second.text.assign(value);
        it->second.literalAt = 0;
    } else {
        mEntries.emplace(std::string(key), Value{std::string(value), 0});
        ++mGeneration;
    }
}

const std::string* ConfigParser::resolve(const std::string& key) {
    const auto it = mEntries.find(key);
    if (it == mEntries.end()) {
        return nullptr;
    }
    if (it->second.literalAt == mGeneration) {
        return &it->second.text;
    }
    // Walk the chain until a value names no key, names itself, or names a key
    // already on the chain (a cycle: the text we stand on is then converted).
    std::vector<Table::iterator> chain{it};
    bool literal = false;
    for (;;) {
        const auto& [name, value] = *chain.back();
        if (value.literalAt == mGeneration) {
            literal = true;
            break;
        }
        if (value.text == name) {
            break;
        }
        const auto next = mEntries.find(value.text);
        if (next == mEntries.end()) {
            literal = true;
            break;
        }
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
            break;
        }
        chain.push_back(next);
    }
    const std::string& final = chain.back()->second.text;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->second.text = final;
    }
    if (literal) {
        for (const auto& link : chain) {
            link->second.literalAt = mGeneration;
        }
    }
    return &chain.front()->second.text;
}

bool ConfigParser::parse(const std::string& key) const {
    return mEntries.find(key) != mEntries.end();
}

bool ConfigParser::parse(const std::string& key, std::string& value) const {
    const auto it = mEntries.find(key);
    if (it == mEntries.end()) {
        return false;
    }
    value = it->second.text;
    return true;
}

bool ConfigParser::parse(const std::string& key, short& value) {
    int number = 0;
    if (!parse(key, number)) {
        return false;
    }
    value = static_cast<short>(number);
    return true;
}

bool ConfigParser::parse(const std::string& key, int& value) {
    const std::string* text = resolve(key);
    if (text == nullptr) {
        return false;
    }
    value = toInt(*text);
    return true;
}

bool ConfigParser::parse(const std::string& key, float& value) {
    const std::string* text = resolve(key);
    if (text == nullptr) {
        return false;
    }
    value = toFloat(*text);
    return true;
}

bool ConfigParser::parse(const std::string& key, bool& value) {
    int number = 0;
    if (!parse(key, number)) {
        return false;
    }
    value = number != 0;
    return true;
}

void ConfigParser::set(const std::string& key, const std::string& value) {
    if (!key.empty() && !value.empty()) {
        store(key, value);
    }
}

void ConfigParser::set(const std::string& key, const short& value) {
    set(key, static_cast<int>(value));
}

void ConfigParser::set(const std::string& key, const int& value) {
    if (key.empty()) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    store(key, text);
}

void ConfigParser::set(const std::string& key, const float& value) {
    if (key.empty()) {
        return;
    }
    store(key, engine::formatFixed(static_cast<double>(value)));
}

void ConfigParser::set(const std::string& key, const bool& value) {
    if (!key.empty()) {
        store(key, value ? "1" : "0");
    }
}

bool ConfigParser::getNext(std::string& key, std::string& value) {
    Cursor& state = cursor();
    if (state.ended) {
        return false;
    }
    if (mOrderAt != mGeneration) {
        mOrder.clear();
        for (const auto& entry : mEntries) {
            mOrder.push_back(entry.first);
        }
        std::sort(mOrder.begin(), mOrder.end());
        mOrderAt = mGeneration;
    }
    auto it = state.started ? std::upper_bound(mOrder.begin(), mOrder.end(), state.lastKey) : mOrder.begin();
    state.started = true;
    if (it == mOrder.end()) {
        state.ended = true;
        return false;
    }
    key = *it;
    value = mEntries.find(*it)->second.text;
    state.lastKey = *it;
    return true;
}

int ConfigParser::getSize() const {
    return static_cast<int>(mEntries.size());
}

} // namespace mine
