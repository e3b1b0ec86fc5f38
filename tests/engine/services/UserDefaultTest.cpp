#include "tests/engine/EngineTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using namespace engine;
using enginetest::TempDir;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    TempDir dir;
    UserDefault* store = UserDefault::getInstance();
    std::vector<std::string> logLines;

    void SetUp() override {
        UserDefault::setDataDirectory(dir.path() + "/velorine");
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { setLogSink(nullptr); }

    std::string fileText() const {
        std::ifstream in(UserDefault::getFilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeFile(const std::string& text) const {
        std::filesystem::create_directories(UserDefault::getDataDirectory());
        std::ofstream(UserDefault::getFilePath(), std::ios::binary) << text;
        store->reload();
    }
};

} // namespace

TEST_F(UserDefaultTest, MissingFileReadsAsDefaultsQuietly) {
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("haveSound", true));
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
    for (auto& e : std::filesystem::directory_iterator(UserDefault::getDataDirectory())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(UserDefaultTest, DamagedFilesReadAsDefaultsWithOneLogLineAndAreReplacedWhole) {
    const std::string good = "velorine-store 1\nlimitLevel=int:4\nhaveSound=bool:false\nend\n";
    const std::vector<std::string> damaged = {
        "velorine-store 1\nlimitLevel=int:4\n",                         // cut off before the end marker
        "velorine-store 1\nlimitLevel=int:4\nhaveSound=bool:fa",        // cut off mid-line
        good.substr(0, good.size() - 3),                                // cut inside the end marker
        "",                                                             // empty
        std::string("\0\0\0\0\0\0", 6),                                 // zeroed
        "<?xml version=\"1.0\"?><userDefaultRoot/>",                    // some other format
        "velorine-store 1\nlimitLevel=int:4x\nend\n",                   // bad number
        "velorine-store 1\nlimitLevel=float:4\nend\n",                  // unknown type
        "velorine-store 1\nlimitLevel=int:99999999999999999999\nend\n", // out of range
        "velorine-store 1\nend\ngarbage\n",                             // text after the end
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        writeFile(text);
        logLines.clear();
        EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 1);
        EXPECT_TRUE(store->getBoolForKey("haveSound", true));
        EXPECT_EQ(store->getIntegerForKey("time", 0), 0);
        EXPECT_EQ(logLines.size(), 1u);
        store->setIntegerForKey("time", 7);
        EXPECT_EQ(fileText(), "velorine-store 1\ntime=int:7\nend\n");
    }
    writeFile(good);
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 4);
}

TEST_F(UserDefaultTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    store->setIntegerForKey("limitLevel", 2);
    // A directory in the temporary file's place makes the write fail.
    std::filesystem::create_directories(UserDefault::getFilePath() + ".tmp/x");
    logLines.clear();
    store->setIntegerForKey("limitLevel", 3);
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 1), 3);
    EXPECT_EQ(fileText(), "velorine-store 1\nlimitLevel=int:2\nend\n");
}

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
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(UserDefault::getDataDirectory(), "/data/here/velorine");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(UserDefault::getDataDirectory(), std::string(std::getenv("HOME")) + "/.local/share/velorine");
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    // Never leave later tests writing into the real home.
    UserDefault::setDataDirectory(
        (std::filesystem::temp_directory_path() / "velorine-unused-store").string());
}
