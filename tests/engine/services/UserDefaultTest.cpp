#include "tests/engine/EngineTestSupport.h"

#include "engine/services/DataFolder.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using enginetest::TempDir;

namespace {

// Gives each test a store folder of its own and collects the log lines. The store itself is a
// single shared object, so a test that begins with defaults relies on setDataDirectory to drop the
// values of the test before.
class UserDefaultTest : public ::testing::Test {
protected:
    TempDir dir;
    UserDefault* store = UserDefault::getInstance();
    std::vector<std::string> logLines;

    void SetUp() override {
        // The subfolder does not exist yet; a first save has to create it.
        UserDefault::setDataDirectory(dir.path() + "/velorine");
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // The sink points into this fixture and must not outlive it.
    void TearDown() override { setLogSink(nullptr); }

    // Reads the bytes as they are, with no newline conversion; a missing file gives an empty
    // string.
    std::string fileText() const {
        std::ifstream in(UserDefault::getFilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeFile(const std::string& text) const {
        std::filesystem::create_directories(UserDefault::getDataDirectory());
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before reload.
        std::ofstream(UserDefault::getFilePath(), std::ios::binary) << text;
        store->reload();
    }
};

} // namespace

TEST_F(UserDefaultTest, MissingFileReadsAsDefaultsQuietly) {
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("haveSound", true));
    // A first start without a file is normal and must not look like a fault in the log.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    store->setIntegerForKey("limitLevel", 5);
    store->setBoolForKey("haveSound", false);
    store->setIntegerForKey("time", -123456);
    store->reload(); // as a new process would
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 5);
    EXPECT_FALSE(store->getBoolForKey("haveSound", true));
    EXPECT_EQ(store->getIntegerForKey("time", 0), -123456);
    // A value of the other type reads as the default.
    EXPECT_EQ(store->getIntegerForKey("haveSound", 9), 9);
    EXPECT_EQ(fileText(),
              "velorine-store 1\nhaveSound=bool:false\nlimitLevel=int:5\ntime=int:-123456\nend\n");
    // Nothing but the file and the folder's lock is left in the folder.
    std::set<std::string> entries;
    for (auto& e : std::filesystem::directory_iterator(UserDefault::getDataDirectory())) {
        entries.insert(e.path().filename().string());
    }
    EXPECT_EQ(entries, (std::set<std::string>{"UserDefault.txt", "velorine.lock"}));
}

// A damaged store used to reset every value to its default, and the next
// write then destroyed the only copy.
TEST_F(UserDefaultTest, DamagedFilesKeepEveryReadableEntryAndACopyOfTheOriginal) {
    UserDefault::setKnownKeys({{"limitLevel", UserDefault::Type::INT},
                               {"haveSound", UserDefault::Type::BOOL},
                               {"time", UserDefault::Type::INT}});
    struct Case {
        std::string text;
        int limit;    // limitLevel read back, 1 when lost
        bool sound;   // haveSound read back
        bool damaged; // logged and copied aside
    };
    const std::string head = "velorine-store 1\n";
    const std::vector<Case> cases = {
        {head + "limitLevel=int:4\nhaveSound=bool:false\nend\n", 4, false, false},
        {"velorine-store 1\r\nlimitLevel=int:4\r\nhaveSound=bool:false\r\nend\r\n", 4, false, false},
        {"\xEF\xBB\xBF" + head + "limitLevel=int:4\nend\n", 4, true, false},
        {head + "limitLevel=int:4\n", 4, true, true},                         // cut off before the end
        {head + "limitLevel=int:4\nhaveSound=bool:fa", 4, true, true},        // cut off mid-line
        {head + "limitLevel=int:4\nhaveSound=bool:false\ne", 4, false, true}, // cut inside the end
        {head + "limitLevel=int:4\ngarbage\nhaveSound=bool:false\nend\n", 4, false, true},
        {head + "limitLevel=int:4x\nhaveSound=bool:false\nend\n", 1, false, true},  // bad number
        {head + "limitLevel=float:4\nhaveSound=bool:false\nend\n", 1, false, true}, // unknown type
        {head + "limitLevel=bool:true\nhaveSound=int:0\nend\n", 1, true, true},     // wrong types
        {head + "colour=int:3\nlimitLevel=int:6\nend\n", 6, true, false},           // a newer game's key
        {head + "colour=int:3\nlimitLevel=int:6\n", 6, true, true},                 // ... in a cut-off file
        {head + "colour=float:3\nlimitLevel=int:6\nend\n", 6, true, true},          // a type we cannot keep
        {head + "limitLevel=int:3\nend\nlimitLevel=int:5\n", 5, true, true},        // text after the end
        {"limitLevel=int:7\n", 7, true, true},                                      // no header
        {std::string("\0\0\0\0\0\0", 6), 1, true, true},                            // zeroed
        {"<?xml version=\"1.0\"?><userDefaultRoot/>", 1, true, true},               // some other format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        std::filesystem::remove(UserDefault::getFilePath() + ".damaged");
        writeFile(c.text);
        logLines.clear();
        EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), c.limit);
        EXPECT_EQ(store->getBoolForKey("haveSound", true), c.sound);
        ASSERT_EQ(logLines.size(), c.damaged ? 1u : 0u);
        if (c.damaged) {
            EXPECT_NE(logLines[0].find("salvaged"), std::string::npos) << logLines[0];
        }
        // The copy is made before anything is written over the store.
        EXPECT_EQ(std::filesystem::exists(UserDefault::getFilePath() + ".damaged"), c.damaged);
        store->setIntegerForKey("time", 7);
        if (c.damaged) {
            std::ifstream in(UserDefault::getFilePath() + ".damaged", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                      c.text);
        }
        store->reload();
        EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), c.limit) << "salvaged values are written back";
        EXPECT_EQ(store->getIntegerForKey("time", 0), 7);
    }
    UserDefault::setKnownKeys({});
}

