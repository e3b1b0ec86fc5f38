/*
 * Runs many random plays, each in a forked child, so that a crash or a hang ends that play alone.
 * The command line becomes settings and a list of starts, and the driver keeps a set number of
 * children going until no play is left. A child sends its lines and its result through a pipe as
 * text records with a one-letter tag, while its error output goes to a file; the parent judges the
 * play from both and from the exit status. In the dead-end finder, a dead end seen once queues
 * further tries from the same state and is reported only if they all end there too.
 */
#include "app/play/RandomRuns.h"

#include "app/AppDelegate.h"
#include "app/Launch.h"
#include "app/play/RandomPlay.h"
#include "app/play/Script.h"
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace velorine::play {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Every play runs at this local time, so that the guide's cool-down and
// anything else read from the clock replays the same.
constexpr const char* kClock = "2026-06-01 10:00:00";

// The values here are the defaults that the command line overrides. Only `plays` has no usable
// default: 0 means it was not given, and the command is refused.
struct Settings {
    bool deadEnds = false;
    std::string assets;
    unsigned seed = 1;
    int plays = 0;
    int jobs = 2;
    std::string out;
    double timeout = 20; // seconds without a line: a hang
    // The monkey.
    int events = 1000;
    std::vector<std::string> starts;
    std::vector<std::string> cuts;
    // 0 turns it off.
    int faultAfter = 0;
    // The dead-end finder.
    std::vector<int> levels;
    std::string stores;
    unsigned quiet = 3600;
    unsigned frames = 30000;
    int confirm = 3;
};

// Where a play begins: a script played first and the store it starts with.
struct Start {
    std::string name;     // for messages
    std::string file;     // "" for a start made here
    Script script;        // shot lines left out
    std::string dataFrom; // absolute, or ""
    std::string storeName;
    unsigned seed = 0; // the game seed the script needs; 0: the play's own
    bool cut = false;  // a random beginning of the script only
};

bool readText(const std::string& file, std::string& text) {
    std::string ignored;
    return engine::FileUtils::readPath(file, text, ignored);
}

// The whole word must be a number: "12x" fails, and so does one too large for an int. `value` may
// already be changed when the result is false, so callers use it only on true.
bool readNumber(const std::string& word, int& value, int least) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && value >= least;
}

// Reads a script into a start, taking the store and the seed from the arguments named in its first
// line. `error` is written only on failure, so an earlier error is not cleared by a later success.
bool loadStart(const std::string& file, bool cut, Start& start, std::string& error) {
    std::string text;
    if (!readText(file, text)) {
        error = file + ": cannot be read";
        return false;
    }
    ParseResult parsed = parseScript(text, file);
    if (!parsed.error.empty()) {
        error = parsed.error;
        return false;
    }
    std::string problem;
    const std::vector<std::string> args = scriptArguments(text, problem);
    if (!problem.empty()) {
        error = file + ":1: " + problem;
        return false;
    }
    start.name = fs::path(file).filename().string() + (cut ? " (cut)" : "");
    start.file = file;
    start.cut = cut;
    // The seed for a script that names none, or whose --seed value is not a number.
    start.seed = 1;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--data-from") {
            fs::path from = args[i + 1];
            if (from.is_relative()) {
                // A relative store is meant from the folder of the script, not from the folder the
                // command runs in.
                from = fs::absolute(fs::path(file).parent_path() / from).lexically_normal();
            }
            start.dataFrom = from.string();
            start.storeName = from.filename().string();
        } else if (args[i] == "--seed") {
            int seed = 0;
            if (readNumber(args[i + 1], seed, 0)) {
                start.seed = static_cast<unsigned>(seed);
            }
        }
    }
    // A whole script is played as it stands; a cut one keeps the seed its
    // waits were written for.
    if (!cut) {
        // 0 makes makeWork use the play's own seed for the game, so a whole script is played with
        // a different game seed in each play.
        start.seed = 0;
    }
    for (Command& c : parsed.script.commands) {
        if (c.kind != Command::Kind::SHOT) {
            start.script.commands.push_back(std::move(c));
        }
    }
    start.script.file = file;
    return true;
}

