/*
 * Runs the built executable on scripts through a shell and judges it from outside, by exit status
 * and printed text. The tests share play(), which sends both output streams to files in the
 * scratch folder and returns them as strings. A later run overwrites those files, so two runs can
 * be compared only because the strings are read before the next one starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

using testsupport::readAll;

// The real executable on a script, as CTest and the tools start it.
class ReplayTest : public ::testing::Test {
protected:
    // env goes in front of the quoted program, where the shell takes NAME=value pairs as settings
    // for this run alone; extra follows the fixed options. Both are pasted in as they are, so a
    // value with spaces must bring its own quotes.
    RunResult play(const fs::path& script, const std::string& extra = "", const std::string& env = "") {
        const fs::path out = mDir / "out.txt";
        const fs::path err = mDir / "err.txt";
        std::string command = env + " \"" + VELORINE_EXE + "\" --headless --script \"" + script.string() +
                              "\" --assets \"" + VELORINE_ASSETS + "\" " + extra + " >\"" + out.string() +
                              "\" 2>\"" + err.string() + "\"";
        RunResult run;
        int raw = std::system(command.c_str());
        // Stays -1 when the shell could not be started or did not exit normally, which matches no
        // expected status.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = readAll(out);
        run.err = readAll(err);
        return run;
    }

    // The spaces around the word count: "32 status 11" is kept, "33 event delayMessage 11" is not.
    // getline drops the newline, so it is put back for comparing with a whole file.
    static std::string statusLines(const std::string& out) {
        std::istringstream in(out);
        std::string kept;
        for (std::string line; std::getline(in, line);) {
            if (line.find(" status ") != std::string::npos) {
                kept += line + "\n";
            }
        }
        return kept;
    }

    testsupport::ScratchFolder mDir{"velorine-replay"};
};

TEST_F(ReplayTest, ASessionRecordedInAWindowReplaysToTheSameStatusCodes) {
    RunResult run = play(fs::path(PLAY_FIXTURES) / "recorded.play", "--strict");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string recorded = readAll(fs::path(PLAY_FIXTURES) / "recorded.status");
    // An empty recording would equal a run that printed no status lines at all.
    ASSERT_NE(recorded, "");
    EXPECT_EQ(statusLines(run.out), recorded);
    EXPECT_NE(run.out.find("result: none\n"), std::string::npos);
}

TEST_F(ReplayTest, TheSameScriptSeedAndClockGiveTheSameOutputByteForByte) {
    const fs::path script = fs::path(PLAY_DIR) / "pause_overlay.play";
    const std::string flags = "--verbose --seed 5 --clock \"2026-07-01 08:00:00\"";
    RunResult first = play(script, flags);
    RunResult second = play(script, flags);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find(" event delayMessage 20\n"), std::string::npos);
    EXPECT_EQ(first.out, second.out);
}

TEST_F(ReplayTest, ExitStatusAndMessageTellWhatFailed) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"wait 2\nexpect scene SelectLevel\n", 1, "t.play:2: expect scene SelectLevel: not so"},
        {"until scene GameStart\nuntil visible ok 30\n", 1,
         "t.play:2: until visible ok 30: not so after 30 frames"},
        {"wait 1\ntapnode nothing.here\n", 1, "t.play:2: tapnode nothing.here: no node"},
        {"wait 1\ntapworld 10 10\n", 1, "t.play:2: tapworld 10 10: no heroine"},
        {"wait 1\n\nfly 3\n", 2, "t.play:3: unknown command \"fly\""},
        {"# args: --host sometimes\nwait 1\n", 2, "--host takes auto or manual"},
        {"# args: --clock \"2026\nwait 1\n", 2, "t.play:1: unclosed quote"},
    };
    for (const Case& c : cases) {
        RunResult run = play(mDir.write("t.play", c.script));
        EXPECT_EQ(run.status, c.status) << c.script << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << run.err;
    }
    RunResult missing = play(mDir / "none.play");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.play: cannot be read"), std::string::npos) << missing.err;
}

TEST_F(ReplayTest, AScriptedRunKeepsItsStoreToItselfAndDrawsOnlyItsShots) {
    // The sound switch is stored at once; it must not reach the player's store.
    const fs::path home = mDir / "home";
    fs::create_directories(home);
    // Waiting for status 12 ties the run's success to the switch having answered; without it an
    // empty home would prove little.
    const fs::path script =
        mDir.write("t.play", "until scene GameStart\nwait 30\ntapnode start.sound\nuntil status 12\n"
                             "shot pics/start.png\n");
    RunResult run = play(script, "--shots \"" + (mDir / "shots").string() + "\"",
                         "XDG_DATA_HOME=\"" + home.string() + "\" HOME=\"" + home.string() + "\"");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_GT(fs::file_size(mDir / "shots" / "pics" / "start.png"), 1000u);
}

TEST_F(ReplayTest, AutoHostAnswersOnTheNextFrameAndManualOnlyOnHostLines) {
    const std::string body = "until scene GameStart\nwait 30\ntapnode start.play\nwait 60\n";
    RunResult automatic = play(mDir.write("a.play", body), "--verbose");
    ASSERT_EQ(automatic.status, 0) << automatic.err;
    EXPECT_NE(automatic.out.find("32 status 11\n33 event delayMessage 11\n"), std::string::npos)
        << automatic.out;
    // The body is the same, so the tap falls on the same frame as before. The automatic answer
    // came at 33; the script's wait of 60 moves this one to 33 + 60 = 93.
    RunResult manual =
        play(mDir.write("m.play", "# args: --host manual\n" + body + "host 11\nuntil scene SelectLevel\n"),
             "--verbose");
    ASSERT_EQ(manual.status, 0) << manual.err;
    // Only after the script's 60 frames of waiting.
    EXPECT_EQ(manual.out.find("33 event delayMessage"), std::string::npos) << manual.out;
    EXPECT_NE(manual.out.find("93 event delayMessage 11\n"), std::string::npos) << manual.out;
}

} // namespace
