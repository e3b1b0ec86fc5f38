/*
 * Exercises loading sprite frames from a property list sheet, from parsing through to release. The
 * fixture writes a sheet and its picture into a scratch folder and makes that folder the asset
 * root, so the tests load by relative path. Variants of the sheet are made by replacing pieces of
 * the same text, which gives broken, oversized and renamed versions. The last test also runs
 * scenes through the driver, because unused sheets are released as scenes change.
 */
#include "tests/engine/EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempDir;

namespace {

// Two contrasting frames: walk_1.png is untrimmed and upright, while trimmed.png is rotated,
// offset and smaller than its source size. Tests below search this text for exact pieces such as
// ui.png and {64,128}}, so rewording it can break their replacements.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>walk_1.png</key>
        <dict>
            <key>frame</key><string>{{2,2},{64,128}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{64,128}}</string>
            <key>sourceSize</key><string>{64,128}</string>
        </dict>
        <key>trimmed.png</key>
        <dict>
            <key>frame</key><string>{{100,0},{20,10}}</string>
            <key>offset</key><string>{3,-2}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{40,30}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{256,256}</string>
        <key>textureFileName</key><string>ui.png</string>
    </dict>
</dict>
</plist>
)";

class SpriteFrameCacheTest : public EngineTest {
protected:
    TempDir assets;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    void SetUp() override {
        // The sheet names its picture as plain ui.png, yet the picture is written under sheets/,
        // so it has to be found beside the sheet.
        assets.write("sheets/ui.plist", kSheet);
        assets.write("sheets/ui.png", enginetest::pngHeader(256, 256));
        FileUtils::getInstance()->setAssetRoot(assets.path());
    }
};

} // namespace

TEST_F(SpriteFrameCacheTest, ReadsEveryFieldOfASheet) {
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/ui.plist"));
    SpriteFrame* walk = cache->getSpriteFrameByName("walk_1.png");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getRect(), Rect(2, 2, 64, 128));
    EXPECT_FALSE(walk->isRotated());
    EXPECT_EQ(walk->getOriginalSize(), Size(64, 128));
    EXPECT_EQ(walk->getTexture()->getPixelsWide(), 256);

    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_TRUE(trimmed->isRotated());
    EXPECT_EQ(trimmed->getOffset(), Vec2(3, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(40, 30));
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);

    Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(s, nullptr);
    // The sprite takes the untrimmed source size of 40 by 30, not the 20 by 10 area packed in the
    // sheet.
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
}

TEST_F(SpriteFrameCacheTest, LoadingTwiceKeepsTheSameFrames) {
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/ui.plist"));
    SpriteFrame* first = cache->getSpriteFrameByName("walk_1.png");
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/ui.plist"));
    // Comparing pointers, not contents: a second load must not replace frame objects that sprites
    // may already be using.
    EXPECT_EQ(cache->getSpriteFrameByName("walk_1.png"), first);
}