// From the book into level `n`, past its tips board and opening zoom.
Start levelStart(int n, const std::string& stores, std::string& error) {
    // Builds the walk to the level as script text and parses it like a file. On a bad stores
    // folder it sets `error` but still returns a start, so the caller has to look at `error`.
    Start start;
    start.name = "level " + std::to_string(n);
    std::string text = "until scene GameStart\ntapnode start.play\nuntil scene SelectLevel\nwait 40\n";
    // Two levels share an opening of the book: levels 1 and 2 need no flip, 3 and 4 need one, and
    // 7 and 8 need three.
    for (int flip = 0; flip < (n - 1) / 2; ++flip) {
        text += "tapnode flip.right\nwait 90\n";
    }
    text += "tapnode level" + std::to_string(n) + ".btn\nuntil scene StoryShow\nwait 40\ntapnode ok\n";
    // The status awaited goes by the level: 53 for level 3.
    text += "until status " + std::to_string(50 + n) + "\nwait 60\ntapnode start.play\nwait 420\n";
    ParseResult parsed = parseScript(text, "level" + std::to_string(n));
    start.script = std::move(parsed.script);
    // Level 1 starts from an empty store; the others need one prepared for them.
    if (n > 1) {
        start.storeName = "store-level" + std::to_string(n);
        const fs::path store = fs::path(stores) / start.storeName;
        std::error_code ec;
        if (stores.empty() || !fs::is_directory(store, ec)) {
            error = "level " + std::to_string(n) + " needs --stores DIR holding " + start.storeName;
        }
        start.dataFrom = fs::absolute(store).lexically_normal().string();
    }
    return start;
}

// A play to run in a child: what it starts from and how it goes on.
struct Work {
    // In the finder it is also the index into the levels, as there is one start per level in the
    // same order.
    int start = 0;     // index into the starts
    unsigned seed = 0; // the play's seed: names it
    RandomPlayPlan plan;
    // An index into the driver's candidates; -1 for an ordinary play.
    int candidate = -1; // a confirmation of this dead-end candidate
};

// One child as the parent sees it. `fd` is the read end of its pipe, -1 once closed; `buffer`
// holds the tail of a record whose newline has not come yet; `result` keeps the closing records by
// their letter. `last` is when bytes last arrived, which the timeout is measured from.
struct Job {
    pid_t pid = -1;
    int fd = -1;
    Work work;
    std::string buffer;
    std::vector<std::string> lines;  // random lines
    std::vector<std::string> states; // the expects before each line
    std::map<char, std::string> result;
    Clock::time_point last;
    bool killed = false;
    std::string errFile;
};

// A dead end seen once, waiting for its other tries.
struct Candidate {
    Work work;
    std::vector<std::string> lines; // the play's lines up to the state
    std::string expects;            // joined by '|'
    std::string state;
    std::string stateAfter;
    std::string lastNew;
    // Tries that have not finished yet.
    int pending = 0;
    // Tries that ended in some other way than a dead end, a crash or hang included. One is enough
    // to drop the candidate.
    int escaped = 0;
};

// The state is taken where the last new thing came, which may be a frame
// into a climb or a door; where the quiet stretch left her tells more.
std::string afterQuiet(const Candidate& c) {
    // Adds nothing when the quiet stretch left her as she was.
    return c.stateAfter.empty() || c.stateAfter == c.state ? "" : "; at the end of it: " + c.stateAfter;
}

// Counts the first plays of a level that ended without a crash, hang or sanitizer report;
// confirmation tries are left out. `plays` is therefore the sum of `ends`, while `candidates` may
// exceed the seeds in `deadEnds`.
struct LevelTally {
    int plays = 0;
    std::map<std::string, int> ends;
    int candidates = 0;
    std::vector<unsigned> deadEnds;
};

// The arguments a written script needs to run as the play did. The clock is quoted because it
// holds a space; the store is named only if there is one.
std::string joinArgs(const Start& start, unsigned gameSeed, const std::string& storeArg) {
    std::string args = "--seed " + std::to_string(gameSeed) + " --clock \"" + kClock + "\"";
    if (!storeArg.empty()) {
        args += " --data-from " + storeArg;
    }
    (void)start;
    return args;
}

// Owns the children and all counts. It works in one thread: run() starts and reads children, and
// finish() alone adds to the counts and queues new tries.
class Driver {
public:
    Driver(Settings settings, std::vector<Start> starts, std::function<void(int)> answer)
        : mSettings(std::move(settings)), mStarts(std::move(starts)), mAnswer(std::move(answer)) {}

    int run();

private:
    Work makeWork(int index);
    void spawn(Work work);
    void childPlay(const Work& work, int fd);
    void readFrom(Job& job);
    void finish(Job& job, int status);
    std::string sanitizerReport(const std::string& errFile) const;
    std::string scriptText(const Work& work, const std::vector<std::string>& lines, std::size_t randomLines,
                           const std::string& header, const std::string& storeArg,
                           const std::string& expects) const;
    // `expects`: lines that hold after the script, joined by '|'.
    void report(const std::string& kind, const Work& work, const std::vector<std::string>& lines,
                std::size_t randomLines, const std::string& what, const std::string& expects);

    Settings mSettings;
    std::vector<Start> mStarts;
    std::function<void(int)> mAnswer;
    // Holds confirmation tries only; first plays are made on demand from mNext.
    std::deque<Work> mQueue;
    std::vector<std::unique_ptr<Job>> mJobs;
    // Tries refer to these by index, so entries are added but not removed or reordered.
    std::vector<Candidate> mCandidates;
    std::map<int, LevelTally> mTally;
    int mNext = 0;
    long mEvents = 0;
    long mFrames = 0;
    int mPlays = 0;
    int mCrashes = 0;
    int mHangs = 0;
    int mSanitizer = 0;
    int mFailedScripts = 0;
    int mDeadEnds = 0;
    std::string mTmp;
};

