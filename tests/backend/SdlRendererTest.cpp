#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessSurface.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace engine {
namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = HeadlessSurface::create(800, 480);
        ASSERT_TRUE(surface);
        renderer = &surface->getRenderer();
        renderer->beginFrame();
    }

    // An axis-aligned quad in target pixels (y down), uv over the whole texture.
    void quad(TextureHandle* t, float x, float y, float w, float h, Color4B c = Color4B::WHITE) {
        Vertex v[4];
        const float xs[4] = {x, x + w, x, x + w};
        const float ys[4] = {y + h, y + h, y, y};
        const float us[4] = {0, 1, 0, 1};
        const float vs[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            v[i] = Vertex{xs[i], ys[i], c.r, c.g, c.b, c.a, us[i], vs[i]};
        }
        const int idx[6] = {0, 1, 2, 2, 1, 3};
        renderer->drawTriangles(t, v, 4, idx, 6);
    }

    TextureHandle* solid(int w, int h, Color4B c) {
        std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = c.a;
        }
        return renderer->createTexture(w, h, px.data());
    }

    std::unique_ptr<HeadlessSurface> surface;
    SdlRenderer* renderer = nullptr;
};

constexpr uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

TEST_F(SdlRendererTest, DrawsFillsAndTexturesModulatedByVertexColour) {
    EXPECT_EQ(renderer->getTargetSize(), Size(800, 480));
    quad(nullptr, 10, 10, 100, 50, Color4B(255, 0, 0, 255));
    TextureHandle* white = solid(4, 4, Color4B::WHITE);
    ASSERT_TRUE(white);
    quad(white, 200, 100, 40, 40, Color4B(0, 255, 0, 255));
    // Half-transparent white over black blends to mid grey.
    quad(white, 300, 300, 20, 20, Color4B(255, 255, 255, 128));

    EXPECT_EQ(surface->pixel(50, 30), rgba(255, 0, 0));
    EXPECT_EQ(surface->pixel(220, 120), rgba(0, 255, 0));
    uint32_t grey = surface->pixel(310, 310);
    EXPECT_NEAR(int(grey >> 24), 128, 3);
    EXPECT_EQ(surface->pixel(5, 5), rgba(0, 0, 0)); // cleared to black
    renderer->destroyTexture(white);
}

// The software paths pick copies, mirrored copies and unblended copies by
// what a quad is; each must still show what the quad says.
TEST_F(SdlRendererTest, MirroredSeeThroughAndHalfFilledQuadsShowAsAsked) {
    // Left half red, right half blue, the blue half see-through at half alpha.
    std::vector<uint8_t> px(8 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &px[static_cast<std::size_t>(y * 8 + x) * 4];
            const bool left = x < 4;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = left ? 255 : 128;
        }
    }
    TextureHandle* halves = renderer->createTexture(8, 4, px.data());
    ASSERT_TRUE(halves);
    quad(halves, 0, 0, 80, 40);
    quad(halves, 180, 0, -80, 40); // mirrored: its corners swapped left for right
    quad(nullptr, 0, 100, 40, 40, Color4B(255, 255, 255, 128));
    quad(nullptr, 900, 100, 40, 40, Color4B(255, 255, 255, 255)); // wholly off the target

    EXPECT_EQ(surface->pixel(10, 20), rgba(255, 0, 0));
    EXPECT_NEAR(int(surface->pixel(70, 20) >> 8 & 0xff), 128, 3) << "the see-through half blends";
    EXPECT_EQ(surface->pixel(70, 20) >> 24, 0u);
    EXPECT_EQ(surface->pixel(170, 20), rgba(255, 0, 0)) << "mirrored, red is on the right";
    EXPECT_NEAR(int(surface->pixel(110, 20) >> 8 & 0xff), 128, 3);
    EXPECT_NEAR(int(surface->pixel(20, 120) >> 24), 128, 3) << "a half-alpha fill blends";
    renderer->destroyTexture(halves);
}

TEST_F(SdlRendererTest, RenderTargetNestsAndIsDrawnLikeATexture) {
    TextureHandle* target = renderer->createRenderTarget(64, 32);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->renderTarget);
    renderer->pushRenderTarget(target, Color4B(0, 0, 255, 255));
    EXPECT_EQ(renderer->getTargetSize(), Size(64, 32));
    quad(nullptr, 0, 0, 32, 32, Color4B(255, 255, 0, 255));
    renderer->popRenderTarget();
    EXPECT_EQ(renderer->getTargetSize(), Size(800, 480));

    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(target, px, w, h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 32);
    EXPECT_EQ(px[0], 255); // yellow on the left half
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[(16 * 64 + 48) * 4 + 2], 255); // blue clear colour on the right

    // The window still shows black where nothing was drawn, the target where it is drawn.
    quad(target, 100, 100, 64, 32);
    EXPECT_EQ(surface->pixel(110, 110), rgba(255, 255, 0));
    EXPECT_EQ(surface->pixel(150, 110), rgba(0, 0, 255));
    EXPECT_EQ(surface->pixel(300, 300), rgba(0, 0, 0));
    renderer->destroyTexture(target);
}