TEST_F(SpriteFrameCacheTest, BrokenOrMissingSheetsFailCleanly) {
    assets.write("sheets/bad.plist", "<plist><dict><key>frames</key>");
    // This sheet is well formed, but no xx.png is ever written, so it is the missing picture that
    // makes the load fail.
    assets.write("sheets/nopic.plist",
                 std::string(kSheet).replace(std::string(kSheet).find("ui.png"), 6, "xx.png"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/bad.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/none.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/nopic.plist"));
    // The sheet without a picture does describe walk_1.png, so a null here shows that a failed
    // load leaves no frames behind.
    EXPECT_EQ(cache->getSpriteFrameByName("walk_1.png"), nullptr);
}

// A size past what a float holds is no rectangle: that frame is left out,
// the others load.
TEST_F(SpriteFrameCacheTest, AFrameSizeBeyondAFloatIsUnreadable) {
    std::string sheet = kSheet;
    // The first match is the size inside walk_1.png's frame entry; the same text in
    // sourceColorRect comes later and stays intact. 41e398 is beyond even a double, whose largest
    // value is about 1.8e308.
    sheet.replace(sheet.find("{64,128}}"), 9, "{64,41e398}}");
    assets.write("sheets/huge.plist", sheet);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/huge.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("walk_1.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("trimmed.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnknownFrameNameKeepsTheSpritesFrame) {
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/ui.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("walk_1.png");
    SpriteFrame* before = s->getSpriteFrame();
    s->setSpriteFrame("nothing.png");
    // A failed lookup leaves the sprite drawing what it had, and is counted once under "frame".
    EXPECT_EQ(s->getSpriteFrame(), before);
    EXPECT_EQ(Diagnostics::count("frame"), 1);
}

TEST_F(SpriteFrameCacheTest, FilesResolveAgainstTheAssetRoot) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_TRUE(files->isFileExist("sheets/ui.plist"));
    // A folder exists on disk but does not count as a file.
    EXPECT_FALSE(files->isFileExist("sheets"));
    EXPECT_FALSE(files->isFileExist("none.txt"));
    EXPECT_EQ(files->getDataFromFile("sheets/ui.png").size(), 32u);
    EXPECT_TRUE(files->getDataFromFile("none.txt").empty());
    EXPECT_EQ(files->fullPathForFilename("/abs/x.png"), "/abs/x.png");
    // The trailing slash stays, so a file name can be appended directly.
    EXPECT_EQ(FileUtils::directoryOf("level1/level1res.plist"), "level1/");
}

// What launch loaded stays; a sheet, its picture and an animation of it go
// once the scene that used them has gone, and come back when asked for.
TEST_F(SpriteFrameCacheTest, ASheetNobodyUsesGoesWithItsSceneAndLaunchSheetsStay) {
    assets.write("sheets/lv.png", enginetest::pngHeader(128, 128));
    // A sheet of frames of its own.
    {
        std::string text = std::string(kSheet).replace(std::string(kSheet).find("ui.png"), 6, "lv.png");
        // Frames are looked up by name alone, across sheets. Without new names, the level's frames
        // could not be told apart from those of ui.plist in the checks below.
        text.replace(text.find("walk_1.png"), 10, "door_1.png");
        text.replace(text.find("trimmed.png"), 11, "door_2.png");
        assets.write("sheets/level.plist", text);
    }
    // Order matters: this sheet is loaded before releasing is switched on and level.plist after
    // it, and only the later one is expected to go.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/ui.plist"));
    Director* director = Director::getInstance();
    director->setReleaseUnusedPictures(true);

    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/level.plist"));
    Scene* level = Scene::create();
    Sprite* door = Sprite::createWithSpriteFrameName("door_1.png");
    ASSERT_NE(door, nullptr);
    level->addChild(door);
    std::vector<SpriteFrame*> frames{cache->getSpriteFrameByName("door_1.png"),
                                     cache->getSpriteFrameByName("door_2.png")};
    // The animation cache now refers to both door frames. The sheet is still expected to go later,
    // so being held by a cached animation must not count as use.
    AnimationCache::getInstance()->addAnimation(Animation::createWithSpriteFrames(frames, 0.1f, 1), "door");
    driver.runScene(level);
    driver.step(2);
    // While the scene with the door sprite is running, stepping must not release the sheet.
    ASSERT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/level.plist"));

    // Replacing the scene drops the last user of the door frames. The door and frames pointers are
    // not touched from here on, since their objects may be gone.
    driver.runScene(Scene::create());
    driver.step(2);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/level.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("door_1.png"), nullptr);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("door"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("sheets/lv.png"), nullptr);
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/ui.plist"));
    EXPECT_NE(cache->getSpriteFrameByName("walk_1.png"), nullptr);

    // The files are still on disk, so loading again must really bring the frames back, not just
    // report the sheet as already known.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/level.plist"));
    EXPECT_NE(cache->getSpriteFrameByName("door_1.png"), nullptr);
}
