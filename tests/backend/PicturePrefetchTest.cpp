/*
 * Checks PNG pictures decoded early by PicturePrefetch against a plain IMG_Load of the same file.
 * Each test hands a list of paths to start, collects the results one by one with take, and closes
 * the round with discard. The bookkeeping sits behind static calls and so is shared by the whole
 * process; untaken and unlisted are read only after discard.
 */
#include "engine/backend/sdl/PicturePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string asset(const std::string& name) {
    return std::string(VELORINE_ASSET_DIR) + "/" + name;
}

// What the workers decode must be what SDL_image makes of the same file, or
// a window would draw other pixels than the tests see.
TEST(PicturePrefetchTest, StartUpPicturesComeOutAsSdlImageMakesThem) {
    std::vector<std::string> paths;
    for (const char* name : {"ui/uires", "ui/start_bkg", "ui/title_en", "ui/title_cn", "publicres"}) {
        paths.push_back(asset(std::string(name) + ".png"));
        // A build without the 2x art has only the 1x set.
        if (fs::exists(asset(std::string(name) + "@2x.png"))) {
            paths.push_back(asset(std::string(name) + "@2x.png"));
        }
    }
    PicturePrefetch::start(paths);
    for (const std::string& path : paths) {
        SDL_Surface* early = PicturePrefetch::take(path);
        // Both surfaces are owned by this loop once it has them, so both are freed at its end.
        SDL_Surface* plain = IMG_Load(path.c_str());
        ASSERT_NE(plain, nullptr) << path;
        ASSERT_NE(early, nullptr) << path;
        EXPECT_EQ(SDL_GetPixelFormatName(early->format->format),
                  SDL_GetPixelFormatName(plain->format->format))
            << path;
        // The sizes must agree before the row loop, which walks both pictures by the width and
        // height of the early one.
        ASSERT_EQ(early->w, plain->w) << path;
        ASSERT_EQ(early->h, plain->h) << path;
        SDL_BlendMode earlyBlend, plainBlend;
        SDL_GetSurfaceBlendMode(early, &earlyBlend);
        SDL_GetSurfaceBlendMode(plain, &plainBlend);
        EXPECT_EQ(earlyBlend, plainBlend) << path;
        int differentRows = 0;
        for (int y = 0; y < early->h; ++y) {
            // Rows are compared one at a time because each surface has its own pitch and the
            // padding after the pixels may differ. Three pixels of 3 bytes fill 9 bytes, for
            // example, while the pitch may be 12.
            const auto* a = static_cast<const unsigned char*>(early->pixels) + y * early->pitch;
            const auto* b = static_cast<const unsigned char*>(plain->pixels) + y * plain->pitch;
            differentRows +=
                std::memcmp(a, b, static_cast<std::size_t>(early->w) * early->format->BytesPerPixel) != 0;
        }
        EXPECT_EQ(differentRows, 0) << path;
        SDL_FreeSurface(early);
        SDL_FreeSurface(plain);
    }
    PicturePrefetch::discard();
    // Empty because the loop took each path it had listed.
    EXPECT_TRUE(PicturePrefetch::untaken().empty());
}

// What the workers do not read is null, for the main thread to read and
// report as it always did; nothing of it crashes a worker.
TEST(PicturePrefetchTest, OtherFilesAreLeftToTheMainThread) {
    // The process id keeps test runs that go on side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("velorine-prefetch-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ifstream source(asset("ui/start_bkg.png"), std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 1000u);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before start reads it.
    std::ofstream(dir / "truncated.png", std::ios::binary) << png.substr(0, png.size() / 2);
    std::ofstream(dir / "not-a-png.png", std::ios::binary) << "GIF89a and then nothing of a picture";
    // An intact picture, but a palette one: being a valid PNG is not enough for take to return it.
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(indexed, nullptr);
    ASSERT_EQ(IMG_SavePNG(indexed, (dir / "palette.png").string().c_str()), 0);
    SDL_FreeSurface(indexed);

    const std::vector<std::string> paths = {(dir / "missing.png").string(), (dir / "truncated.png").string(),
                                            (dir / "not-a-png.png").string(), (dir / "palette.png").string()};
    PicturePrefetch::start(paths);
    for (const std::string& path : paths) {
        EXPECT_EQ(PicturePrefetch::take(path), nullptr) << path;
    }
    // This path was not given to start, so the request itself is recorded and shows up in unlisted
    // below.
    EXPECT_EQ(PicturePrefetch::take(asset("ui/title_en.png")), nullptr);
    PicturePrefetch::discard();
    EXPECT_EQ(PicturePrefetch::unlisted(), std::vector<std::string>{asset("ui/title_en.png")});
    // Once discarded, nothing is taken or counted.
    EXPECT_EQ(PicturePrefetch::take(asset("ui/title_cn.png")), nullptr);
    EXPECT_EQ(PicturePrefetch::unlisted().size(), 1u);
    fs::remove_all(dir);
}

} // namespace
} // namespace engine
