#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

const std::string kAssets = VELORINE_TEST_ASSETS;

std::string trimmed(const std::string& s) {
    const auto from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos) {
        return "";
    }
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

// Reads `file` and the files it includes, in order, noting where each key
// is first defined and every later definition of it.
void collect(const std::string& file, std::map<std::string, std::string>& where, std::string& twice) {
    std::ifstream in(kAssets + "/" + file);
    ASSERT_TRUE(in) << file;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#' || text[0] == ';') {
            continue;
        }
        const auto eq = text.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = trimmed(text.substr(0, eq));
        if (key == "@include") {
            collect(trimmed(text.substr(eq + 1)), where, twice);
            continue;
        }
        const std::string here = file + ":" + std::to_string(number);
        const auto [at, fresh] = where.emplace(key, here);
        if (!fresh) {
            twice += "  " + key + " at " + at->second + " and " + here + "\n";
        }
    }
}

// A key defined twice is silently the later one: two people giving one
// name to two texts means one of them shows the other's words.
TEST(LayoutKeys, EveryKeyOfTheGamesLayoutIsDefinedOnce) {
    std::map<std::string, std::string> where;
    std::string twice;
    collect("layout.ini", where, twice);
    EXPECT_GT(where.size(), 1000u) << "the whole layout was read";
    EXPECT_EQ(twice, "") << "keys defined more than once:\n" << twice;
}

} // namespace
