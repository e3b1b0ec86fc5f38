#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tests/support/Spawn.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readAll;

// The real executable started as a player or a tool would, with its own
// temporary folder, so that its leftovers can be seen.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(mDir / "tmp"); }

    // Starts the game, or the random players' tool for its commands; the
    // output goes to NAME.out and NAME.err.
    pid_t start(const std::string& name, std::vector<std::string> args) {
        const bool random = !args.empty() && (args[0] == "monkey" || args[0] == "deadends");
        args.insert(args.begin(), random ? VELORINE_RANDOM_EXE : VELORINE_EXE);
        return testsupport::startProgram(std::move(args), (mDir / (name + ".out")).string(),
                                         (mDir / (name + ".err")).string(),
                                         {{"TMPDIR", (mDir / "tmp").string()}});
    }
    static int finish(pid_t pid) { return testsupport::reap(pid); }
    int run(const std::string& name, std::vector<std::string> args) {
        return finish(start(name, std::move(args)));
    }
    std::string err(const std::string& name) const { return readAll(mDir / (name + ".err")); }

    std::vector<std::string> playStores() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(mDir / "tmp")) {
            found.push_back(e.path().filename().string());
        }
        return found;
    }
    // Waits until `ready` holds, for up to 20 s.
    template <typename F> static bool eventually(F ready) {
        for (int i = 0; i < 2000 && !ready(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ready();
    }

    testsupport::ScratchFolder mDir{"velorine-launch"};
};

// Each of these once ran a blank or a plain game, used the player's own
// store, or aborted on an uncaught exception.
TEST_F(LaunchTest, EveryBadPathIsNamedAndNothingRuns) {
    const std::string file = mDir.write("a-file", "not a folder\n").string();
    const std::string nowhere = (mDir / "no-such-assets").string();
    const std::string script = mDir.write("short.play", "wait 1\n").string();
    const std::string data = (mDir / "data").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"monkey", "--assets", "", "--plays", "1"}, "--assets needs a folder, not an empty name"},
        {{"deadends", "--assets", "", "--plays", "1"}, "--assets needs a folder, not an empty name"},
        {{"monkey", "--assets", file, "--plays", "1"}, "--assets: " + file + " is not a folder"},
        {{"--headless", "--assets", nowhere, "--data-dir", data}, "--assets: " + nowhere + " does not exist"},
        {{"--headless", "--assets", file, "--data-dir", data}, "--assets: " + file + " is not a folder"},
        {{"--script", ""}, "--script needs a path, not an empty word"},
        {{"--record", ""}, "--record needs a path, not an empty word"},
        {{"--headless", "--shot", "", "--data-dir", data}, "--shot needs a path, not an empty word"},
        {{"--headless", "--shot", "/proc/version", "--data-dir", data}, "its name ends in .png"},
        {{"--headless", "--shot", nowhere + "/x.png", "--data-dir", data}, "there is no folder " + nowhere},
        {{"--headless", "--data-dir", ""}, "--data-dir needs a path, not an empty word"},
        {{"--headless", "--data-dir", file}, "--data-dir: " + file + " is not a folder"},
        {{"--script", script, "--data-from", file}, "--data-from: " + file + " is not a folder"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) {
            shown += "[" + a + "] ";
        }
        SCOPED_TRACE(shown);
        std::vector<std::string> args = c.args;
        if (std::find(args.begin(), args.end(), "--assets") == args.end()) {
            args.insert(args.end(), {"--assets", VELORINE_ASSETS});
        }
        EXPECT_EQ(run("bad", args), 2);
        EXPECT_NE(err("bad").find(c.message), std::string::npos) << err("bad");
        EXPECT_EQ(readAll(mDir / "bad.out"), "");
    }
    EXPECT_FALSE(fs::exists(data));
}