// Everything in a play follows from the settings, the starts and `index`. With first seed 1 and
// two levels, indexes 0 to 3 give seeds 1 to 4 on the first, second, first and second level. For
// the monkey with three starts, seed 7 takes start 7 % 3 = 1.
Work Driver::makeWork(int index) {
    Work work;
    work.seed = mSettings.seed + static_cast<unsigned>(index);
    // Each start in turn, so that every one gets its share. The monkey's
    // start goes by the seed, so that one seed names one play whatever the
    // first seed of the run; the finder's plays of each level share seeds.
    const unsigned pick = mSettings.deadEnds ? static_cast<unsigned>(index) : work.seed;
    work.start = static_cast<int>(pick % mStarts.size());
    const Start& start = mStarts[static_cast<std::size_t>(work.start)];
    RandomPlayPlan& plan = work.plan;
    // A cut script brings its own seed; otherwise the play's seed drives the game as well as the
    // player.
    plan.seed = start.seed ? start.seed : work.seed;
    plan.playerSeed = work.seed;
    plan.clock = kClock;
    plan.dataFrom = start.dataFrom;
    plan.prefix = start.script;
    if (start.cut) {
        // Keeps from none to all of the commands: 12 commands give 13 possible lengths. The
        // generator is seeded from the play's seed, so the same seed cuts at the same place; the
        // mask keeps it from starting in the same state as the player's.
        std::mt19937 pick(work.seed ^ 0x9e3779b9u);
        const std::size_t keep = pick() % (start.script.commands.size() + 1);
        plan.prefix.commands.resize(keep);
    }
    if (mSettings.deadEnds) {
        plan.bias = RandomPlayer::Bias::LEVEL;
        // A level above 0 switches on the level endings in runRandomPlay. The monkey leaves it at
        // 0 and ends by its number of lines.
        plan.level = mSettings.levels[static_cast<std::size_t>(work.start)];
        plan.quietFrames = mSettings.quiet;
        plan.maxFrames = mSettings.frames;
    } else {
        plan.bias = RandomPlayer::Bias::MONKEY;
        plan.events = mSettings.events;
    }
    return work;
}

// Writes until all is out, as write may take only part of the text or be interrupted. On any other
// error the rest is dropped.
void writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// A newline inside a value would end its record early and start a false one.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Runs in the child. Before each random line it sends a P record with the state as `expect` lines
// joined by '|', then an L record with the line itself. The closing records follow when the play
// is over, so a child that dies early leaves none of them.
void Driver::childPlay(const Work& work, int fd) {
    int lines = 0;
    const int faultAfter = mSettings.faultAfter;
    AppDelegate app;
    RandomPlayResult r =
        runRandomPlay(work.plan, app, mAnswer, [&](const std::string& line, const Inspector& before) {
            std::string state;
            for (const std::string& e : stateExpects(before)) {
                state += (state.empty() ? "" : "|") + e;
            }
            // Sent before the line is played, so the parent still has the line and the state
            // before it when that line kills the child.
            writeAll(fd, "P " + state + "\n");
            // With a value of 3, three lines go out whole; at the fourth the state is sent and the
            // child aborts before its L record.
            if (faultAfter > 0 && lines++ >= faultAfter) {
                std::abort();
            }
            writeAll(fd, "L " + line + "\n");
        });
    // R is the ending, F the frames, C the cut, S the state at the cut, N the last new thing, A
    // the state after the quiet stretch, T the expects and X the failure. finish() looks them up
    // by these letters.
    std::string text = std::string("R ") + endName(r.end) + "\n";
    text += "F " + std::to_string(r.frames) + "\n";
    text += "E " + std::to_string(r.events) + "\n";
    text += "C " + std::to_string(r.cut) + "\n";
    text += "S " + oneLine(r.state) + "\n";
    text += "N " + oneLine(r.lastNew) + "\n";
    text += "A " + oneLine(r.stateAfter) + "\n";
    std::string expects;
    for (const std::string& e : r.expects) {
        expects += (expects.empty() ? "" : "|") + e;
    }
    text += "T " + expects + "\n";
    text += "X " + oneLine(r.failure) + "\n";
    writeAll(fd, text);
}

