/*
 * Feeds argument lists to parseOptions() and reads the result, where an empty error string means
 * the line was accepted. The window size, the stretch flag and the rule on data folders are
 * checked by value, and the text of usage() is compared with the README so that the two cannot
 * drift apart.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace velorine {
namespace {

TEST(OptionsTest, WindowSizeAndStretch) {
    struct Case {
        const char* value;
        bool ok;
        int w, h;
    };
    // A portrait size is fine, but 10x10 is refused although it is well formed, so the numbers
    // have to pass a size check too.
    const Case cases[] = {
        {"1280x720", true, 1280, 720}, {"480x800", true, 480, 800}, {"1280", false, 0, 0},
        {"1280x", false, 0, 0},        {"x720", false, 0, 0},       {"1280x720x3", false, 0, 0},
        {"10x10", false, 0, 0},        {"-5x720", false, 0, 0},
    };
    for (const Case& c : cases) {
        ParsedOptions parsed = parseOptions({"--window", c.value});
        EXPECT_EQ(parsed.error.empty(), c.ok) << c.value << ": " << parsed.error;
        if (c.ok) {
            EXPECT_EQ(parsed.options.windowWidth, c.w) << c.value;
            EXPECT_EQ(parsed.options.windowHeight, c.h) << c.value;
        }
    }
    EXPECT_FALSE(parseOptions({}).options.stretch);
    EXPECT_TRUE(parseOptions({"--stretch"}).options.stretch);
}

TEST(OptionsTest, AFreshStoreCopiedFromAFolderCannotGoWithAGivenDataFolder) {
    const ParsedOptions both =
        parseOptions({"--headless", "--script", "a.play", "--data-from", "fixture", "--data-dir", "mine"});
    // Each folder flag is accepted without the other below, so the error comes from the pair, and
    // it has to name --data-dir.
    EXPECT_NE(both.error.find("--data-dir"), std::string::npos) << both.error;
    EXPECT_TRUE(parseOptions({"--headless", "--script", "a.play", "--data-from", "fixture"}).error.empty());
    EXPECT_TRUE(parseOptions({"--data-dir", "mine"}).error.empty());
}

// A player reads the README, not --help: it must name every flag there is.
TEST(OptionsTest, ReadmeNamesEveryFlagOfTheHelp) {
    std::ifstream in(VELORINE_SOURCE_DIR "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const std::string help = usage();
    // Takes a flag only at the start of a line after exactly two spaces, and leaves its argument
    // out: "  --data-dir DIR" gives "--data-dir".
    const std::regex flag("^  (--[a-z-]+)");
    int seen = 0;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, flag)) {
            ++seen;
            // The whole flag, not the start of a longer one (--data-dir in --data-dirs).
            const std::regex named(m[1].str() + "(?![a-z-])");
            EXPECT_TRUE(std::regex_search(text, named)) << m[1] << " is missing from the README";
        }
    }
    // If the layout of the help changed and the pattern matched nothing, the loop would check
    // nothing and pass. Requiring at least eleven flags catches that.
    EXPECT_GT(seen, 10);
}

} // namespace
} // namespace velorine