// An older game on a newer game's store used to take the newer keys for
// damage, drop them and set the whole file aside.
TEST_F(UserDefaultTest, KeysOfANewerGameSurviveAWriteByThisOne) {
    UserDefault::setKnownKeys({{"limitLevel", UserDefault::Type::INT}});
    writeFile("velorine-store 1\nlimitLevel=int:3\nnewer.flag=bool:false\nnewer.count=int:-4\nend\n");
    store->setIntegerForKey("limitLevel", 4);
    EXPECT_TRUE(logLines.empty());
    EXPECT_FALSE(std::filesystem::exists(UserDefault::getFilePath() + ".damaged"));
    EXPECT_EQ(fileText(),
              "velorine-store 1\nlimitLevel=int:4\nnewer.count=int:-4\nnewer.flag=bool:false\nend\n");
    UserDefault::setKnownKeys({});
}

TEST_F(UserDefaultTest, NumbersWiderThan32BitsAreClampedWithALogLine) {
    // 4294967301 used to wrap to 5 and open five levels.
    writeFile("velorine-store 1\nlimitLevel=int:4294967301\ntime=int:-99999999999999999999\nend\n");
    // The number is 2 to the power of 32 plus 5, so it stops at the largest int instead of keeping
    // its low bits.
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), INT_MAX);
    EXPECT_EQ(store->getIntegerForKey("time", 0), INT_MIN);
    EXPECT_EQ(logLines.size(), 2u);
    // A number out of range is clamped but is not damage, so no copy is put aside.
    EXPECT_FALSE(std::filesystem::exists(UserDefault::getFilePath() + ".damaged"));
}

// Runs `body` with writes past `bytes` failing, as on a nearly full disk.
template <typename F> void withFileSizeLimit(rlim_t bytes, F body) {
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    body();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

// A damaged store whose copy could not be made was still replaced by the
// salvaged one, and everything the salvage dropped was gone.
TEST_F(UserDefaultTest, ADamagedStoreThatCannotBeCopiedAsideIsNotWrittenOver) {
    UserDefault::setKnownKeys({{"limitLevel", UserDefault::Type::INT}, {"time", UserDefault::Type::INT}});
    std::string original = "velorine-store 2\nlimitLevel=int:6\n";
    for (int i = 0; i < 400; ++i) {
        original += "newer.key" + std::to_string(i) + "=int:" + std::to_string(i) + "\n";
    }
    original += "end\n";
    writeFile(original);
    const std::string copy = UserDefault::getFilePath() + ".damaged";
    withFileSizeLimit(1024, [&] {
        EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 6);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("could not be copied to " + copy), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find("changes are kept in memory only"), std::string::npos) << logLines[0];
        store->setIntegerForKey("time", 7);
        ASSERT_EQ(logLines.size(), 2u);
        EXPECT_NE(logLines[1].find("not saved"), std::string::npos) << logLines[1];
    });
    EXPECT_EQ(fileText(), original);
    EXPECT_EQ(store->getIntegerForKey("time", 0), 7);
    // With room again, the next save copies the original first.
    store->setIntegerForKey("time", 8);
    EXPECT_EQ(fileText(), "velorine-store 1\nlimitLevel=int:6\ntime=int:8\nend\n");
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), original);
    UserDefault::setKnownKeys({});
}

