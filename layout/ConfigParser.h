#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mine {

// An ordered key/value table read from line-oriented "key = value" files.
// Values stay text until a typed lookup asks for them; number and bool
// lookups follow aliases (a value that names another key) and compress the
// chain so later lookups cost one search.
class ConfigParser {
public:
    explicit ConfigParser(const std::string& path = "");

    // Reads and parses the file on top of what is already in the table.
    // False when the file access returns no data for the path; readError()
    // then tells why.
    bool init(const std::string& path);
    const std::string& readError() const { return mReadError; }

    // True when an entry was stored or an included file was read.
    bool add_line(const std::string& line);

    bool parse(const std::string& key) const;
    // The stored text as it stands; aliases are not followed.
    bool parse(const std::string& key, std::string& value) const;
    bool parse(const std::string& key, short& value);
    bool parse(const std::string& key, int& value);
    bool parse(const std::string& key, float& value);
    bool parse(const std::string& key, bool& value);

    void set(const std::string& key, const std::string& value);
    void set(const std::string& key, const short& value);
    void set(const std::string& key, const int& value);
    void set(const std::string& key, const float& value);
    void set(const std::string& key, const bool& value);

    // Every key and its text in key order, without touching the cursor.
    void forEach(const std::function<void(const std::string& key, const std::string& value)>& f) const {
        for (const auto& [key, entry] : mEntries) {
            f(key, entry.text);
        }
    }

    // One cursor for the whole process, never rewound: see the .cpp.
    bool getNext(std::string& key, std::string& value);
    int getSize() const;

private:
    struct Value {
        std::string text;
        // Equal to mGeneration while the text is known to name no key, so an
        // alias already compressed costs one search.
        unsigned long long literalAt = 0;
    };
    // Looked up by hash; the ascending order the table is read in is made
    // only when someone iterates.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Table = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    bool addLine(std::string_view line);
    bool include(std::string_view file);
    void store(std::string_view key, std::string_view value);
    // The text an alias chain ends on, or null when the key is missing.
    const std::string* resolve(const std::string& key);

    Table mEntries;
    // The keys in ascending byte order, as of generation mOrderAt.
    std::vector<std::string> mOrder;
    unsigned long long mOrderAt = 0;
    // Grows whenever a key is added: a text may name that key now.
    unsigned long long mGeneration = 1;
    std::string mCurrentPath;
    // Files being read, outermost first, as canonical paths; an include of
    // one of them is a cycle.
    std::vector<std::string> mReading;
    // Files read by the load under way, and whether its cap was reported.
    int mFilesRead = 0;
    bool mCapLogged = false;
    // Why the last file could not be read.
    std::string mReadError;
};

} // namespace mine