// Headless runs recorded the sounds they were asked for without looking for
// them, so a lost sound passed every strict play.
TEST_F(LaunchTest, ASoundMissingFromTheAssetsFailsAStrictRun) {
    const fs::path assets = mDir / "assets";
    fs::create_directories(assets / "sound");
    for (const auto& entry : fs::directory_iterator(VELORINE_ASSETS)) {
        if (entry.path().filename() != "sound") {
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(fs::path(VELORINE_ASSETS) / "sound")) {
        if (entry.path().filename() != "get_tool.wav") {
            fs::create_symlink(entry.path(), assets / "sound" / entry.path().filename());
        }
    }
    const std::vector<std::string> win = {"--script", PLAY_DIR "/level1_win.play", "--strict", "--assets",
                                          assets.string()};
    EXPECT_EQ(run("win", win), 1);
    EXPECT_NE(err("win").find("sound: sound/get_tool.wav"), std::string::npos) << err("win");

    // There, but no sound.
    std::ofstream(assets / "sound" / "get_tool.wav", std::ios::binary) << "velorine-store 1\nend\n";
    EXPECT_EQ(run("win", win), 1);
    EXPECT_NE(err("win").find("sound: sound/get_tool.wav (it is neither a WAV nor an MP3)"),
              std::string::npos)
        << err("win");
}

// A second game on one folder used to run without saving: a launcher
// clicked twice, a level won in the second window, and the win was lost.
TEST_F(LaunchTest, TwoGamesOnOneDataFolderBothKeepTheirProgress) {
    const fs::path data = mDir / "data";
    fs::create_directories(data);
    std::ofstream(data / "UserDefault.txt", std::ios::binary)
        << "velorine-store 1\nhaveSound=bool:true\nlimitLevel=int:2\nend\n";
    // The first one switches the sound off and plays on.
    const fs::path flip = mDir.write(
        "flip.play", "until scene GameStart\ntapnode start.sound\nuntil status 12\nwait 10000000\n");
    const pid_t first =
        start("first", {"--script", flip.string(), "--assets", VELORINE_ASSETS, "--data-dir", data.string()});
    ASSERT_TRUE(eventually([&] {
        return readAll(data / "UserDefault.txt").find("bool:false") != std::string::npos;
    })) << err("first");
    // The second one opens the walkthrough in level two, which stamps "time".
    const fs::path guide = mDir.write("guide.play", "until scene GameStart\nwait 30\ntapnode start.play\n"
                                                    "until scene SelectLevel\nwait 40\ntapnode level2.btn\n"
                                                    "until scene StoryShow\nwait 40\ntapnode ok\n"
                                                    "until visible guideBtn\nwait 60\ntapnode guideBtn\n"
                                                    "until status 10007\n");
    EXPECT_EQ(run("second", {"--script", guide.string(), "--assets", VELORINE_ASSETS, "--data-dir",
                             data.string(), "--clock", "2026-03-01 10:00:00"}),
              0)
        << err("second");
    EXPECT_EQ(err("second").find("without saving"), std::string::npos) << err("second");
    // Both games' changes, the stamp taken a few frames after 10:00.
    const std::string stored = readAll(data / "UserDefault.txt");
    EXPECT_EQ(
        stored.rfind("velorine-store 1\nhaveEffects=bool:false\nhaveMusic=bool:false\nhaveSound=bool:false\n"
                     "limitLevel=int:2\ntime=int:3522888",
                     0),
        0u)
        << stored;
    ::kill(first, SIGTERM);
    finish(first);
    EXPECT_EQ(readAll(data / "UserDefault.txt"), stored) << err("first");
}

// Without a folder to keep the progress in, the game says so and stops
// instead of saving into whatever folder it was started from.
TEST_F(LaunchTest, NoHomeAndNoDataDirIsRefused) {
    const pid_t game = testsupport::startProgram(
        {VELORINE_EXE, "--headless", "--frames", "3", "--assets", VELORINE_ASSETS},
        (mDir / "game.out").string(), (mDir / "game.err").string(), {{"HOME", ""}, {"XDG_DATA_HOME", "rel"}});
    EXPECT_EQ(finish(game), 2);
    EXPECT_NE(err("game").find("HOME is not set, and XDG_DATA_HOME (rel) is not an absolute path"),
              std::string::npos)
        << err("game");
    EXPECT_NE(err("game").find("--data-dir"), std::string::npos) << err("game");
}

TEST_F(LaunchTest, AFolderIsNoScript) {
    fs::create_directories(mDir / "folder.play");
    EXPECT_EQ(run("game", {"--script", (mDir / "folder.play").string(), "--assets", VELORINE_ASSETS}), 2);
    EXPECT_NE(err("game").find("folder.play: cannot be read (is a folder)"), std::string::npos)
        << err("game");
}

// SDL took these signals for a window's close, which a headless run never
// looks for: it played on to its last frame.
TEST_F(LaunchTest, AHeadlessRunEndsOnSigtermAndSigint) {
    const fs::path data = mDir / "data";
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const pid_t game = start("long", {"--headless", "--frames", "100000000", "--assets", VELORINE_ASSETS,
                                          "--data-dir", data.string()});
        // The game has joined its data folder once the folder is there.
        ASSERT_TRUE(eventually([&] { return fs::exists(data); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(game, signal);
        int status = -1;
        const bool ended = eventually([&] {
            int raw = 0;
            if (status >= 0) {
                return true;
            }
            if (::waitpid(game, &raw, WNOHANG) != game) {
                return false;
            }
            status = WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
            return true;
        });
        if (!ended) {
            ::kill(game, SIGKILL);
            finish(game);
        }
        EXPECT_TRUE(ended) << "still running";
        EXPECT_EQ(status, 128 + signal);
    }
}

// A killed scripted run left its temporary store behind for good.
TEST_F(LaunchTest, AStoppedRunRemovesItsStoreAndTheNextRunClearsStaleOnes) {
    // Counted, not planned: a plan of one entry per frame took 240 MB here.
    const fs::path script = mDir.write("long.play", "wait 10000000\n");
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const pid_t game = start("long", {"--script", script.string(), "--assets", VELORINE_ASSETS});
        ASSERT_TRUE(eventually([&] {
            return playStores().size() == 1 && fs::exists(mDir / "tmp" / playStores()[0] / "velorine.lock");
        }));
        // Past the first frames, so the run is under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
#if !defined(__SANITIZE_ADDRESS__)
        // A sanitized build keeps far more memory of its own.
        std::ifstream status("/proc/" + std::to_string(game) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) {
                EXPECT_LT(std::stol(line.substr(6)), 200 * 1024) << line;
            }
        }
#endif
        ::kill(game, signal);
        EXPECT_EQ(finish(game), 128 + signal);
        EXPECT_EQ(playStores(), std::vector<std::string>{});
    }

    // As a SIGKILL leaves it: unlocked, and older than a run taking its lock.
    const fs::path stale = mDir / "tmp" / "velorine-play-Ab12Cd";
    fs::create_directories(stale);
    std::ofstream(stale / "UserDefault.txt") << "velorine-store 1\nend\n";
    std::ofstream(stale / "velorine.lock") << "99999\n";
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    const fs::path young = mDir / "tmp" / "velorine-play-Ef34Gh";
    fs::create_directories(young);
    EXPECT_EQ(run("short",
                  {"--script", mDir.write("short.play", "wait 1\n").string(), "--assets", VELORINE_ASSETS}),
              0)
        << err("short");
    EXPECT_EQ(playStores(), std::vector<std::string>{"velorine-play-Ef34Gh"});
}

} // namespace
