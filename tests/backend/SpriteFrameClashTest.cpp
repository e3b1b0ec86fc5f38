#include "engine/actions/SpriteFrameCache.h"
#include "engine/actions/TextureCache.h"
#include "engine/backend/headless/HeadlessSurface.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/services/Diagnostics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class SpriteFrameClashTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = HeadlessSurface::create(64, 64);
        ASSERT_TRUE(surface);
        Director::getInstance()->setRenderer(&surface->getRenderer());
        dir = fs::temp_directory_path() / ("velorine-clash-" + std::to_string(getpid()));
        fs::create_directories(dir);
        Diagnostics::setStrict(true);
        Diagnostics::clear();
    }
    void TearDown() override {
        // Every texture goes back to the renderer before it does.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // The frames the sheets made wait in the pool; drain it, as a frame
        // would, so the leak check sees only real leaks.
        AutoreleasePool::getInstance()->clear();
        Director::getInstance()->setRenderer(nullptr);
        Diagnostics::setStrict(false);
        Diagnostics::clear();
        fs::remove_all(dir);
    }

    // A sheet `stem` whose picture has the given pixels (w x h, rows top
    // down) and one frame "shared.png" of `frameW` x `frameH` at its corner.
    std::string sheet(const std::string& stem, int w, int h, const std::vector<uint32_t>& pixels, int frameW,
                      int frameH, bool rotated) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint8_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                const uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
                row[x * 4] = static_cast<uint8_t>(p >> 24);
                row[x * 4 + 1] = static_cast<uint8_t>(p >> 16);
                row[x * 4 + 2] = static_cast<uint8_t>(p >> 8);
                row[x * 4 + 3] = static_cast<uint8_t>(p);
            }
        }
        IMG_SavePNG(s, (dir / (stem + ".png")).c_str());
        SDL_FreeSurface(s);
        const std::string size = std::to_string(frameW) + "," + std::to_string(frameH);
        std::ofstream(dir / (stem + ".plist"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            << "<key>frames</key><dict><key>shared.png</key><dict>"
            << "<key>frame</key><string>{{0,0},{" << size << "}}</string>"
            << "<key>offset</key><string>{0,0}</string>"
            << "<key>rotated</key>" << (rotated ? "<true/>" : "<false/>") << "<key>sourceSize</key><string>{"
            << size << "}</string></dict></dict>"
            << "<key>metadata</key><dict><key>textureFileName</key><string>" << stem
            << ".png</string></dict></dict></plist>\n";
        return (dir / (stem + ".plist")).string();
    }

    std::unique_ptr<HeadlessSurface> surface;
    fs::path dir;
};

constexpr uint32_t kRed = 0xff0000ff;
constexpr uint32_t kBlue = 0x0000ffff;

TEST_F(SpriteFrameClashTest, StrictReportsAFrameNameThatTwoSheetsDrawDifferently) {
    auto* cache = SpriteFrameCache::getInstance();
    // Red then blue, as is; the same picture stored turned a quarter; then
    // the colours the other way round.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet("plain", 2, 1, {kRed, kBlue}, 2, 1, false)));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet("turned", 1, 2, {kRed, kBlue}, 2, 1, true)));
    EXPECT_EQ(Diagnostics::count("frame"), 0) << Diagnostics::report();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet("swapped", 2, 1, {kBlue, kRed}, 2, 1, false)));
    EXPECT_EQ(Diagnostics::count("frame"), 1);
    EXPECT_NE(Diagnostics::report().find("shared.png"), std::string::npos) << Diagnostics::report();
}

} // namespace
} // namespace engine
