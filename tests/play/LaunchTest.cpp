#include <gtest/gtest.h>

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

    // Starts the game; its output goes to NAME.out and NAME.err.
    pid_t start(const std::string& name, std::vector<std::string> args) {
        args.insert(args.begin(), VELORINE_EXE);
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

TEST_F(LaunchTest, AWrongAssetFolderIsNamedAndTheGameStillStarts) {
    const std::string nowhere = (mDir / "no-such-assets").string();
    EXPECT_EQ(run("game", {"--headless", "--frames", "3", "--assets", nowhere, "--data-dir",
                           (mDir / "data").string()}),
              0);
    const std::string log = err("game");
    EXPECT_NE(
        log.find("Failed to initialize layout data! layout.ini not read from " + nowhere + " (no such file)"),
        std::string::npos)
        << log;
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
    EXPECT_EQ(stored.rfind("velorine-store 1\nhaveSound=bool:false\nlimitLevel=int:2\ntime=int:3522888", 0),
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
