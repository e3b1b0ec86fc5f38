// Kills games while they write their store and checks what every later read
// finds: the old state or the new one, never a damaged or a lost one.
//
//   kill_suite [--rounds N] [--pairs N] [--seed S] [--window-ms MS]
//              [--work DIR] [--game PATH] [--assets DIR]
//
// A round starts the game on a store holding limitLevel 5 and time 12345,
// with a script that flips the sound switch on the start screen every few
// frames (each flip writes the whole store), and kills it with SIGKILL at a
// random moment. A paired round starts a second game on the same folder
// while the first flips: it opens the walkthrough in level two, which stamps
// "time", and ends; the first is killed at a random moment before or after.
// Both keep their progress: the stamp must be there, whatever the flips
// wrote after it. After each round the store is read the way the game reads
// it.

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

using testsupport::readAll;

// The clock of the game that opens the walkthrough, and its stamp: seconds
// since 2015, a few frames later than the clock when the guide opens.
const char* kGuideClock = "2026-03-01 10:00:00";
constexpr int kGuideStamp = 352288800;
constexpr int kGuideStampLatest = kGuideStamp + 120;

// The store as the kill suite lays it out, and as a game leaves it once its
// sound switch was flipped: the three sound keys saved together.
std::string storeText(bool sound, int time) {
    return std::string("velorine-store 1\nhaveSound=bool:") + (sound ? "true" : "false") +
           "\nlimitLevel=int:5\ntime=int:" + std::to_string(time) + "\nend\n";
}
std::string flippedStoreText(bool sound, int time) {
    const std::string on = sound ? "true" : "false";
    return "velorine-store 1\nhaveEffects=bool:" + on + "\nhaveMusic=bool:" + on + "\nhaveSound=bool:" + on +
           "\nlimitLevel=int:5\ntime=int:" + std::to_string(time) + "\nend\n";
}

std::string guideScript() {
    return "until scene GameStart\nwait 30\ntapnode start.play\nuntil scene SelectLevel\nwait 40\n"
           "tapnode level2.btn\nuntil scene StoryShow\nwait 40\ntapnode ok\nuntil visible guideBtn\n"
           "wait 60\ntapnode guideBtn\nuntil status 10007\n";
}

std::string flipScript() {
    std::string text = "# args: --host manual\nuntil scene GameStart\n";
    for (int i = 0; i < 3000; ++i) {
        text += "tapnode start.sound\nwait 1\n";
    }
    // Then it waits for its kill.
    return text + "wait 10000000\nwait 10000000\nwait 10000000\n";
}

// Its output and errors go to one file, so neither writes over the other.
pid_t startGame(const Settings& s, const fs::path& script, const fs::path& data, const fs::path& log,
                std::vector<std::string> more = {}) {
    std::vector<std::string> args = {s.game,   "--script",   script.string(), "--assets",
                                     s.assets, "--data-dir", data.string()};
    args.insert(args.end(), more.begin(), more.end());
    return testsupport::startProgram(args, log.string(), log.string());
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
    int merged = 0;      // paired rounds in which both games' changes were kept
    int temporaries = 0; // temporaries a kill left (removed by the next start)
    int finished = 0;    // games that ended before their kill came
    int findings = 0;
};

