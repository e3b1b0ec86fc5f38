/*
 * Checks the store that keeps settings as typed entries in a text file, from plain saving to
 * damaged files, failing writes and folders owned by another process. Each accepted change
 * rewrites the whole file: a header, the entries sorted by key and a closing "end" line. reload
 * drops the values in memory, so the next read comes from the file again. Folder, known keys,
 * written hook and log sink are shared by the whole process, and the tests set them back where
 * later ones would be disturbed.
 */
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/file.h>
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
    // Nothing but the file is left in the folder.
    int entries = 0;
    // Counts everything in the folder, so a temporary file that outlived its save would show up
    // here.
    for (auto& e : std::filesystem::directory_iterator(UserDefault::getDataDirectory())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// A damaged store used to reset every value to its default, and the next
// write then destroyed the only copy.
TEST_F(UserDefaultTest, DamagedFilesKeepEveryReadableEntryAndACopyOfTheOriginal) {
    // With this table set, an entry with an unlisted key or another type counts as damage, as the
    // rows for colour and for wrong types show.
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
    // Windows line ends and a byte order mark are accepted as undamaged. A missing "end" line
    // alone marks the file as cut off, though its entries are kept. Entries behind the end still
    // count and the later one wins, so 3 gives way to 5. The zeroed row passes its length, because
    // a plain C string would stop at the first zero.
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
        {head + "colour=int:3\nlimitLevel=int:6\nend\n", 6, true, true},            // unknown key
        {head + "limitLevel=int:3\nend\nlimitLevel=int:5\n", 5, true, true},        // text after the end
        {"limitLevel=int:7\n", 7, true, true},                                      // no header
        {std::string("\0\0\0\0\0\0", 6), 1, true, true},                            // zeroed
        {"<?xml version=\"1.0\"?><userDefaultRoot/>", 1, true, true},               // some other format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        // Removes the copy made by the previous row, so that the check below speaks for this one.
        std::filesystem::remove(UserDefault::getFilePath() + ".damaged");
        writeFile(c.text);
        // Cleared after the reload inside writeFile, yet the line about damage is still expected:
        // the file is read by the first get, not by reload.
        logLines.clear();
        EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), c.limit);
        EXPECT_EQ(store->getBoolForKey("haveSound", true), c.sound);
        // One line for each damaged file, however many of its entries are bad; the row with wrong
        // types has two.
        ASSERT_EQ(logLines.size(), c.damaged ? 1u : 0u);
        if (c.damaged) {
            EXPECT_NE(logLines[0].find("salvaged"), std::string::npos) << logLines[0];
        }
        // The copy is made before anything is written over the store.
        EXPECT_EQ(std::filesystem::exists(UserDefault::getFilePath() + ".damaged"), c.damaged);
        // This save replaces the damaged file with the salvaged entries plus time, while the copy
        // must keep the original text byte for byte.
        store->setIntegerForKey("time", 7);
        if (c.damaged) {
            std::ifstream in(UserDefault::getFilePath() + ".damaged", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                      c.text);
        }
        // Forces a read of the rewritten file, so the values below no longer come from memory. An
        // entry that was lost reads as the default of 1 again.
        store->reload();
        EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), c.limit) << "salvaged values are written back";
        EXPECT_EQ(store->getIntegerForKey("time", 0), 7);
    }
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

TEST_F(UserDefaultTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    store->setIntegerForKey("limitLevel", 2);
    // A file size limit makes the write itself fail.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write return an error that the store can handle.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    // Eight bytes are fewer than the header line needs. Only the soft limit is lowered, so the
    // process may raise it again afterwards.
    tiny.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    logLines.clear();
    store->setIntegerForKey("limitLevel", 3);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler apply to the whole process, so both are put back before anything else is
    // checked.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 3);
    // The file still holds the complete earlier save, while the line above reads the new value 3
    // from memory.
    EXPECT_EQ(fileText(), "velorine-store 1\nlimitLevel=int:2\nend\n");
    for (auto& e : std::filesystem::directory_iterator(UserDefault::getDataDirectory())) {
        EXPECT_EQ(e.path().filename(), "UserDefault.txt") << "no temporary is left behind";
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

TEST_F(UserDefaultTest, OneProcessOwnsAFolderAndClearsWhatKilledWritersLeft) {
    const std::string folder = UserDefault::getDataDirectory();
    std::filesystem::create_directories(folder);
    // Left by writers killed before their rename.
    std::ofstream(folder + "/UserDefault.txt.tmp") << "velorine-store 1\n";
    // Temporary files are found with and without a suffix; both kinds have to be gone once the
    // folder is owned.
    std::ofstream(folder + "/UserDefault.txt.tmp-a1b2c3") << "";
    std::ofstream(folder + "/UserDefault.txt.damaged") << "kept";

    // Another process's lock is another open file: flock tells them apart.
    const int other = ::open((folder + "/velorine.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // The owner's process number stands in the lock file, and the refusal below quotes it to the
    // user.
    ASSERT_EQ(::pwrite(other, "4242\n", 5, 0), 5);
    std::string error;
    EXPECT_FALSE(UserDefault::lockDataDirectory(folder, error));
    EXPECT_NE(error.find("process 4242"), std::string::npos) << error;
    EXPECT_NE(error.find(folder), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(folder + "/UserDefault.txt.tmp")) << "not ours to clear";
    EXPECT_TRUE(UserDefault::isDataDirectoryLocked(folder));
    // Not the owner: changes stay in memory, the owner's file is left alone.
    store->setIntegerForKey("limitLevel", 2);
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 2);
    EXPECT_FALSE(std::filesystem::exists(UserDefault::getFilePath()));
    ::close(other);

    // Closing the descriptor released the lock. The lock file remains, so its presence alone does
    // not mean that the folder is taken.
    EXPECT_FALSE(UserDefault::isDataDirectoryLocked(folder));
    EXPECT_TRUE(UserDefault::lockDataDirectory(folder, error));
    EXPECT_TRUE(UserDefault::lockDataDirectory(folder, error)) << "taking it again is fine";
    // The answer is also yes when this process is the one holding the lock.
    EXPECT_TRUE(UserDefault::isDataDirectoryLocked(folder));
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(folder)) {
        left.push_back(e.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    // Taking the lock cleared both temporary files but kept the copy of a damaged store, which may
    // be the only one.
    EXPECT_EQ(left, (std::vector<std::string>{"UserDefault.txt.damaged", "velorine.lock"}));
    store->setIntegerForKey("limitLevel", 3);
    EXPECT_EQ(fileText(), "velorine-store 1\nlimitLevel=int:3\nend\n") << "the owner saves";
    UserDefault::unlockDataDirectory(folder);
    EXPECT_FALSE(UserDefault::isDataDirectoryLocked(folder));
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

TEST(UserDefaultPathTest, DefaultFolderFollowsXdgThenHome) {
    UserDefault::setDataDirectory("");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(UserDefault::getDataDirectory(), "/data/here/velorine");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    // XDG_DATA_HOME already names the data folder, so only the last part is added to it; under
    // HOME, .local/share comes in between.
    EXPECT_EQ(UserDefault::getDataDirectory(), std::string(std::getenv("HOME")) + "/.local/share/velorine");
    // If the variable was not set before, it simply stays unset.
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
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