// With many problems the log line, cut at 1,024 bytes, lost what was kept
// and where the original went; the salvage also took quadratic time.
TEST_F(UserDefaultTest, AStoreWithManyProblemsStillSaysWhatWasKeptAndWhere) {
    UserDefault::setKnownKeys(
        {{"limitLevel", UserDefault::Type::INT}, {"haveSound", UserDefault::Type::BOOL}});
    std::string text = "velorine-store 1\nlimitLevel=int:4\n";
    text += std::string(3000, 'k') + "=int:1\n";
    for (int i = 0; i < 5000; ++i) {
        text += "junk line " + std::to_string(i) + "\n";
    }
    text += "haveSound=bool:false\nend\n";
    writeFile(text);
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 4);
    ASSERT_EQ(logLines.size(), 1u);
    const std::string& line = logLines[0];
    EXPECT_LT(line.size(), 1023u) << "nothing was cut";
    EXPECT_NE(line.find("salvaged haveSound=false, limitLevel=4"), std::string::npos) << line;
    EXPECT_NE(line.find("the original is kept as " + UserDefault::getFilePath() + ".damaged"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("line 4 malformed"), std::string::npos) << line;
    EXPECT_NE(line.find("and 4995 more"), std::string::npos) << line;
    UserDefault::setKnownKeys({});
}

TEST_F(UserDefaultTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    store->setIntegerForKey("limitLevel", 2);
    // A file size limit makes the write itself fail.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    logLines.clear();
    store->setIntegerForKey("limitLevel", 3);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 3);
    EXPECT_EQ(fileText(), "velorine-store 1\nlimitLevel=int:2\nend\n");
    for (auto& e : std::filesystem::directory_iterator(UserDefault::getDataDirectory())) {
        EXPECT_NE(e.path().filename().string().rfind("UserDefault.txt.tmp", 0), 0u) << "no temporary is left";
    }
}

// The store file made a folder used to abort the game at every launch.
TEST_F(UserDefaultTest, AStoreThatIsAFolderReadsAsDefaultsAndWritesFailWithALogLine) {
    // Makes a folder at the very path where the store expects its file.
    std::filesystem::create_directories(UserDefault::getFilePath());
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 1);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("is a folder"), std::string::npos) << logLines[0];
    store->setIntegerForKey("limitLevel", 3);
    // The first line came from the failed read, the second comes from the failed save.
    EXPECT_EQ(logLines.size(), 2u);
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 3) << "the value is kept for this run";
}

// Another game's lock on the folder's lock file: a lock of an open file of
// its own, which is what another process holds.
class OtherGame {
public:
    explicit OtherGame(const std::string& folder)
        : mFd(::open((folder + "/velorine.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
    ~OtherGame() { ::close(mFd); }
    // Byte 0 while it writes, byte 1 shared while it runs.
    bool lock(short type, off_t byte) {
        struct flock range {};
        range.l_type = type;
        range.l_whence = SEEK_SET;
        range.l_start = byte;
        range.l_len = 1;
        return ::fcntl(mFd, F_OFD_SETLK, &range) == 0;
    }

private:
    int mFd;
};

// A second game on the folder used to run without saving, and its wins were
// lost. Now each save merges: the other game's keys stay, ours go over them.
TEST_F(UserDefaultTest, EverySaveMergesWithWhatAnotherGameSaved) {
    UserDefault::setGrowingKeys({"limitLevel"});
    store->setIntegerForKey("limitLevel", 3);
    store->setIntegerForKey("time", 10);
    // The other game saves, as it would: the whole file at once.
    std::ofstream(UserDefault::getFilePath(), std::ios::binary | std::ios::trunc)
        << "velorine-store 1\nhaveSound=bool:false\nlimitLevel=int:6\ntime=int:99\nend\n";
    store->setIntegerForKey("time", 20);
    EXPECT_EQ(fileText(), "velorine-store 1\nhaveSound=bool:false\nlimitLevel=int:6\ntime=int:20\nend\n")
        << "only the key this game changed is written over the other's";
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 6) << "what was merged is what the game reads";
    // A growing key keeps the larger of the two; any other, the last written.
    store->setIntegerForKey("limitLevel", 4);
    store->setBoolForKey("haveSound", true);
    EXPECT_EQ(fileText(), "velorine-store 1\nhaveSound=bool:true\nlimitLevel=int:6\ntime=int:20\nend\n");
    store->setIntegerForKey("limitLevel", 7);
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 7);
    // Another game's save is read again when the game asks for it.
    std::ofstream(UserDefault::getFilePath(), std::ios::binary | std::ios::trunc)
        << "velorine-store 1\nlimitLevel=int:8\nend\n";
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 8);
    EXPECT_TRUE(store->getBoolForKey("haveSound", false) == false && logLines.empty());
    UserDefault::setGrowingKeys({});
}

