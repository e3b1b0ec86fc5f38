// The store reader. Oracle: whatever a store file reads as must survive the
// next write unchanged (one more key set, the file rewritten, read again),
// and a file the store wrote itself never reads as damaged.
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "tests/fuzz/FuzzTree.h"

#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr const char* kTouched = "fuzz.touched";

struct Read {
    bool isInt = false, isBool = false;
    int number = 0;
    bool flag = false;
};

// Every key a line could carry (the bytes before its first "="), and the
// game's own keys.
std::set<std::string> candidateKeys(std::string_view text) {
    std::set<std::string> keys = {"limitLevel", "haveSound", "time"};
    fuzz::forEachLine(text, [&](std::string_view line) {
        if (std::size_t eq = line.find('='); eq != std::string_view::npos && eq > 0) {
            keys.emplace(line.substr(0, eq));
        }
    });
    return keys;
}

// Present as an int when two different defaults give the same answer; the
// same for bools.
std::map<std::string, Read> readAll(const std::set<std::string>& keys) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::map<std::string, Read> out;
    for (const std::string& key : keys) {
        Read r;
        int low = store->getIntegerForKey(key, INT_MIN), high = store->getIntegerForKey(key, INT_MAX);
        bool no = store->getBoolForKey(key, false), yes = store->getBoolForKey(key, true);
        r.isInt = low == high;
        r.number = r.isInt ? low : 0;
        r.isBool = no == yes;
        r.flag = r.isBool && no;
        if (r.isInt && r.isBool) {
            fuzz::fail("a key reads as both int and bool", key);
        }
        if (r.isInt || r.isBool) {
            out[key] = r;
        }
    }
    return out;
}

bool sameReads(const std::map<std::string, Read>& a, const std::map<std::string, Read>& b,
               std::string& which) {
    for (const auto& [key, r] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second.isInt != r.isInt || it->second.number != r.number ||
            it->second.flag != r.flag) {
            which = key;
            return false;
        }
    }
    if (a.size() != b.size()) {
        which = "(a key appeared)";
        return false;
    }
    return true;
}

bool sawDamage = false;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::Tree tree("UserDefault.txt");
    static const bool ready = [] {
        if (!std::getenv("VELORINE_FUZZ_LOG")) {
            engine::setLogSink([](const std::string& line) {
                if (line.find("damaged") != std::string::npos) {
                    sawDamage = true;
                }
            });
        }
        return true;
    }();
    (void)ready;
    tree.layOut(data, size);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    engine::UserDefault::setDataDirectory(tree.root());

    std::set<std::string> keys = candidateKeys({reinterpret_cast<const char*>(data), size});
    keys.erase(kTouched);
    const auto first = readAll(keys);

    store->setIntegerForKey(kTouched, 1);
    // A lock file that is no regular file refuses the folder, and a folder
    // where the damaged copy goes keeps a damaged store from being replaced.
    std::error_code ec;
    const auto lock = std::filesystem::symlink_status(tree.root() + "/velorine.lock", ec);
    const bool writable = std::filesystem::is_regular_file(tree.mainPath(), ec) &&
                          (!std::filesystem::exists(lock) || std::filesystem::is_regular_file(lock)) &&
                          !std::filesystem::is_directory(tree.mainPath() + ".damaged", ec);
    store->reload();
    sawDamage = false;
    const auto second = readAll(keys);
    std::string which;
    if (writable && !sameReads(first, second, which)) {
        fuzz::fail("a value read from the store changed at the next write", which);
    }
    if (writable && store->getIntegerForKey(kTouched, 0) != 1) {
        fuzz::fail("the value just set is lost", kTouched);
    }
    if (writable && sawDamage) {
        fuzz::fail("a store written by the game reads as damaged", tree.mainPath());
    }
    return 0;
}
