/*
 * Checks that the art scale changes the pixels behind a picture but not its size or place in
 * points. Small sheets and bare PNG headers are written to a scratch asset folder, loaded through
 * the sprite frame and texture caches, and drawn to a renderer that keeps the vertices for
 * comparison. The parameterized tests make the same checks at scales 1 and 2, while a table of
 * cases covers the fall back from @2x files to 1x ones and its log lines. The scale has to be set
 * before loading, as loading is when a file is chosen.
 */
#include "tests/engine/EngineTestSupport.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;
using enginetest::AssetFolderTest;
using enginetest::CapturingRenderer;

namespace {

// The strings are in the sheet's own brace notation and in the pixels of that sheet, so the same
// frame has doubled sizes and offsets in the @2x one.
struct SheetFrame {
    const char* name;
    const char* rect;
    const char* offset;
    bool rotated;
    const char* sourceSize;
};

// Names and values go into the XML without escaping, so they must not contain characters such as &
// or <.
std::string plist(const std::string& picture, const std::vector<SheetFrame>& frames) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "<key>frames</key>\n<dict>\n";
    for (const SheetFrame& f : frames) {
        text += std::string("<key>") + f.name + "</key><dict><key>frame</key><string>" + f.rect +
                "</string><key>offset</key><string>" + f.offset + "</string><key>rotated</key>" +
                (f.rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + f.sourceSize +
                "</string></dict>\n";
    }
    text += "</dict>\n<key>metadata</key><dict><key>textureFileName</key><string>" + picture +
            "</string></dict>\n</dict>\n</plist>\n";
    return text;
}

// One sheet as the packer makes it at both sizes: the @2x sheet lays its
// frames out anew, at twice the pixels.
const std::string kSheet1x = plist("ui.png", {{"hero.png", "{{2,2},{40,30}}", "{0,0}", false, "{40,30}"},
                                              {"turned.png", "{{50,2},{10,20}}", "{2,-1}", true, "{16,24}"}});
// The hero sits at (10, 6) here and at (2, 2) in the 1x sheet. It is not simply twice as far
// along, so code that doubled the 1x rectangle and never read this sheet would fail the uv checks.
const std::string kSheet2x =
    plist("ui@2x.png", {{"hero.png", "{{10,6},{80,60}}", "{0,0}", false, "{80,60}"},
                        {"turned.png", "{{100,4},{20,40}}", "{4,-2}", true, "{32,48}"}});

class ArtScaleTest : public AssetFolderTest {
protected:
    CapturingRenderer renderer;

    void SetUp() override {
        AssetFolderTest::SetUp();
        // The base class goes first, so the asset folder and the log sink are in place before the
        // renderer is swapped.
        driver.setRenderer(&renderer);
    }
    void TearDown() override {
        // The driver lives in a base class and is destroyed after the renderer member, so the
        // engine is reset here, while the renderer still exists.
        driver.reset();
        AssetFolderTest::TearDown();
    }