// Starts one play in a child and adds its job to the list. In the parent it returns at once; the
// child never returns from here.
void Driver::spawn(Work work) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("velorine: pipe");
        std::exit(2);
    }
    auto job = std::make_unique<Job>();
    job->errFile = mTmp + "/play-" + std::to_string(work.seed) + "-" + std::to_string(mJobs.size()) + "-" +
                   std::to_string(work.candidate + 1) + ".err";
    // Anything still buffered would be copied by the fork and printed again when the child exits.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("velorine: fork");
        std::exit(2);
    }
    if (pid == 0) {
        ::close(fds[0]);
        // What the game prints is thrown away, so it does not mix with the driver's output. The
        // error output goes to a file, where a sanitizer's report is looked for later.
        const int null = ::open("/dev/null", O_WRONLY);
        const int err = ::open(job->errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
        }
        if (err >= 0) {
            ::dup2(err, STDERR_FILENO);
        }
        childPlay(work, fds[1]);
        ::close(fds[1]);
        std::fflush(stdout);
        std::fflush(stderr);
        // A normal exit, so that the leak check of a sanitizer build runs.
        std::exit(0);
    }
    ::close(fds[1]);
    // With the parent's copy of the write end closed, the pipe reports its end once the child
    // closes its own. Closing it before the next fork also keeps it out of later children.
    job->pid = pid;
    job->fd = fds[0];
    job->work = std::move(work);
    job->last = Clock::now();
    mJobs.push_back(std::move(job));
}

// Takes one chunk, which does not block because poll has announced it, and sorts the complete
// records in it.
void Driver::readFrom(Job& job) {
    char chunk[4096];
    const ssize_t n = ::read(job.fd, chunk, sizeof chunk);
    // Zero means the child closed its end. An interrupted read is left for the next round; other
    // errors end the job like a closed pipe.
    if (n <= 0) {
        if (n < 0 && errno == EINTR) {
            return;
        }
        ::close(job.fd);
        job.fd = -1;
        return;
    }
    // Any bytes count as a sign of life, not just a whole record.
    job.last = Clock::now();
    job.buffer.append(chunk, static_cast<std::size_t>(n));
    // A chunk may end inside a record: "L tap 1" stays in the buffer until "0 20" and its newline
    // arrive.
    for (std::size_t nl; (nl = job.buffer.find('\n')) != std::string::npos;) {
        const std::string line = job.buffer.substr(0, nl);
        job.buffer.erase(0, nl + 1);
        // A record is a letter and a space before its value, so an empty value still has two
        // characters, and the cuts below stay in range.
        if (line.size() < 2) {
            continue;
        }
        if (line[0] == 'L') {
            job.lines.push_back(line.substr(2));
        } else if (line[0] == 'P') {
            job.states.push_back(line.substr(2));
        } else {
            job.result[line[0]] = line.substr(2);
        }
    }
}

// Returns the one line of the child's error output that names a sanitizer finding, or an empty
// string if there is none or the file cannot be read.
std::string Driver::sanitizerReport(const std::string& errFile) const {
    std::string text;
    if (!readText(errFile, text)) {
        return "";
    }
    // The marks are tried in this order, so the result is the first mark of the list that occurs,
    // not the earliest place in the file.
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "UndefinedBehaviorSanitizer", "ThreadSanitizer"}) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) {
            // Widens the match to its whole line. In the first line there is no newline before it,
            // and in the last one substr stops at the end of the text.
            const std::size_t from = text.rfind('\n', at);
            const std::size_t begin = from == std::string::npos ? 0 : from + 1;
            return oneLine(text.substr(begin, text.find('\n', at) - begin));
        }
    }
    return "";
}

// Writes a play as a script: the arguments, the header, the prefix as it was really played, the
// random lines, then the state to expect. For a cut start that prefix holds only the commands
// kept.
std::string Driver::scriptText(const Work& work, const std::vector<std::string>& lines,
                               std::size_t randomLines, const std::string& header,
                               const std::string& storeArg, const std::string& expects) const {
    const Start& start = mStarts[static_cast<std::size_t>(work.start)];
    // Must stay the first line, ahead of the header, as that is where loadStart takes a script's
    // arguments from.
    std::string text = "# args: " + joinArgs(start, work.plan.seed, storeArg) + "\n";
    text += header;
    for (const Command& c : work.plan.prefix.commands) {
        text += c.source + "\n";
    }
    if (!work.plan.prefix.commands.empty()) {
        text += "# random play from here\n";
    }
    for (std::size_t i = 0; i < randomLines && i < lines.size(); ++i) {
        text += lines[i] + "\n";
    }
    if (!expects.empty()) {
        text += "# where the lines above leave her\n";
        std::istringstream in(expects);
        for (std::string e; std::getline(in, e, '|');) {
            text += e + "\n";
        }
    }
    return text;
}

