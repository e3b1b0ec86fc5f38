/*
 * Starts the built executable through the shell and judges it from outside, by its exit status and
 * by the PNG files it writes. Two of the tests load a picture back with SDL_image, convert it to
 * 32-bit RGBA and sample a grid of its pixels, one counting distinct colours and the other black
 * pixels. The third gives a command line that must be refused. The executable, asset and fixture
 * paths are macros the build has to define.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>

#include "tests/support/ScratchFolder.h"

namespace {

// The real executable, as a player or CI would start it.
TEST(VelorineShotTest, HeadlessRunWritesANonBlankPictureOfTheFirstScene) {
    // A data folder of its own, fresh: the player's is held by any game
    // running meanwhile, and holds progress a test must not touch.
    testsupport::ScratchFolder work("velorine-exe-shot");
    const auto shot = work / "shot.png";
    // Paths are quoted for the shell, so a folder with a space in its name stays one argument.
    std::string command = std::string("\"") + VELORINE_EXE + "\" --headless --frames 60 --shot \"" +
                          shot.string() + "\" --assets \"" + VELORINE_ASSETS + "\" --data-dir \"" +
                          work.file("data") + "\" 2>/dev/null";
    // An assertion that stops the test: after a failed run there may be no picture to load.
    ASSERT_EQ(std::system(command.c_str()), 0);

    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 480);
    // Gives four bytes a pixel whatever format the PNG was stored in, so a row can be read as
    // uint32_t.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<uint32_t> colours;
    // One pixel in eight each way: 100 x 60 = 6000 samples of an 800 x 480 picture.
    for (int y = 0; y < c->h; y += 8) {
        // The pitch counts bytes and may exceed w * 4, so the row's address is worked out in bytes
        // before the cast.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; x += 8) {
            colours.insert(row[x]);
        }
    }
    EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) one colour";
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
}

// Halfway through the overview zoom the world is at half size: what it no
// longer covers shows the level's backdrop, not black.
TEST(VelorineShotTest, TheOverviewZoomLeavesNoBlackBehindTheWorld) {
    struct Case {
        int level;
        int flips; // book pages to turn
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{6, 2}}) {
        const testsupport::ScratchFolder work("velorine-zoom");
        const std::filesystem::path dir = work.path();
        std::string script = "until scene GameStart\ntapnode start.play\nuntil scene SelectLevel\nwait 40\n";
        for (int i = 0; i < c.flips; ++i) {
            script += "tapnode flip.right\nwait 90\n";
        }
        // The waits place the shot inside the zoom: if the zoom's timing changes, the 230 has to
        // change with it.
        script += "tapnode level" + std::to_string(c.level) +
                  ".btn\nuntil scene StoryShow\nwait 40\ntapnode ok\nwait 60\ntapnode start.play\n"
                  "wait 230\nshot zoom.png\n";
        { std::ofstream(dir / "zoom.play") << script; }
        // The stream above was a temporary, closed at the end of its statement, so the script is
        // complete on disk before the game reads it.
        std::string command = std::string("\"") + VELORINE_EXE + "\" --headless --script \"" +
                              (dir / "zoom.play").string() + "\" --shots \"" + dir.string() +
                              "\" --assets \"" + VELORINE_ASSETS + "\" --data-from \"" + PLAY_FIXTURES +
                              "/store-level8\" 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "level " << c.level;

        SDL_Surface* s = IMG_Load((dir / "zoom.png").string().c_str());
        ASSERT_TRUE(s) << "level " << c.level;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        int black = 0;
        for (int y = 0; y < rgba->h; y += 4) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; x += 4) {
                const uint8_t* px = row + x * 4;
                // RGBA32 keeps red, green and blue in this byte order on any machine; alpha is not
                // looked at.
                black += px[0] == 0 && px[1] == 0 && px[2] == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(black, 0) << "level " << c.level;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
}

TEST(VelorineShotTest, BadCommandLineExitsWithUsage) {
    std::string command = std::string("\"") + VELORINE_EXE + "\" --frames 3 >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: an exit code of 2 comes back as 512 on
    // Linux, hence the macro.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
