#include "app/play/RandomPlayer.h"
#include "app/play/Script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using velorine::play::Command;

using testsupport::readAll;

// Every kind of line the random players make reads back as the same line,
// or the scripts they print would not replay their plays.
TEST(RandomPlayerTest, EveryLineKindReadsBackTheSame) {
    const char* lines[] = {"wait 1",  "wait 600",     "tap 1 479", "drag 3 4 799 1 30", "host 20",
                           "host -3", "down 400 240", "move 1 1",  "up 799 479",        "cancel 12 345"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const auto parsed = velorine::play::parseScript(line, "t");
        ASSERT_EQ(parsed.error, "");
        ASSERT_EQ(parsed.script.commands.size(), 1u);
        EXPECT_EQ(velorine::play::scriptLine(parsed.script.commands[0]), line);
    }
}

struct Outcome {
    int status = -1;
    std::string out;
};

// The random players' tool, as the scripts and CI start it, and the game
// that replays what they write.
class RandomRunsTest : public ::testing::Test {
protected:
    Outcome velorine(const std::string& args) { return run(VELORINE_EXE, args); }
    Outcome randomTool(const std::string& args) { return run(VELORINE_RANDOM_EXE, args); }
    Outcome run(const char* exe, const std::string& args) {
        const fs::path out = mDir / "out.txt";
        const std::string command = std::string("\"") + exe + "\" " + args + " --assets \"" +
                                    VELORINE_ASSETS + "\" >\"" + out.string() + "\" 2>&1";
        Outcome run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = readAll(out);
        return run;
    }

    // Replays a written script headless; its closing `expect` lines check
    // that it led where the play went.
    Outcome replay(const fs::path& script) {
        return velorine("--headless --script \"" + script.string() + "\"");
    }

    testsupport::ScratchFolder mDir{"velorine-random"};
};

// A play that dies is reported with its seed and a script of the lines up to
// the fault; the script replays to the very screen the play was on, and the
// same seed makes the same play.
TEST_F(RandomRunsTest, APlayThatAbortsIsReportedWithAScriptThatReplaysIt) {
    const std::string starts = std::string(" --start \"") + PLAY_FIXTURES +
                               "/../monkey/open.play\" --cut \"" + PLAY_DIR + "/level5_win.play\"";
    for (const char* dir : {"a", "b"}) {
        const Outcome run = randomTool("monkey --plays 3 --events 400 --fault-after 150 --out \"" +
                                       (mDir / dir).string() + "\"" + starts);
        ASSERT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("monkey: 3 plays, 450 events"), std::string::npos) << run.out;
    }
    int checked = 0; // scripts that end checking the screen (none can during a fade)
    for (const char* name : {"crash-seed1.play", "crash-seed2.play", "crash-seed3.play"}) {
        SCOPED_TRACE(name);
        const std::string script = readAll(mDir / "a" / name);
        EXPECT_NE(script.find("signal 6"), std::string::npos) << script;
        checked += script.find("expect scene") != std::string::npos;
        EXPECT_EQ(script, readAll(mDir / "b" / name));
        const Outcome again = replay(mDir / "a" / name);
        EXPECT_EQ(again.status, 0) << again.out;
    }
    EXPECT_GT(checked, 0);
}

// A quiet stretch short enough that some play of level one ends in one: each
// is written as a script that replays into the state it names.
TEST_F(RandomRunsTest, EveryDeadEndFoundReplaysIntoItsState) {
    const Outcome run = randomTool(
        "deadends --level 1 --plays 4 --quiet 240 --confirm 1 --frames 6000 --out \"" + mDir.path() + "\"");
    ASSERT_EQ(run.status, 1) << run.out;
    int found = 0;
    for (const auto& entry : fs::directory_iterator(mDir.path())) {
        if (entry.path().extension() != ".play") {
            continue;
        }
        ++found;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string script = readAll(entry.path());
        EXPECT_NE(script.find("expect scene LevelOne"), std::string::npos) << script;
        const Outcome again = replay(entry.path());
        EXPECT_EQ(again.status, 0) << again.out;
    }
    EXPECT_GT(found, 0) << run.out;
    EXPECT_NE(readAll(mDir / "findings.md").find("## dead-end-level1-seed"), std::string::npos);
}

TEST_F(RandomRunsTest, ABadCommandLineSaysWhatIsWrong) {
    const Outcome noPlays = randomTool("monkey --events 10");
    EXPECT_EQ(noPlays.status, 2);
    EXPECT_NE(noPlays.out.find("--plays is needed"), std::string::npos) << noPlays.out;
    const Outcome noStore = randomTool("deadends --level 3 --plays 1");
    EXPECT_EQ(noStore.status, 2);
    EXPECT_NE(noStore.out.find("store-level3"), std::string::npos) << noStore.out;
}

} // namespace