// What the game would read now; "" when it is as it must be: the old state
// or a new one, with "time" in [timeLow, timeHigh].
std::string check(const fs::path& data, int timeLow = 12345, int timeHigh = 12345) {
    const std::string text = readAll(data / "UserDefault.txt");
    if (fs::exists(data / "UserDefault.txt.damaged")) {
        return "a damaged copy was made";
    }
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    engine::UserDefault::setDataDirectory(data.string());
    auto* store = engine::UserDefault::getInstance();
    const int limit = store->getIntegerForKey("limitLevel", 1);
    const int time = store->getIntegerForKey("time", 0);
    const bool sound = store->getBoolForKey("haveSound", true);
    engine::setLogSink(nullptr);
    if (text != storeText(sound, time) && text != flippedStoreText(sound, time)) {
        return "store is neither the old nor a new state:\n" + text;
    }
    if (limit != 5 || time < timeLow || time > timeHigh) {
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

void report(Tally& tally, int games, const std::string& problem) {
    ++tally.findings;
    std::printf("finding in round %d (%d game%s): %s\n", tally.rounds, games, games == 1 ? "" : "s",
                problem.c_str());
}

// A game's log must not say that it could not save.
void checkSaved(Tally& tally, int games, const fs::path& log) {
    const std::string text = readAll(log);
    const auto at = text.find("not saved");
    if (at != std::string::npos) {
        report(tally, games, "a game could not save: " + text.substr(text.rfind('\n', at) + 1, 200));
    }
}

void round(const Settings& s, const fs::path& work, const fs::path& data, bool paired, std::mt19937& random,
           Tally& tally) {
    if (paired) {
        // From the old state, so that the stamp can only come from this round.
        std::ofstream(data / "UserDefault.txt", std::ios::binary | std::ios::trunc) << storeText(true, 12345);
    }
    const ino_t before = inodeOf(data / "UserDefault.txt");
    std::uniform_int_distribution<int> delay(0, s.windowMs * 1000);
    const fs::path flipLog = work / "flips.log", guideLog = work / "guide.log";
    const pid_t flipper = startGame(s, work / "flips.play", data, flipLog);
    pid_t guide = 0;
    if (paired) {
        // The second one starts a little later, while the first writes.
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random) / 4));
        guide = startGame(s, work / "guide.play", data, guideLog, {"--clock", kGuideClock});
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(flipper, SIGKILL);
    if (reap(flipper) == 128 + SIGKILL) {
        ++tally.kills;
    } else {
        ++tally.finished;
    }
    ++tally.rounds;
    const int games = paired ? 2 : 1;
    if (paired) {
        const int code = reap(guide);
        if (code != 0) {
            report(tally, games,
                   "the walkthrough game ended with " + std::to_string(code) + ":\n" +
                       readAll(guideLog).substr(0, 2000));
        }
        checkSaved(tally, games, guideLog);
    }
    checkSaved(tally, games, flipLog);
    tally.writing += inodeOf(data / "UserDefault.txt") != before ? 1 : 0;
    tally.temporaries += countTemporaries(data);
    const std::string problem = paired ? check(data, kGuideStamp, kGuideStampLatest) : check(data);
    if (problem.empty()) {
        tally.merged += paired ? 1 : 0;
    } else {
        report(tally, games, problem);
    }
    // The next round starts from the old state again.
    if (paired || !problem.empty()) {
        std::ofstream(data / "UserDefault.txt", std::ios::binary | std::ios::trunc) << storeText(true, 12345);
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
    std::ofstream(fs::path(s.work) / "guide.play", std::ios::binary) << guideScript();
    const fs::path data = fs::path(s.work) / "data";
    fs::create_directories(data);
    std::ofstream(data / "UserDefault.txt", std::ios::binary) << storeText(true, 12345);
    std::printf("kill suite: seed %u, %d single rounds, %d paired rounds, kills within %d ms\n", s.seed,
                s.rounds, s.pairs, s.windowMs);
    std::fflush(stdout);

    std::mt19937 random(s.seed);
    Tally tally;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < s.rounds + s.pairs; ++i) {
        round(s, s.work, data, i >= s.rounds, random, tally);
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
        "kill suite: %d kills in %d rounds (%.0f s), %d with a write done, %d paired rounds kept both "
        "games' progress, %d ended before their kill, %d temporaries left and cleared, %d findings, seed "
        "%u\n",
        tally.kills, tally.rounds, seconds, tally.writing, tally.merged, tally.finished, tally.temporaries,
        tally.findings, s.seed);
    if (ownWork && tally.findings == 0) {
        std::error_code ec;
        fs::remove_all(s.work, ec);
    }
    return tally.findings == 0 ? 0 : 1;
}