// Prints a finding and, with an output folder, also writes it as a script with its store and
// appends it to the notes. `randomLines` is how many of `lines` go into the script.
void Driver::report(const std::string& kind, const Work& work, const std::vector<std::string>& lines,
                    std::size_t randomLines, const std::string& what, const std::string& expects) {
    const Start& start = mStarts[static_cast<std::size_t>(work.start)];
    // For example "dead-end-level3-seed17", or "crash-seed5" for the monkey. The script and its
    // store are both named after it.
    const std::string name = kind + (mSettings.deadEnds ? "-level" + std::to_string(work.plan.level) : "") +
                             "-seed" + std::to_string(work.seed);
    const std::string command = std::string("velorine ") + (mSettings.deadEnds ? "deadends" : "monkey") +
                                " --seed " + std::to_string(work.seed) + " --plays 1" +
                                (mSettings.deadEnds ? " --level " + std::to_string(work.plan.level) : "");
    std::string header = "# " + kind + ", from " + start.name + ": " + what + "\n";
    header += "# seed " + std::to_string(work.seed) + " of `" + command + "` with the same starts\n";
    std::printf("%s: %s, seed %u, from %s: %s\n", mSettings.deadEnds ? "deadends" : "monkey", kind.c_str(),
                work.seed, start.name.c_str(), what.c_str());
    // Without a folder the script goes to standard output, with the store named by a path into the
    // fixtures instead of a copy.
    if (mSettings.out.empty()) {
        std::printf("%s",
                    scriptText(work, lines, randomLines, header,
                               start.storeName.empty() ? "" : "../fixtures/play/" + start.storeName, expects)
                        .c_str());
        return;
    }
    std::error_code ec;
    fs::create_directories(mSettings.out, ec);
    std::string storeArg;
    if (!start.dataFrom.empty()) {
        // The store beside the script, so that it replays from anywhere.
        storeArg = name + ".store";
        // A store left from an earlier run is removed first, because the copy does not overwrite
        // files that exist.
        fs::remove_all(fs::path(mSettings.out) / storeArg, ec);
        fs::copy(start.dataFrom, fs::path(mSettings.out) / storeArg, fs::copy_options::recursive, ec);
    }
    const fs::path file = fs::path(mSettings.out) / (name + ".play");
    std::ofstream(file, std::ios::binary) << scriptText(work, lines, randomLines, header, storeArg, expects);
    std::printf("  replay: velorine --headless --script %s\n", file.string().c_str());
    // The same, ready for a file in tests/play.
    std::ofstream notes(fs::path(mSettings.out) / "findings.md", std::ios::binary | std::ios::app);
    // The notes are opened for appending, so findings of several runs add up in one file.
    notes << "## " << name << "\n\n"
          << what << "\n\n```\n"
          << scriptText(work, lines, randomLines, header,
                        start.storeName.empty() ? "" : "../fixtures/play/" + start.storeName, expects)
          << "```\n\n";
    std::fflush(stdout);
}

