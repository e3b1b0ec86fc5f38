/*
 * Puts numbers through four text formats (a sprite sheet plist, layout lines, the user store and a
 * play script) while the process runs under a comma-decimal locale. The fixture picks the locale,
 * proves it by printing, and points the asset root at a temporary folder that the test fills
 * before loading from it. Teardown puts the locale back and removes the folder.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/play/Script.h"
#include "engine/actions/SpriteFrame.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "layout/ConfigParser.h"

namespace {

namespace fs = std::filesystem;

// A host may set the user's locale (the JVM does): numbers in data must read
// and write the same under one whose decimal mark is a comma.
class LocaleNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed setlocale changes nothing, so the next name can be tried; the first one
        // installed stays in force.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                break;
            }
        }
        char probe[16];
        // Printing 0.5 shows which mark is really in force. With a point the checks below could
        // pass without testing anything, hence the skip.
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        if (std::string(probe) != "0,5") {
            std::setlocale(LC_ALL, "C");
            GTEST_SKIP() << "no decimal-comma locale installed (Debian's locales-all has them)";
        }
        engine::Director::resetForTests();
        mDir = fs::temp_directory_path() / ("velorine-locale-" + std::to_string(::getpid()));
        fs::create_directories(mDir);
        engine::FileUtils::getInstance()->setAssetRoot(mDir.string());
    }
    void TearDown() override {
        // The locale belongs to the whole process, so later tests would inherit the comma.
        std::setlocale(LC_ALL, "C");
        engine::Director::resetForTests();
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(mDir / name, std::ios::binary) << text;
    }
    fs::path mDir;
};

std::string pngHeader(int width, int height) {
    std::string h = "\x89PNG\r\n\x1a\n";
    // The explicit length of 8 keeps the leading zero bytes, where a plain C string would end;
    // 0x0d is the IHDR length, 13.
    h += std::string("\0\0\0\x0dIHDR", 8);
    for (int v : {width, height}) {
        // PNG stores sizes high byte first: 64 becomes 00 00 00 40.
        for (int shift : {24, 16, 8, 0}) {
            h += static_cast<char>((v >> shift) & 0xff);
        }
    }
    return h + std::string(8, '\0');
}

TEST_F(LocaleNumbersTest, SheetLayoutStoreAndScriptReadPointDecimals) {
    write("sheet.png", pngHeader(64, 64));
    write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>half.png</key><dict>
      <key>frame</key><string>{{0.5,1.5},{10.25,20.75}}</string>
      <key>offset</key><string>{-0.5,+2.5}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{12.5,22.5}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
)");
    auto* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.plist"));
    engine::SpriteFrame* half = frames->getSpriteFrameByName("half.png");
    ASSERT_NE(half, nullptr);
    // A strtof under this locale would stop at the point and read 10.25 as 10. These values are
    // exact in binary, so plain equality holds.
    EXPECT_EQ(half->getRect(), engine::Rect(0.5f, 1.5f, 10.25f, 20.75f));
    EXPECT_EQ(half->getOffset(), engine::Vec2(-0.5f, 2.5f));
    EXPECT_EQ(half->getOriginalSize(), engine::Size(12.5f, 22.5f));

    mine::ConfigParser layout;
    ASSERT_TRUE(layout.add_line("hero.scale = 0.75"));
    float scale = 0;
    ASSERT_TRUE(layout.parse("hero.scale", scale));
    EXPECT_FLOAT_EQ(scale, 0.75f);
    layout.set("hero.speed", 2.5f);
    std::string written;
    ASSERT_TRUE(layout.parse("hero.speed", written));
    // printf with %f would give 2,500000 here.
    EXPECT_EQ(written, "2.500000");

    engine::UserDefault::setDataDirectory(mDir.string());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("limitLevel", 1234567);
    store->reload();
    // The fallback is 0, so a value lost across the reload shows as a mismatch.
    EXPECT_EQ(store->getIntegerForKey("limitLevel", 0), 1234567);

    const velorine::play::ParseResult script =
        velorine::play::parseScript("drag 10.5 20.25 -3.5 +4.75 6\n", "t.play");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.script.commands.size(), 1u);
    const velorine::play::Command& drag = script.script.commands[0];
    EXPECT_EQ(drag.x1, 10.5f);
    EXPECT_EQ(drag.y1, 20.25f);
    EXPECT_EQ(drag.x2, -3.5f);
    EXPECT_EQ(drag.y2, 4.75f);
    // No padding zeros here, unlike the layout's six decimals.
    EXPECT_EQ(velorine::play::formatNumber(0.25f), "0.25");
}

} // namespace