TEST_F(UserDefaultTest, AWriteWaitsForAnotherGamesWriteAndGivesUpOnAStuckOne) {
    const std::string folder = UserDefault::getDataDirectory();
    store->setIntegerForKey("limitLevel", 2);
    OtherGame other(folder);
    ASSERT_TRUE(other.lock(F_WRLCK, 0));
    DataFolder::setPatience(50);
    logLines.clear();
    store->setIntegerForKey("limitLevel", 3);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("the change is kept"), std::string::npos) << logLines[0];
    EXPECT_EQ(fileText(), "velorine-store 1\nlimitLevel=int:2\nend\n");
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 3);
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 3) << "an unsaved change outlives a fresh read";
    ASSERT_TRUE(other.lock(F_UNLCK, 0));
    DataFolder::setPatience(2000);
    store->setBoolForKey("haveSound", false);
    EXPECT_EQ(fileText(), "velorine-store 1\nhaveSound=bool:false\nlimitLevel=int:3\nend\n")
        << "the held-back change goes out with the next save";
}

TEST_F(UserDefaultTest, GamesJoinAFolderAndWritersClearWhatKilledOnesLeft) {
    const std::string folder = UserDefault::getDataDirectory();
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(UserDefault::isDataDirectoryLocked(folder));
    {
        OtherGame other(folder);
        ASSERT_TRUE(other.lock(F_RDLCK, 1));
        EXPECT_TRUE(UserDefault::isDataDirectoryLocked(folder)) << "another game is using it";
        std::string error;
        EXPECT_TRUE(UserDefault::lockDataDirectory(folder, error)) << error;
        EXPECT_TRUE(UserDefault::lockDataDirectory(folder, error)) << "joining again is fine";
        UserDefault::unlockDataDirectory(folder);
    }
    EXPECT_FALSE(UserDefault::isDataDirectoryLocked(folder));

    // Left by writers killed before their rename; cleared under the write lock.
    std::ofstream(folder + "/UserDefault.txt.tmp") << "velorine-store 1\n";
    std::ofstream(folder + "/UserDefault.txt.tmp-a1b2c3") << "";
    std::ofstream(folder + "/UserDefault.txt.damaged") << "kept";
    std::string error;
    ASSERT_TRUE(UserDefault::lockDataDirectory(folder, error)) << error;
    EXPECT_TRUE(UserDefault::isDataDirectoryLocked(folder));
    std::ofstream(folder + "/UserDefault.txt.tmp-d4e5f6") << "";
    store->setIntegerForKey("limitLevel", 3);
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(folder)) {
        left.push_back(e.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"UserDefault.txt", "UserDefault.txt.damaged", "velorine.lock"}));
    UserDefault::unlockDataDirectory(folder);
    EXPECT_FALSE(UserDefault::isDataDirectoryLocked(folder));
}

// A symbolic link velorine.lock -> UserDefault.txt had the lock truncate the
// store to a process id. Whatever stands where the lock belongs is left
// alone, and the folder refused with the reason.
TEST_F(UserDefaultTest, ALockFileThatIsNoRegularFileIsLeftAloneAndTheFolderRefused) {
    const std::string folder = UserDefault::getDataDirectory();
    const std::string lock = folder + "/velorine.lock";
    const std::string stored = "velorine-store 1\nlimitLevel=int:5\nend\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"link to the store", [&] { std::filesystem::create_symlink("UserDefault.txt", lock); },
         "symbolic link"},
        {"dangling link", [&] { std::filesystem::create_symlink("nowhere", lock); }, "symbolic link"},
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
         "a named pipe, not a regular file"},
        {"folder", [&] { std::filesystem::create_directories(lock); }, lock.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(stored);
        c.make();
        std::string error;
        EXPECT_FALSE(UserDefault::lockDataDirectory(folder, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        logLines.clear();
        store->setIntegerForKey("limitLevel", 6);
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 6) << "kept for this run";
        EXPECT_EQ(fileText(), stored);
        EXPECT_FALSE(std::filesystem::exists(folder + "/nowhere"));
        std::filesystem::remove_all(lock);
        UserDefault::setDataDirectory(folder);
    }
}