// Judges a child that has been waited for, where `status` is what waitpid gave. A crash, hang or
// sanitizer report is written out at once; what remains is a normal ending, which matters further
// only to the finder.
void Driver::finish(Job& job, int status) {
    const Work& work = job.work;
    const std::string sanitizer = sanitizerReport(job.errFile);
    const bool haveResult = job.result.count('R') > 0;
    std::string what;
    std::string kind;
    // The order matters. A hang was ended by our own SIGKILL and would otherwise look like a
    // crash, and a sanitizer may end the child by a signal or an exit status, or let it go on to a
    // normal end, so its report is looked at before the status.
    if (job.killed) {
        kind = "hang";
        what = "no line for " + std::to_string(static_cast<int>(mSettings.timeout)) + " s after line " +
               std::to_string(job.lines.size());
        ++mHangs;
    } else if (!sanitizer.empty()) {
        kind = "sanitizer";
        what = sanitizer;
        ++mSanitizer;
    } else if (WIFSIGNALED(status)) {
        kind = "crash";
        what = std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ") in line " + std::to_string(job.lines.size());
        ++mCrashes;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !haveResult) {
        kind = "crash";
        what = "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + " in line " +
               std::to_string(job.lines.size());
        ++mCrashes;
    }
    // Tries are not counted as plays, though their crashes and hangs do count above. A child that
    // died has no F record, and the empty string created here reads as 0 frames.
    if (work.candidate < 0) {
        ++mPlays;
        mEvents += static_cast<long>(job.lines.size());
        mFrames += std::atol(job.result['F'].c_str());
    }
    if (!kind.empty()) {
        // The screen after the last line, when the play got that far.
        const std::string after = job.states.size() > job.lines.size() ? job.states.back() : "";
        if (after.empty() && !job.states.empty()) {
            what += "; the screen before that line: " + job.states.back();
        }
        report(kind, work, job.lines, job.lines.size(), what, after);
        std::error_code ec;
        fs::remove(job.errFile, ec);
        if (work.candidate >= 0) {
            Candidate& c = mCandidates[static_cast<std::size_t>(work.candidate)];
            // A try that crashed says nothing about the dead end, so the candidate is dropped
            // while the crash is reported in its own right.
            --c.pending;
            ++c.escaped;
        }
        return;
    }
    std::error_code ec;
    fs::remove(job.errFile, ec);
    const std::string end = job.result['R'];
    if (end == "script-failed") {
        // A cut script that no longer holds, or a store that cannot be copied.
        std::printf("%s: the script of seed %u failed: %s\n", mSettings.deadEnds ? "deadends" : "monkey",
                    work.seed, job.result['X'].c_str());
        ++mFailedScripts;
    }
    if (!mSettings.deadEnds) {
        return;
    }
    if (work.candidate >= 0) {
        Candidate& c = mCandidates[static_cast<std::size_t>(work.candidate)];
        // Tries run side by side and may finish in any order; the last one home decides. The
        // report uses the lines and the state of the first play, not those of a try.
        --c.pending;
        if (end != "dead-end") {
            ++c.escaped;
        }
        if (c.pending == 0 && c.escaped == 0) {
            ++mDeadEnds;
            mTally[c.work.plan.level].deadEnds.push_back(c.work.seed);
            report("dead-end", c.work, c.lines, c.lines.size(),
                   c.state + "; nothing new in " + std::to_string(mSettings.quiet) +
                       " frames of random play from here, nor in " + std::to_string(mSettings.confirm) +
                       " other tries (last new: " + c.lastNew + ")" + afterQuiet(c),
                   c.expects);
        }
        return;
    }
    LevelTally& tally = mTally[work.plan.level];
    ++tally.plays;
    ++tally.ends[end];
    if (end != "dead-end") {
        return;
    }
    ++tally.candidates;
    Candidate c;
    c.work = work;
    // The cut counts the prefix too: a cut at 20 with a prefix of 12 keeps the first 8 random
    // lines. A cut within the prefix keeps none, and the number of lines received is the upper
    // limit.
    const std::size_t cut = static_cast<std::size_t>(std::atol(job.result['C'].c_str()));
    const std::size_t prefix = work.plan.prefix.commands.size();
    c.lines.assign(job.lines.begin(),
                   job.lines.begin() +
                       static_cast<long>(std::min(job.lines.size(), cut > prefix ? cut - prefix : 0)));
    c.state = job.result['S'];
    c.expects = job.result['T'];
    c.lastNew = job.result['N'];
    c.stateAfter = job.result['A'];
    c.pending = mSettings.confirm;
    // The vector takes a copy, and its index is what the tries carry. The local `c` is still used
    // below.
    mCandidates.push_back(c);
    const int index = static_cast<int>(mCandidates.size()) - 1;
    // The other tries play the same lines into the state, then go on with
    // other random lines.
    for (int k = 1; k <= mSettings.confirm; ++k) {
        Work again = work;
        again.candidate = index;
        // The random lines become part of the prefix, after the commands already there, so that
        // the quiet stretch of a try starts only once the state is reached. Each line is parsed
        // back into a command; at() throws if a line gives none.
        for (const std::string& line : c.lines) {
            ParseResult parsed = parseScript(line, "random");
            again.plan.prefix.commands.push_back(parsed.script.commands.at(0));
        }
        // The game's own seed stays the same, so the replayed lines meet the same game; only the
        // player changes. Seed 5 gives player seeds 39596, 39597 and 39598.
        again.plan.playerSeed = work.seed * 7919u + static_cast<unsigned>(k);
        // No frame limit, as running out of frames would count as an escape. A try ends by a dead
        // end or by a change in the level.
        again.plan.maxFrames = 0;
        mQueue.push_front(std::move(again));
    }
    if (mSettings.confirm == 0) {
        // No other tries: the one quiet stretch decides.
        ++mDeadEnds;
        tally.deadEnds.push_back(work.seed);
        report("dead-end", c.work, c.lines, c.lines.size(),
               c.state + "; nothing new in " + std::to_string(mSettings.quiet) +
                   " frames (last new: " + c.lastNew + ")" + afterQuiet(c),
               c.expects);
    }
}

