/*
 * Guards the status codes that the hosts share with the game. The codes written in the Java and
 * JavaScript host sources are pulled out as text with regular expressions and compared with the
 * table in the C++ header, so a change on one side alone fails here. The remaining tests call the
 * C++ helpers directly, checking which codes count as answered and how level codes are computed.
 */
#include "bridge/HostInterface.h"
#include "bridge/StatusCodes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened yields an empty string rather than an error, so callers assert on
// emptiness before searching the text.
std::string readSource(const std::string& path) {
    std::ifstream in(std::string(VELORINE_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The numbers of the first match's group in `text`, read as a list.
std::vector<int> numbersAfter(const std::string& text, const std::string& pattern) {
    std::smatch match;
    std::vector<int> numbers;
    if (!std::regex_search(text, match, std::regex(pattern))) {
        return numbers;
    }
    const std::string list = match[1].str();
    const std::regex number("-?[0-9]+");
    // The iterator refers to both the string and the regex without copying them, so each is a
    // named local that outlives the loop.
    for (auto it = std::sregex_iterator(list.begin(), list.end(), number); it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoi(it->str()));
    }
    return numbers;
}

const std::vector<int> kTable(status::kAnswered.begin(), status::kAnswered.end());

TEST(StatusCodes, HostsAnswerTheCodesOfTheTable) {
    const std::string java = readSource("hosts/jvm/org/velorine/GameActivity.java");
    const std::string page = readSource("hosts/web/site/page.js");
    ASSERT_FALSE(java.empty());
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(numbersAfter(java, R"(int\[\]\s+ANSWERED\s*=\s*\{([^}]*)\})"), kTable);
    EXPECT_EQ(numbersAfter(page, R"(var\s+answered\s*=\s*\[([^\]]*)\])"), kTable);
    EXPECT_EQ(numbersAfter(page, R"(var\s+play\s*=\s*([0-9]+))"), std::vector<int>{status::kPlay});
    // Neither host spells an answered code out again beside its list.
    EXPECT_FALSE(std::regex_search(java, std::regex(R"(code\s*==\s*[0-9])")));
    EXPECT_FALSE(std::regex_search(page, std::regex(R"(code\s*===?\s*[0-9])")));
}

TEST(StatusCodes, AnsweredAreTheFourMenuCodes) {
    // The range runs past 10058, the entered code of level 8, so level codes are shown to be
    // unanswered too.
    for (int code = -1; code <= 10060; ++code) {
        const bool menu = code == 11 || code == 20 || code == 24 || code == 27;
        ASSERT_EQ(velorine::HostInterface::isAnswered(code), menu) << code;
    }
}

TEST(StatusCodes, LevelCodesFollowTheLevelNumber) {
    struct Case {
        int level, built, chosen, entered;
    };
    // Level 1 gives 50 + 1, 100 + 1 and 10050 + 1; level 8 checks that the offsets stay the same.
    for (const Case& c : {Case{1, 51, 101, 10051}, Case{8, 58, 108, 10058}}) {
        EXPECT_EQ(status::levelBuilt(c.level), c.built);
        EXPECT_EQ(status::levelChosen(c.level), c.chosen);
        EXPECT_EQ(status::levelEntered(c.level), c.entered);
    }
}

} // namespace
