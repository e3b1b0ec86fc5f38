/*
 * Checks that reading a file gives its content or a reason for the failure, and that a folder in
 * place of a sprite sheet is reported in the log. Files and folders are made in the temporary
 * assets folder of the fixture.
 */
#include "tests/engine/EngineTestSupport.h"

#include <filesystem>

using namespace engine;
using enginetest::AssetFolderTest;

namespace {

class FileUtilsTest : public AssetFolderTest {
protected:
    FileUtils* files = FileUtils::getInstance();
};

} // namespace

// A folder where a file is expected used to throw out of the stream
// iterators and abort the game.
TEST_F(FileUtilsTest, EveryReadReportsWhyInsteadOfThrowing) {
    assets.write("file.txt", "one\ntwo\n");
    assets.write("empty.txt", "");
    std::filesystem::create_directories(assets.file("folder.txt"));
    struct Case {
        const char* file;
        bool ok;
        const char* content;
        const char* error;
    };
    for (const Case& c :
         {Case{"file.txt", true, "one\ntwo\n", ""}, Case{"empty.txt", true, "", ""},
          Case{"missing.txt", false, "", "no such file"}, Case{"folder.txt", false, "", "is a folder"},
          Case{"", false, "", "no file name"}}) {
        SCOPED_TRACE(c.file);
        // Starts out filled, so the comparison below also shows that a failed read empties it.
        std::string text = "stale", error;
        EXPECT_EQ(files->readFile(c.file, text, error), c.ok);
        EXPECT_EQ(text, c.content);
        if (!c.ok) {
            EXPECT_EQ(error, c.error);
        }
        // The two short forms give no reason: a missing file and an empty one both come back
        // empty.
        EXPECT_EQ(files->getStringFromFile(c.file), c.content);
        EXPECT_EQ(files->getDataFromFile(c.file).size(), std::string(c.content).size());
    }
}

TEST_F(FileUtilsTest, ASpriteSheetThatIsAFolderIsMissingWithItsReason) {
    // This creates level1 and, inside it, a folder bearing the name of the sheet.
    std::filesystem::create_directories(assets.file("level1/level1res.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("level1/level1res.plist"));
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.front().find("level1/level1res.plist cannot be read (is a folder)"), std::string::npos)
        << logLines.front();
}