// The parent's loop: fill the free places, wait for output, read it, then settle the jobs that are
// over. Returns the exit status of the command.
int Driver::run() {
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
    char pattern[] = "/tmp/velorine-random-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("velorine: mkdtemp");
        return 2;
    }
    mTmp = pattern;
    // The children draw into memory and record their sounds.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto began = Clock::now();
    // --plays counts per level for the finder: 5 plays on 3 levels make 15. For the monkey it is
    // the total, however many starts there are.
    const int total = mSettings.plays * (mSettings.deadEnds ? static_cast<int>(mStarts.size()) : 1);
    // All three are tested because finish() can queue new tries after the last first play has been
    // started.
    while (mNext < total || !mQueue.empty() || !mJobs.empty()) {
        while (static_cast<int>(mJobs.size()) < mSettings.jobs && (!mQueue.empty() || mNext < total)) {
            // Tries go before new plays, so a candidate is settled soon after it is found.
            if (!mQueue.empty()) {
                Work w = std::move(mQueue.front());
                mQueue.pop_front();
                spawn(std::move(w));
            } else {
                spawn(makeWork(mNext++));
            }
        }
        // Built anew in the order of mJobs, so entry i belongs to job i; the list does not change
        // until the reading below is done. The wait is at most 100 ms, so that timeouts are
        // noticed even when every child is silent.
        std::vector<pollfd> fds;
        for (const auto& job : mJobs) {
            fds.push_back({job->fd, POLLIN, 0});
        }
        ::poll(fds.data(), fds.size(), 100);
        for (std::size_t i = 0; i < mJobs.size(); ++i) {
            Job& job = *mJobs[i];
            if (job.fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                readFrom(job);
            }
        }
        const auto now = Clock::now();
        for (auto it = mJobs.begin(); it != mJobs.end();) {
            Job& job = **it;
            // Comes after the reading, so output that arrived in this round has already reset the
            // time. An open pipe with nothing on it for too long is a hang.
            if (job.fd >= 0 && !job.killed &&
                std::chrono::duration<double>(now - job.last).count() > mSettings.timeout) {
                job.killed = true;
                ::kill(job.pid, SIGKILL);
            }
            // Still running. A job goes on to be settled once its pipe is closed or it has been
            // killed.
            if (job.fd >= 0 && !job.killed) {
                ++it;
                continue;
            }
            // Only a killed job still has its pipe open here; readFrom closed the others.
            if (job.fd >= 0) {
                ::close(job.fd);
                job.fd = -1;
            }
            int status = 0;
            // Collects the child so that it does not stay as a zombie, and repeats the wait if a
            // signal interrupts it.
            while (::waitpid(job.pid, &status, 0) < 0 && errno == EINTR) {
            }
            finish(job, status);
            it = mJobs.erase(it);
        }
    }
    std::error_code ec;
    fs::remove_all(mTmp, ec);
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    if (mSettings.deadEnds) {
        // Goes through the levels in ascending order, as the map is keyed by level. A level whose
        // plays all crashed or hung has no entry and is left out.
        for (const auto& [level, tally] : mTally) {
            std::string ends;
            for (const auto& [end, count] : tally.ends) {
                ends += (ends.empty() ? "" : ", ") + std::to_string(count) + " " + end;
            }
            std::string seeds;
            for (unsigned s : tally.deadEnds) {
                seeds += " " + std::to_string(s);
            }
            std::printf("deadends: level %d: %d plays (%s); %zu dead ends%s%s\n", level, tally.plays,
                        ends.c_str(), tally.deadEnds.size(), seeds.empty() ? "" : ", seeds", seeds.c_str());
        }
        std::printf(
            "deadends: %d plays, %ld frames, %d dead ends, %d crashes, %d hangs, %d sanitizer reports, "
            "%d failed scripts in %.1f s\n",
            mPlays, mFrames, mDeadEnds, mCrashes, mHangs, mSanitizer, mFailedScripts, seconds);
    } else {
        std::printf("monkey: %d plays, %ld events, %ld frames, %d crashes, %d hangs, %d sanitizer reports, "
                    "%d failed scripts in %.1f s\n",
                    mPlays, mEvents, mFrames, mCrashes, mHangs, mSanitizer, mFailedScripts, seconds);
    }
    std::fflush(stdout);
    // Failures of the plays outrank dead ends: a finder run with both returns 3. A script that
    // failed counts here as well.
    if (mCrashes + mHangs + mSanitizer + mFailedScripts > 0) {
        return mSettings.deadEnds ? 3 : 1;
    }
    return mDeadEnds > 0 ? 1 : 0;
}

} // namespace

bool isRandomCommand(const std::string& word) {
    return word == "monkey" || word == "deadends";
}

std::string randomUsage() {
    return "usage: velorine-random monkey [options]    random taps, drags, waits and host messages\n"
           "       velorine-random deadends [options]  random level play looking for dead ends\n"
           "\n"
           "both:\n"
           "  --assets DIR            the game's assets\n"
           "  --seed N                the first play's seed (default 1); play i has seed N+i\n"
           "  --plays N               plays to run (per level for deadends)\n"
           "  --jobs N                plays at a time (default 2)\n"
           "  --out DIR               write each finding there as a replayable script\n"
           "  --timeout S             seconds without a line that make a hang (default 20)\n"
           "monkey:\n"
           "  --events N              random lines per play (default 1000)\n"
           "  --start FILE            a script played before the random lines (repeatable)\n"
           "  --cut FILE              a random beginning of a script first (repeatable)\n"
           "  --fault-after N         abort each play after N lines (checks the reports)\n"
           "deadends:\n"
           "  --level N               a level to play (repeatable; default all eight)\n"
           "  --stores DIR            folder of store-level2 .. store-level8\n"
           "  --quiet N               frames with nothing new that make a dead end (default 3600)\n"
           "  --frames N              frames a play lasts at most (default 30000)\n"
           "  --confirm N             other tries from a dead end before it counts (default 3)\n"
           "\n"
           "exit status: 0 nothing found; 1 a crash, hang or sanitizer report (monkey) or a dead end\n"
           "(deadends); 3 a crash, hang or sanitizer report in deadends; 2 a bad command line\n";
}