    // Picks out the lines about art from all that were logged; the mark may stand anywhere in the
    // line, so a prefix does no harm.
    std::vector<std::string> artLines() const {
        std::vector<std::string> out;
        for (const std::string& line : logLines) {
            if (line.find("art:") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
};

// The int parameter is the art scale.
class ArtScaleSets : public ArtScaleTest, public ::testing::WithParamInterface<int> {};

} // namespace

// Whichever set is loaded, the game sees the same points: sizes, offsets,
// the drawn quad and the taps that land; only the pixels behind them differ.
TEST_P(ArtScaleSets, FramesAndPicturesKeepTheirPointsAndAreHitAtTheSamePoints) {
    const int scale = GetParam();
    // Both sizes of each file are there at either scale, so what gets loaded depends on
    // setArtScale alone.
    assets.write("ui.plist", kSheet1x);
    assets.write("ui.png", enginetest::pngHeader(128, 64));
    assets.write("ui@2x.plist", kSheet2x);
    assets.write("ui@2x.png", enginetest::pngHeader(256, 128));
    assets.write("bkg.png", enginetest::pngHeader(200, 100));
    assets.write("bkg@2x.png", enginetest::pngHeader(400, 200));
    TextureCache::getInstance()->setArtScale(scale);

    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist"));
    // The sheet is known by the name it was asked for, also when the @2x file was the one read.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("ui.plist"));
    SpriteFrame* hero = SpriteFrameCache::getInstance()->getSpriteFrameByName("hero.png");
    SpriteFrame* turned = SpriteFrameCache::getInstance()->getSpriteFrameByName("turned.png");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(hero->getTexture()->getScale(), scale);
    // At scale 2 the texture is 256 pixels wide and still 128 points.
    EXPECT_EQ(hero->getTexture()->getPixelsWide(), 128 * scale);
    EXPECT_EQ(hero->getTexture()->getContentSize(), Size(128, 64));
    EXPECT_EQ(hero->getOriginalSize(), Size(40, 30));
    // The size alone is compared, since the frame's position differs between the two sheets. At
    // scale 2, 20 x 40 pixels come to 10 x 20 points.
    EXPECT_EQ(turned->getRect().size, Size(10, 20));
    EXPECT_EQ(turned->getOffset(), Vec2(2, -1));
    EXPECT_EQ(turned->getOriginalSize(), Size(16, 24));

    Sprite* picture = Sprite::create("bkg.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->getPixelsWide(), 200 * scale);
    EXPECT_EQ(picture->getContentSize(), Size(200, 100));

    Scene* scene = runEmptyScene();
    std::vector<std::string> taps;
    MenuItemSprite* button = MenuItemSprite::create(Sprite::createWithSpriteFrameName("hero.png"),
                                                    Sprite::createWithSpriteFrameName("hero.png"),
                                                    [&taps](Ref*) { taps.push_back("hero"); });
    ASSERT_NE(button, nullptr);
    button->setPosition(400, 240);
    Menu* menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    menu->addChild(button);
    scene->addChild(menu);
    // The button is centred on (400, 240): 400 - 20 = 380 and 240 - 15 = 225.
    EXPECT_EQ(button->getBoundingBox(), Rect(380, 225, 40, 30));

    driver.step();
    // One call with four vertices is a single quad: of the button's two pictures, one is drawn.
    ASSERT_EQ(renderer.calls.size(), 1u);
    const std::vector<Vertex>& v = renderer.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Corners bl and tr in window pixels (design 800x480, y down), and the
    // sheet pixels their uvs reach: the frame's rectangle in that sheet.
    EXPECT_FLOAT_EQ(v[0].x, 380);
    // Window y runs down from the top: the bottom edge at 225 points lands at 480 - 225 = 255, and
    // the top edge at 255 lands at 225.
    EXPECT_FLOAT_EQ(v[0].y, 255);
    EXPECT_FLOAT_EQ(v[3].x, 420);
    EXPECT_FLOAT_EQ(v[3].y, 225);
    const float sheetW = 128.0F * static_cast<float>(scale);
    const float sheetH = 64.0F * static_cast<float>(scale);
    const Rect inSheet = scale == 1 ? Rect(2, 2, 40, 30) : Rect(10, 6, 80, 60);
    // A uv times the sheet's size gives sheet pixels: at scale 2 the left edge is 10 / 256 * 256 =
    // 10. Picture rows run downwards, so the bottom-left corner takes the rectangle's largest y.
    EXPECT_FLOAT_EQ(v[0].u * sheetW, inSheet.getMinX());
    EXPECT_FLOAT_EQ(v[0].v * sheetH, inSheet.getMaxY());
    EXPECT_FLOAT_EQ(v[3].u * sheetW, inSheet.getMaxX());
    EXPECT_FLOAT_EQ(v[3].v * sheetH, inSheet.getMinY());

    driver.tap(Vec2(420, 255)); // the top-right corner: edges count
    driver.tap(Vec2(380.5F, 225.5F));
    driver.tap(Vec2(421, 240)); // just beside it
    driver.tap(Vec2(400, 256)); // just above it
    EXPECT_EQ(taps, (std::vector<std::string>{"hero", "hero"}));

    // With both sizes present there is no fallback to report and nothing missing.
    EXPECT_EQ(artLines(), std::vector<std::string>{});
    EXPECT_EQ(Diagnostics::count(), 0);
}

// Text and snapshots of the scene are made at the art's pixels per point too,
// and keep their sizes in points.
TEST_P(ArtScaleSets, TextAndSnapshotsHaveTheArtsPixelsInTheSamePoints) {
    const int scale = GetParam();
    TextureCache::getInstance()->setArtScale(scale);
    Scene* scene = runEmptyScene();
    Label* label = Label::createWithSystemFont("Hello\nab", "sans", 10);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(100, 100);
    scene->addChild(label);
    // The longer line has five letters, so 30 x 24 comes to 6 points a letter and 12 a line, at
    // either scale.
    EXPECT_EQ(label->getContentSize(), Size(30, 24));
    driver.step();
    ASSERT_EQ(renderer.calls.size(), 1u);
    const std::vector<Vertex>& v = renderer.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 100);
    // The label covers y 100 to 124 in points, which is 380 to 356 in the window.
    EXPECT_FLOAT_EQ(v[0].y, 380);
    EXPECT_FLOAT_EQ(v[3].x, 130);
    EXPECT_FLOAT_EQ(v[3].y, 356);
    // The text is made at the art's resolution: at scale 2 the texture is 60 x 48 pixels for the
    // same 30 x 24 points.
    EXPECT_EQ(renderer.calls[0].texture->width, 30 * scale);
    EXPECT_EQ(renderer.calls[0].texture->height, 24 * scale);

    RenderTexture* shot = RenderTexture::create(100, 50);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getTexture()->getPixelsWide(), 100 * scale);
    EXPECT_EQ(shot->getTexture()->getPixelsHigh(), 50 * scale);
    EXPECT_EQ(shot->getSprite()->getContentSize(), Size(100, 50));
    shot->begin();
    shot->drawNode(label);
    shot->end();
    // No frame began in between, so the renderer has kept the label's call from the step at index
    // 0, and the snapshot's call follows it.
    ASSERT_EQ(renderer.calls.size(), 2u);
    ASSERT_TRUE(renderer.calls[1].toTarget);
    // The label's bottom-left corner at (100, 100) of a 50-point-high target.
    EXPECT_FLOAT_EQ(renderer.calls[1].vertices[0].x, 100.0F * static_cast<float>(scale));
    // Target pixels, again with y down: the label's top at 124 points gives 50 - 124 = -74, or
    // -148 at scale 2. The label lies outside the target, which does not matter here, as the
    // renderer keeps the vertices unclipped.
    EXPECT_FLOAT_EQ(renderer.calls[1].vertices[3].y, (50.0F - 124.0F) * static_cast<float>(scale));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, ArtScaleSets, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names may hold letters and digits but no sign such as @, so
                             // the suites end in At1x and At2x.
                             return "At" + std::to_string(info.param) + "x";
                         });

// Each file falls back to its 1x twin on its own, with one log line, and
// none of it counts as missing; a file missing at both sizes is missing as
// ever.
TEST_F(ArtScaleTest, EachFileWithoutAUsable2xTwinFallsBackTo1xWithOneLine) {
    // files maps a name to its content, and is everything the case's asset folder holds.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* load; // a .plist is loaded as a sheet, a .png as a picture
        const char* line; // what the one art line says; null: no line
        bool found;
    };
    const std::string sheet1x = kSheet1x;
    const std::string png1x = enginetest::pngHeader(128, 64);
    // In the third case the twin sheet's whole text is an unclosed tag, so it fails although its
    // picture exists. In the fifth, the width of 9000 alone is over the limit of 8192.
    const Case cases[] = {
        {"sheet without a twin",
         {{"ui.plist", sheet1x}, {"ui.png", png1x}},
         "ui.plist",
         "art: sprite sheet ui.plist has no @2x sheet; the 1x one is shown",
         true},
        {"twin sheet without its picture",
         {{"ui.plist", sheet1x}, {"ui.png", png1x}, {"ui@2x.plist", kSheet2x}},
         "ui.plist",
         "art: sprite sheet ui@2x.plist: picture ui@2x.png missing; the 1x one is shown",
         true},
        {"twin sheet that is no property list",
         {{"ui.plist", sheet1x}, {"ui.png", png1x}, {"ui@2x.plist", "<plist>"}, {"ui@2x.png", png1x}},
         "ui.plist",
         "art: sprite sheet ui@2x.plist: not a property list",
         true},
        {"picture without a twin",
         {{"bkg.png", png1x}},
         "bkg.png",
         "art: bkg.png has no @2x picture; the 1x one is shown",
         true},
        {"twin picture too large",
         {{"bkg.png", png1x}, {"bkg@2x.png", enginetest::pngHeader(9000, 100)}},
         "bkg.png",
         "art: bkg@2x.png is 9000 x 100, larger than 8192 on a side; the 1x one is shown",
         true},
        {"sheet missing at both sizes", {}, "ui.plist", nullptr, false},
        {"picture missing at both sizes", {}, "bkg.png", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same file names, so the engine starts afresh: a sheet cached by an
        // earlier case would hide a fallback or make a missing file look found. Counts and log
        // lines are cleared for the same reason.
        driver.reset();
        Diagnostics::clear();
        logLines.clear();
        enginetest::TempDir folder;
        FileUtils::getInstance()->setAssetRoot(folder.path());
        for (const auto& [name, content] : c.files) {
            folder.write(name, content);
        }
        // Always 2, because the fallback is about art asked for at @2x.
        TextureCache::getInstance()->setArtScale(2);

        const std::string load = c.load;
        // The length test guards the subtraction: for a name shorter than six letters, size() - 6
        // would wrap round to a huge position and compare would throw.
        const bool sheet = load.size() > 6 && load.compare(load.size() - 6, 6, ".plist") == 0;
        Texture2D* texture = nullptr;
        // Twice: the second load finds the first one's choice and says nothing.
        for (int i = 0; i < 2; ++i) {
            if (sheet) {
                EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(load), c.found);
                SpriteFrame* hero = SpriteFrameCache::getInstance()->getSpriteFrameByName("hero.png");
                // A sheet that failed to load has no hero frame, so the texture stays null, just
                // as for a missing picture.
                texture = hero ? hero->getTexture() : nullptr;
            } else {
                texture = TextureCache::getInstance()->addImage(load);
            }
        }
        ASSERT_EQ(texture != nullptr, c.found);
        if (texture) {
            // Scale 1 shows that the texture came from the 1x file, and the zero count that the
            // fallback was not reported as a missing picture.
            EXPECT_EQ(texture->getScale(), 1);
            EXPECT_EQ(Diagnostics::count(), 0);
        } else {
            // A failure is not remembered: the second try looks again and reports again.
            EXPECT_EQ(Diagnostics::count("picture"), 2) << "one for each try, as without the @2x art";
        }
        const std::vector<std::string> lines = artLines();
        if (c.line) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{});
        }
    }
}
