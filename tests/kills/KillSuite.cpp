// Kills games while they write their store and checks what every later read
// finds: the old state or the new one, never a damaged or a lost one.
//
//   kill_suite [--rounds N] [--pairs N] [--seed S] [--window-ms MS]
//              [--work DIR] [--game PATH] [--assets DIR]
//
// A round starts the game on a store holding limitLevel 5 and time 12345,
// with a script that flips the sound switch on the start screen every few
// frames (each flip writes the whole store), and kills it with SIGKILL at a
// random moment. A paired round starts two games on the one folder and kills
// both. After each round the store is read the way the game reads it.

#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Spawn.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Settings {
    std::string game = VELORINE_EXE;
    std::string assets = VELORINE_ASSETS;
    std::string work;
    int rounds = 150;
    int pairs = 50;
    unsigned seed = 0;
    int windowMs = 700;
};

const char* kStoreOn = "velorine-store 1\nhaveSound=bool:true\nlimitLevel=int:5\ntime=int:12345\nend\n";
const char* kStoreOff = "velorine-store 1\nhaveSound=bool:false\nlimitLevel=int:5\ntime=int:12345\nend\n";

using testsupport::readAll;

std::string flipScript() {
    std::string text = "# args: --host manual\nuntil scene GameStart\n";
    for (int i = 0; i < 3000; ++i) {
        text += "tapnode start.sound\nwait 1\n";
    }
    // A game that saves nothing is through the flips at once; it is killed too.
    return text + "wait 10000000\nwait 10000000\nwait 10000000\n";
}

// Its output and errors go to one file, so neither writes over the other.
pid_t startGame(const Settings& s, const fs::path& script, const fs::path& data, const fs::path& log) {
    return testsupport::startProgram(
        {s.game, "--script", script.string(), "--assets", s.assets, "--data-dir", data.string()},
        log.string(), log.string());
}

using testsupport::reap;

ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

struct Tally {
    int kills = 0;
    int rounds = 0;
    int writing = 0;     // rounds in which at least one write had replaced the store
    int refused = 0;     // games that ran without saving: another held the lock
    int temporaries = 0; // temporaries a kill left (removed by the next start)
    int finished = 0;    // games that ended before their kill came
    int findings = 0;
};

// What the game would read now; "" when it is as it must be.
std::string check(const fs::path& data) {
    const std::string text = readAll(data / "UserDefault.txt");
    if (text != kStoreOn && text != kStoreOff) {
        return "store is neither the old nor the new state:\n" + text;
    }
    if (fs::exists(data / "UserDefault.txt.damaged")) {
        return "a damaged copy was made";
    }
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    engine::UserDefault::setDataDirectory(data.string());
    auto* store = engine::UserDefault::getInstance();
    const int limit = store->getIntegerForKey("limitLevel", 1);
    const int time = store->getIntegerForKey("time", 0);
    engine::setLogSink(nullptr);
    if (limit != 5 || time != 12345) {
        return "progress lost: limitLevel " + std::to_string(limit) + ", time " + std::to_string(time);
    }
    if (!lines.empty()) {
        return "the read logged: " + lines.front();
    }
    return "";
}

int countTemporaries(const fs::path& data) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data, ec)) {
        n += e.path().filename().string().rfind("UserDefault.txt.tmp", 0) == 0 ? 1 : 0;
    }
    return n;
}