// A named pipe where the store belongs hung the launch in open() for ever.
TEST_F(UserDefaultTest, ANamedPipeWhereTheStoreBelongsIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(UserDefault::getDataDirectory());
    const std::string path = UserDefault::getFilePath();
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    store->reload();
    auto read = std::async(std::launch::async, [this] { return store->getIntegerForKey("limitLevel", 1); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the stuck read go before failing.
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        FAIL() << "the read waits for a writer on the pipe";
    }
    EXPECT_EQ(read.get(), 1);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("is a named pipe, not a regular file"), std::string::npos) << logLines[0];
    store->setIntegerForKey("limitLevel", 2);
    EXPECT_EQ(logLines.size(), 2u);
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "nothing is written over it";
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 2);
}

// A key ends at the first "=" and an entry at the end of its line, so a key containing either
// could not be read back. Each refusal logs a line and writes no file.
TEST_F(UserDefaultTest, KeysThatCannotBeStoredAreRefused) {
    store->setIntegerForKey("a=b", 1);
    store->setBoolForKey("", true);
    store->setBoolForKey("two\nlines", true);
    EXPECT_EQ(logLines.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(UserDefault::getFilePath()));
}

// Without HOME the store went to ./.local/share/velorine in whatever
// folder the game was started from, and a relative XDG_DATA_HOME was used.
TEST(UserDefaultPathTest, DefaultFolderFollowsAnAbsoluteXdgThenHomeAndNothingElse) {
    UserDefault::setDataDirectory("");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home; // nullptr: unset
        const char* dir;  // "" when there is none
        const char* says; // in the problem, or the note
    };
    const Case cases[] = {
        {"/data/here", "/home/p", "/data/here/velorine", ""},
        {"", "/home/p", "/home/p/.local/share/velorine", ""},
        {nullptr, "/home/p", "/home/p/.local/share/velorine", ""},
        {"rel/data", "/home/p", "/home/p/.local/share/velorine",
         "XDG_DATA_HOME (rel/data) is not an absolute path"},
        {nullptr, nullptr, "", "HOME is not set"},
        {nullptr, "", "", "HOME is not set"},
        {nullptr, "home/p", "", "HOME (home/p) is not an absolute path"},
        {"rel/data", nullptr, "", "XDG_DATA_HOME (rel/data) is not an absolute path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        std::string problem, note;
        EXPECT_EQ(DataFolder::defaultPath(problem, note), c.dir);
        EXPECT_EQ(UserDefault::getDataDirectory(), c.dir);
        EXPECT_NE((problem + note).find(c.says), std::string::npos) << problem << note;
        std::string error;
        if (*c.dir == '\0') {
            EXPECT_NE(problem.find("--data-dir"), std::string::npos) << problem;
            EXPECT_FALSE(UserDefault::lockDataDirectory(UserDefault::getDataDirectory(), error));
            EXPECT_EQ(error, problem);
            EXPECT_EQ(UserDefault::getFilePath(), "");
        }
    }
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    // Never leave later tests writing into the real home.
    UserDefault::setDataDirectory(
        (std::filesystem::temp_directory_path() / "velorine-unused-store").string());
}

// The browser copies the folder to IndexedDB from this hook, so it must run
// after every save with the file already in place, and only then.
TEST_F(UserDefaultTest, WrittenHookSeesEachSavedFile) {
    std::vector<std::string> seen;
    // The hook reads the file itself, so each element of seen shows what was on disk at that
    // moment.
    UserDefault::setWrittenHook([&] { seen.push_back(fileText()); });
    store->setIntegerForKey("limitLevel", 2);
    // A refused key saves nothing and so does not run the hook: three calls, two entries.
    store->setBoolForKey("bad=key", true);
    store->setBoolForKey("haveSound", false);
    // The hook refers to the local vector and has to go before the test returns.
    UserDefault::setWrittenHook(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "velorine-store 1\nlimitLevel=int:2\nend\n");
    // The second save holds both entries, with haveSound first because the keys are sorted and not
    // kept in the order they were set.
    EXPECT_EQ(seen[1], "velorine-store 1\nhaveSound=bool:false\nlimitLevel=int:2\nend\n");
}