TEST_F(SdlRendererTest, PicturesRoundTripThroughPngAndMissingOnesYieldNull) {
    auto dir =
        std::filesystem::temp_directory_path() / ("velorine-renderer-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "red.png").string();
    std::vector<uint8_t> px(3 * 2 * 4, 0);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = 255;
        px[i + 3] = 255;
    }
    ASSERT_TRUE(savePng(file, px, 3, 2));
    TextureHandle* t = renderer->loadTexture(file);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    quad(t, 0, 0, 30, 20);
    EXPECT_EQ(surface->pixel(15, 10), rgba(255, 0, 0));

    EXPECT_EQ(renderer->loadTexture((dir / "missing.png").string()), nullptr);
    std::filesystem::remove_all(dir);

    int live = renderer->getLiveTextureCount();
    renderer->destroyTexture(t);
    renderer->destroyTexture(t); // a second free is ignored
    EXPECT_EQ(renderer->getLiveTextureCount(), live - 1);
}

// Every way a save can fail must say so and leave the folder as it was:
// the old file untouched, no half picture, no temporary left behind.
TEST(SavePngTest, AFailedWriteReportsFailureAndLeavesNoPartOfThePicture) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velorine-savepng-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    // Noise, so the picture cannot shrink below the size limit below.
    std::vector<uint8_t> px(128 * 128 * 4);
    uint32_t seed = 12345;
    for (uint8_t& b : px) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    const std::string old = "the picture that was here";
    auto write = [](const fs::path& p, const std::string& text) {
        std::FILE* f = std::fopen(p.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    write(dir / "readonly.png", old);
    fs::permissions(dir / "readonly.png",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    write(dir / "full.png", old);

    struct Case {
        const char* what;
        fs::path path;
        bool diskFull;
    };
    const Case cases[] = {
        {"a folder that does not exist", dir / "missing" / "shot.png", false},
        {"a folder where the file should be", dir / "folder", false},
        {"a read-only file", dir / "readonly.png", false},
        {"a full disk", dir / "full.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        auto* signal = std::signal(SIGXFSZ, SIG_IGN);
        if (c.diskFull) {
            rlimit tight = before;
            tight.rlim_cur = 4096;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        }
        const bool saved = savePng(c.path.string(), px, 128, 128);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signal);
        EXPECT_FALSE(saved);
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(read(dir / "readonly.png") == old) << "the read-only file was overwritten";
    EXPECT_TRUE(read(dir / "full.png") == old) << "the file under the full disk was overwritten";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder", "full.png", "readonly.png"}));

    // Once there is room again the same save goes through, over the old file.
    ASSERT_TRUE(savePng((dir / "full.png").string(), px, 128, 128));
    SDL_Surface* back = IMG_Load((dir / "full.png").c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 128);
    SDL_FreeSurface(back);
    EXPECT_EQ(fs::status(dir / "full.png").permissions() & fs::perms::others_read, fs::perms::others_read);
    fs::remove_all(dir);
}

TEST_F(SdlRendererTest, ScreenshotIsTheWholeOpaqueFrame) {
    quad(nullptr, 0, 0, 400, 480, Color4B(10, 20, 30, 255));
    auto file =
        (std::filesystem::temp_directory_path() / ("velorine-shot-test-" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(saveScreenshot(*renderer, file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 480);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const uint8_t*>(c->pixels);
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 30);
    EXPECT_EQ(p[799 * 4 + 3], 255);
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    std::filesystem::remove(file);
}

} // namespace
// A window that magnifies the art has the frame drawn at the art's own size
// and scaled once: the picture must land where a direct drawing puts it.
TEST(SdlRendererFrameTest, AMagnifiedFrameShowsInItsPlaceBetweenTheBars) {
    auto surface = HeadlessSurface::create(1920, 1080);
    ASSERT_TRUE(surface);
    Director::resetForTests();
    Director* director = Director::getInstance();
    director->setRenderer(&surface->getRenderer());
    director->setFrameSize(1920, 1080);
    director->setWindowPolicy(ResolutionPolicy::SHOW_ALL);
    std::vector<uint8_t> red(400 * 240 * 4);
    for (std::size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    Texture2D* texture = Texture2D::createWithHandle(
        &surface->getRenderer(), surface->getRenderer().createTexture(400, 240, red.data()));
    Scene* scene = Scene::create();
    Sprite* quarter = Sprite::createWithTexture(texture);
    quarter->setPosition(200, 120); // the bottom-left quarter of the design
    scene->addChild(quarter);
    director->runWithScene(scene);
    director->mainLoopStep();

    // 1800 x 1080 between bars 60 wide: 2.25 pixels a point.
    EXPECT_EQ(surface->pixel(60 + 10, 1079 - 10), rgba(255, 0, 0));
    // The quarter is 900 x 540 pixels: its top-right corner is at 960, 540.
    EXPECT_EQ(surface->pixel(955, 545), rgba(255, 0, 0));
    EXPECT_EQ(surface->pixel(965, 545), rgba(0, 0, 0));
    EXPECT_EQ(surface->pixel(955, 535), rgba(0, 0, 0));
    const Color4B bar = SdlRenderer::kBarColour;
    EXPECT_EQ(surface->pixel(30, 500), rgba(bar.r, bar.g, bar.b));
    EXPECT_EQ(surface->pixel(1890, 500), rgba(bar.r, bar.g, bar.b));
    Director::resetForTests();
    director->setRenderer(nullptr);
}

} // namespace engine