void round(const Settings& s, const fs::path& script, const fs::path& data, int games, std::mt19937& random,
           Tally& tally) {
    const ino_t before = inodeOf(data / "UserDefault.txt");
    std::uniform_int_distribution<int> delay(0, s.windowMs * 1000);
    std::vector<pid_t> pids;
    std::vector<fs::path> logs;
    for (int g = 0; g < games; ++g) {
        logs.push_back(fs::path(s.work) / ("game" + std::to_string(g) + ".log"));
        pids.push_back(startGame(s, script, data, logs.back()));
        if (g + 1 < games) {
            // The second one starts a little later, while the first writes.
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random) / 4));
        }
    }
    std::vector<int> codes;
    for (pid_t pid : pids) {
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        codes.push_back(reap(pid));
        // A game that saves nothing is through its script before its kill.
        if (codes.back() == 128 + SIGKILL) {
            ++tally.kills;
        } else {
            ++tally.finished;
        }
    }
    ++tally.rounds;
    if (games == 2) {
        for (std::size_t g = 0; g < codes.size(); ++g) {
            if (readAll(logs[g]).find("runs without saving") != std::string::npos) {
                ++tally.refused;
            }
        }
    }
    tally.writing += inodeOf(data / "UserDefault.txt") != before ? 1 : 0;
    tally.temporaries += countTemporaries(data);
    const std::string problem = check(data);
    if (!problem.empty()) {
        ++tally.findings;
        std::printf("finding in round %d (%d game%s): %s\n", tally.rounds, games, games == 1 ? "" : "s",
                    problem.c_str());
        // Start the next round from a good store again.
        std::ofstream(data / "UserDefault.txt", std::ios::binary | std::ios::trunc) << kStoreOn;
        fs::remove(data / "UserDefault.txt.damaged");
    }
}

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--game") {
            s.game = value;
        } else if (flag == "--assets") {
            s.assets = value;
        } else if (flag == "--work") {
            s.work = value;
        } else if (flag == "--rounds") {
            s.rounds = std::atoi(value.c_str());
        } else if (flag == "--pairs") {
            s.pairs = std::atoi(value.c_str());
        } else if (flag == "--seed") {
            s.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (flag == "--window-ms") {
            s.windowMs = std::atoi(value.c_str());
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !s.game.empty() && !s.assets.empty() && s.windowMs > 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fprintf(stderr,
                     "usage: kill_suite [--rounds N] [--pairs N] [--seed S] [--window-ms MS] [--work DIR] "
                     "[--game PATH] [--assets DIR]\n");
        return 2;
    }
    if (s.seed == 0) {
        s.seed = static_cast<unsigned>(std::random_device{}());
    }
    const bool ownWork = s.work.empty();
    if (ownWork) {
        std::string pattern = (fs::temp_directory_path() / "velorine-kills-XXXXXX").string();
        s.work = ::mkdtemp(pattern.data());
    }
    const fs::path script = fs::path(s.work) / "flips.play";
    std::ofstream(script, std::ios::binary) << flipScript();
    const fs::path data = fs::path(s.work) / "data";
    fs::create_directories(data);
    std::ofstream(data / "UserDefault.txt", std::ios::binary) << kStoreOn;
    std::printf("kill suite: seed %u, %d single rounds, %d paired rounds, kills within %d ms\n", s.seed,
                s.rounds, s.pairs, s.windowMs);
    std::fflush(stdout);

    std::mt19937 random(s.seed);
    Tally tally;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < s.rounds + s.pairs; ++i) {
        round(s, script, data, i < s.rounds ? 1 : 2, random, tally);
    }
    // A start clears what the kills left.
    const pid_t last = startGame(s, fs::path(s.work) / "flips.play", data, fs::path(s.work) / "last.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(last, SIGTERM);
    reap(last);
    const int leftover = countTemporaries(data);
    if (leftover != 0) {
        ++tally.findings;
        std::printf("finding: %d temporaries left after a clean start\n", leftover);
    }
    const std::string problem = check(data);
    if (!problem.empty()) {
        ++tally.findings;
        std::printf("finding after the last start: %s\n", problem.c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "kill suite: %d kills in %d rounds (%.0f s), %d with a write done, %d games ran without saving "
        "(the other held the lock), %d ended before their kill, %d temporaries left and cleared, %d "
        "findings, seed "
        "%u\n",
        tally.kills, tally.rounds, seconds, tally.writing, tally.refused, tally.finished, tally.temporaries,
        tally.findings, s.seed);
    if (ownWork && tally.findings == 0) {
        std::error_code ec;
        fs::remove_all(s.work, ec);
    }
    return tally.findings == 0 ? 0 : 1;
}