// Reads the options, builds the starts and hands both to the driver. `args` begins with the
// command word, which must be there; a bad option or a start that cannot be used returns 2 before
// any play runs.
int runRandomCommand(const std::vector<std::string>& args, const std::string& defaultAssets,
                     std::function<void(int)> answerHost) {
    Settings s;
    s.deadEnds = args.at(0) == "deadends";
    s.assets = defaultAssets;
    const auto bad = [](const std::string& message) {
        std::fprintf(stderr, "velorine: %s\n\n%s", message.c_str(), randomUsage().c_str());
        return 2;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help") {
            std::printf("%s", randomUsage().c_str());
            return 0;
        }
        // Every option except --help takes a value, so the options are read in pairs.
        if (i + 1 >= args.size()) {
            return bad(flag + (flag.rfind("--", 0) == 0 ? " needs a value" : ": not an option"));
        }
        const std::string& value = args[++i];
        int n = 0;
        // Leaves the value in `n`, which the branches below use only after this returned true.
        const auto number = [&](int least) {
            if (!readNumber(value, n, least)) {
                return false;
            }
            return true;
        };
        // Each branch compares the flag first, so the value is parsed only for the option that
        // matched. A number out of range, or an option of the other command, matches no branch and
        // ends in the last one.
        if (flag == "--assets") {
            if (std::string problem = folderProblem(flag, value); !problem.empty()) {
                return bad(problem);
            }
            s.assets = fs::absolute(value).lexically_normal().string();
        } else if (flag == "--out") {
            s.out = value;
        } else if (flag == "--stores") {
            s.stores = value;
        } else if (flag == "--start" && !s.deadEnds) {
            s.starts.push_back(value);
        } else if (flag == "--cut" && !s.deadEnds) {
            s.cuts.push_back(value);
        } else if (flag == "--seed" && number(0)) {
            s.seed = static_cast<unsigned>(n);
        } else if (flag == "--plays" && number(1)) {
            s.plays = n;
        } else if (flag == "--jobs" && number(1)) {
            s.jobs = n;
        } else if (flag == "--timeout" && number(1)) {
            s.timeout = n;
        } else if (flag == "--events" && number(1) && !s.deadEnds) {
            s.events = n;
        } else if (flag == "--fault-after" && number(1) && !s.deadEnds) {
            s.faultAfter = n;
        } else if (flag == "--level" && number(1) && n <= 8 && s.deadEnds) {
            s.levels.push_back(n);
        } else if (flag == "--quiet" && number(1) && s.deadEnds) {
            s.quiet = static_cast<unsigned>(n);
        } else if (flag == "--frames" && number(1) && s.deadEnds) {
            s.frames = static_cast<unsigned>(n);
        } else if (flag == "--confirm" && number(0) && s.deadEnds) {
            // 0 is allowed and means that one quiet stretch is enough.
            s.confirm = n;
        } else {
            return bad("bad option \"" + flag + " " + value + "\" for " + args[0]);
        }
    }
    if (s.plays == 0) {
        return bad("--plays is needed");
    }
    // Set before any fork, so that each child begins with it.
    engine::FileUtils::getInstance()->setAssetRoot(s.assets);
    std::vector<Start> starts;
    std::string error;
    if (s.deadEnds) {
        if (s.levels.empty()) {
            s.levels = {1, 2, 3, 4, 5, 6, 7, 8};
        }
        // One start per level, in the same order, since makeWork uses one index for both lists.
        for (int level : s.levels) {
            starts.push_back(levelStart(level, s.stores, error));
        }
    } else {
        // The monkey's first start is a play without script or store, even when scripts are given.
        // With a single --start, even seeds therefore play fresh and odd ones play the script.
        Start fresh;
        fresh.name = "a fresh store";
        starts.push_back(fresh);
        for (const auto& [list, cut] : {std::pair{&s.starts, false}, std::pair{&s.cuts, true}}) {
            for (const std::string& file : *list) {
                Start start;
                if (!loadStart(file, cut, start, error)) {
                    // Leaves the inner loop only; the error stays set and stops the command below.
                    break;
                }
                starts.push_back(std::move(start));
            }
        }
    }
    if (!error.empty()) {
        std::fprintf(stderr, "velorine: %s\n", error.c_str());
        return 2;
    }
    Driver driver(std::move(s), std::move(starts), std::move(answerHost));
    return driver.run();
}

} // namespace velorine::play
