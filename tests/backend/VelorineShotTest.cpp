#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The real executable, as a player or CI would start it.
TEST(VelorineShotTest, HeadlessRunWritesANonBlankPictureOfTheFirstScene) {
    auto shot =
        std::filesystem::temp_directory_path() / ("velorine-exe-shot-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(shot);
    // A data folder of its own: the player's is held by any game running meanwhile.
    auto data = std::filesystem::temp_directory_path() / ("velorine-exe-data-" + std::to_string(getpid()));
    std::string command = std::string("\"") + VELORINE_EXE + "\" --headless --frames 60 --shot \"" +
                          shot.string() + "\" --assets \"" + VELORINE_ASSETS + "\" --data-dir \"" +
                          data.string() + "\" 2>/dev/null";
    int status = std::system(command.c_str());
    std::filesystem::remove_all(data);
    ASSERT_EQ(status, 0);

    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 480);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<uint32_t> colours;
    for (int y = 0; y < c->h; y += 8) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; x += 8) {
            colours.insert(row[x]);
        }
    }
    EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) one colour";
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    std::filesystem::remove(shot);
}

TEST(VelorineShotTest, BadCommandLineExitsWithUsage) {
    std::string command = std::string("\"") + VELORINE_EXE + "\" --frames 3 >/dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
