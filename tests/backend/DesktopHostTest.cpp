/*
 * Checks how DesktopHost takes status codes from the game and answers them through a callback on a
 * later frame, and how parseOptions() handles whole command lines. The host registers itself as
 * HostInterface::host() on construction and withdraws on destruction, so game code reaches it
 * without holding a pointer.
 */
#include "hosts/desktop/DesktopHost.h"
#include "app/Options.h"

#include <gtest/gtest.h>

namespace velorine {
namespace {

TEST(DesktopHostTest, AnswersTheFourCodesOnTheNextFrameOnly) {
    std::vector<std::pair<unsigned, int>> answers;
    unsigned frame = 0;
    DesktopHost host([&](int n) { answers.emplace_back(frame, n); });
    EXPECT_EQ(HostInterface::host(), &host);

    host.onFrame(frame);
    // Of these seven codes 11, 20, 24 and 27 are answered, in the order sent; 10000, 12 and 28
    // bring no answer.
    for (int code : {10000, 11, 12, 20, 24, 27, 28}) {
        HostInterface::host()->callBackPlayerStatus(code);
    }
    EXPECT_TRUE(answers.empty());
    host.onFrame(++frame);
    EXPECT_EQ(answers, (std::vector<std::pair<unsigned, int>>{{1, 11}, {1, 20}, {1, 24}, {1, 27}}));

    // A code sent while an answer is being handled waits for the frame after.
    answers.clear();
    DesktopHost chained([&](int n) {
        answers.emplace_back(frame, n);
        if (n == 11) {
            // This goes to the newer host, which took over the registration while the first one
            // still exists.
            HostInterface::host()->callBackPlayerStatus(20);
        }
    });
    chained.callBackPlayerStatus(11);
    chained.onFrame(++frame);
    chained.onFrame(++frame);
    chained.onFrame(++frame);
    // Code 11 is answered in frame 2 and its handler sends 20, which comes back in frame 3. The
    // last frame adds nothing, so an answer is given once.
    EXPECT_EQ(answers, (std::vector<std::pair<unsigned, int>>{{2, 11}, {3, 20}}));
}

TEST(DesktopHostTest, UnregistersWhenGone) {
    {
        DesktopHost host([](int) {});
    }
    EXPECT_EQ(HostInterface::host(), nullptr);
}

TEST(OptionsTest, ParsesTheCommandLine) {
    // Values are accepted both as the next argument and after an equals sign, as in
    // --shot=out.png.
    ParsedOptions p = parseOptions({"--headless", "--frames", "60", "--shot=out.png", "--lang", "zh",
                                    "--assets", "a", "--data-dir", "d", "--verbose"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 60);
    EXPECT_EQ(p.options.shot, "out.png");
    EXPECT_EQ(p.options.lang, "zh");
    EXPECT_EQ(p.options.assets, "a");
    EXPECT_EQ(p.options.dataDir, "d");
    EXPECT_TRUE(p.options.verbose);
    EXPECT_FALSE(p.options.fullscreen);

    for (const char* flag : {"--help", "--version", "--fullscreen"}) {
        EXPECT_EQ(parseOptions({flag}).error, "") << flag;
    }
}

TEST(OptionsTest, RejectsBadCommandLines) {
    // Among these, --frames and --shot fail for want of --headless, and --verbose=yes because that
    // flag takes no value.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--lang", "fr"},
        {"--frames"},
        {"--headless", "--frames", "0"},
        {"--headless", "--frames", "6x"},
        {"--frames", "5"},
        {"--shot", "a.png"},
        {"--verbose=yes"},
        {"velorine"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(parseOptions(args).error, "") << args[0];
    }
    EXPECT_NE(usage().find("--data-dir DIR"), std::string::npos);
}

} // namespace
} // namespace velorine
