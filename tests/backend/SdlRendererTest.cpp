#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessSurface.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
        // A fatal failure here makes googletest skip the test body, which would otherwise use a
        // null renderer.
        ASSERT_TRUE(surface);
        renderer = &surface->getRenderer();
        renderer->beginFrame();
    }

    // An axis-aligned quad in target pixels (y down), uv over the whole texture.
    void quad(TextureHandle* t, float x, float y, float w, float h, Color4B c = Color4B::WHITE) {
        // Corners go bottom left, bottom right, top left, top right. A quad at 10,10 of 100x50
        // gives (10,60), (110,60), (10,10), (110,10), with v = 0 on the upper edge so that
        // pictures stand upright.
        Vertex v[4];
        const float xs[4] = {x, x + w, x, x + w};
        const float ys[4] = {y + h, y + h, y, y};
        const float us[4] = {0, 1, 0, 1};
        const float vs[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            v[i] = Vertex{xs[i], ys[i], c.r, c.g, c.b, c.a, us[i], vs[i]};
        }
        // Two triangles sharing the diagonal between corners 1 and 2.
        const int idx[6] = {0, 1, 2, 2, 1, 3};
        renderer->drawTriangles(t, v, 4, idx, 6);
    }

    // Makes a texture of one colour; the test that asks for it destroys it.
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
    // Borrowed from `surface`, so valid only while that lives.
    SdlRenderer* renderer = nullptr;
};

// Red lands in the top byte: rgba(255, 0, 0) is 0xFF0000FF. The casts come before the shifts
// because a uint8_t would be promoted to a signed int, which 255 << 24 overflows.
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
    // Only red is checked, being the top byte: 255 * 128 / 255 is 128, with 3 to spare for
    // rounding in the blend.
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
    // The push also clears the target to blue, which is what the right half keeps, since the quad
    // covers only columns 0 to 31.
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
    // Row 16, column 48, third byte: (16 * 64 + 48) * 4 + 2 = 4290.
    EXPECT_EQ(px[(16 * 64 + 48) * 4 + 2], 255); // blue clear colour on the right

    // The window still shows black where nothing was drawn, the target where it is drawn.
    quad(target, 100, 100, 64, 32);
    // The target is drawn unscaled at 100,100, so x = 110 shows its column 10 and x = 150 its
    // column 50.
    EXPECT_EQ(surface->pixel(110, 110), rgba(255, 255, 0));
    EXPECT_EQ(surface->pixel(150, 110), rgba(0, 0, 255));
    EXPECT_EQ(surface->pixel(300, 300), rgba(0, 0, 0));
    renderer->destroyTexture(target);
}

TEST_F(SdlRendererTest, PicturesRoundTripThroughPngAndMissingOnesYieldNull) {
    // The process id keeps test runs going on at the same time out of each other's files.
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
    // The 3x2 picture is stretched tenfold, and the pixel checked is its middle.
    quad(t, 0, 0, 30, 20);
    EXPECT_EQ(surface->pixel(15, 10), rgba(255, 0, 0));

    EXPECT_EQ(renderer->loadTexture((dir / "missing.png").string()), nullptr);
    std::filesystem::remove_all(dir);

    // Counted just before the frees, so the check does not depend on how many textures the
    // renderer already holds.
    int live = renderer->getLiveTextureCount();
    renderer->destroyTexture(t);
    renderer->destroyTexture(t); // a second free is ignored
    EXPECT_EQ(renderer->getLiveTextureCount(), live - 1);
}

// A picture asked for early is decoded on a thread of its own into its
// texture; it must come out as the ordinary read makes it (pixels, size,
// whether it needs blending), for RGBA and RGB files alike. One that cannot
// be decoded is read the ordinary way, which reports it; one dropped or
// never taken costs nothing.
TEST_F(SdlRendererTest, PicturesReadEarlyComeOutAsTheOrdinaryReadMakesThem) {
    auto dir = std::filesystem::temp_directory_path() / ("velorine-early-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto picture = [](int w, int h, bool seeThrough) {
        std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(i * 7);
            px[i + 1] = static_cast<uint8_t>(i * 13 + 40);
            px[i + 2] = static_cast<uint8_t>(255 - i);
            px[i + 3] = seeThrough ? static_cast<uint8_t>(i * 29) : 255;
        }
        return px;
    };
    const std::string rgbaFile = (dir / "rgba.png").string();
    const std::string opaqueFile = (dir / "opaque.png").string();
    const std::string rgbFile = (dir / "rgb.png").string();
    ASSERT_TRUE(savePng(rgbaFile, picture(5, 3, true), 5, 3));
    ASSERT_TRUE(savePng(opaqueFile, picture(5, 3, false), 5, 3));
    {
        std::vector<uint8_t> rgb;
        for (std::size_t i = 0; i < 5 * 3; ++i) {
            rgb.insert(rgb.end(), {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(200 - i), 9});
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), 5, 3, 24, 15, SDL_PIXELFORMAT_RGB24);
        ASSERT_EQ(IMG_SavePNG(s, rgbFile.c_str()), 0);
        SDL_FreeSurface(s);
    }

    for (const std::string& file : {rgbaFile, opaqueFile, rgbFile}) {
        SCOPED_TRACE(file);
        quad(nullptr, 0, 0, 20, 20, Color4B(60, 70, 80, 255));
        auto* plain = static_cast<SdlTexture*>(renderer->loadTexture(file));
        renderer->prefetchTexture(file);
        auto* early = static_cast<SdlTexture*>(renderer->loadTexture(file));
        ASSERT_TRUE(plain && early);
        EXPECT_EQ(early->width, plain->width);
        EXPECT_EQ(early->height, plain->height);
        EXPECT_EQ(early->opaque, plain->opaque);
        quad(plain, 0, 0, 5, 3);
        quad(early, 0, 10, 5, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(surface->pixel(x, y + 10), surface->pixel(x, y)) << x << "," << y;
            }
        }
        renderer->destroyTexture(plain);
        renderer->destroyTexture(early);
    }

    const int live = renderer->getLiveTextureCount();
    {
        // A sound header over broken pixel data.
        std::ifstream in(rgbaFile, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes.resize(33);
        bytes += std::string(40, 'x');
        std::ofstream((dir / "broken.png").string(), std::ios::binary) << bytes;
    }
    renderer->prefetchTexture((dir / "broken.png").string());
    EXPECT_EQ(renderer->loadTexture((dir / "broken.png").string()), nullptr);

    renderer->prefetchTexture(opaqueFile);
    renderer->dropPrefetch(opaqueFile);
    renderer->prefetchTexture(rgbFile); // never taken: let go with the renderer
    renderer->prefetchTexture((dir / "missing.png").string());
    EXPECT_EQ(renderer->loadTexture((dir / "missing.png").string()), nullptr);
    EXPECT_EQ(renderer->getLiveTextureCount(), live);
    std::filesystem::remove_all(dir);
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
    // Covers the left half only; the right half stays as the frame began.
    quad(nullptr, 0, 0, 400, 480, Color4B(10, 20, 30, 255));
    auto file =
        (std::filesystem::temp_directory_path() / ("velorine-shot-test-" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(saveScreenshot(*renderer, file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 480);
    // The loader picks a pixel format to suit the file. RGBA32 fixes the byte order as red, green,
    // blue, alpha on every machine, which the indexing below relies on.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const uint8_t*>(c->pixels);
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 30);
    // Alpha of the last pixel in the top row, where nothing was drawn: the undrawn part must be
    // opaque too.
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

namespace engine {
namespace {

// A picture of four coloured quarters, its left column see-through, so
// that any wrong turn, mirror or shift shows.
std::string quarters(const std::filesystem::path& dir) {
    const int w = 64, h = 32;
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            const bool right = x >= w / 2, low = y >= h / 2;
            p[0] = right ? 250 : 20;
            p[1] = low ? 240 : 30;
            p[2] = static_cast<uint8_t>(x * 4);
            p[3] = x < 4 ? 0 : 255;
        }
    }
    const std::string file = (dir / "quarters.png").string();
    return savePng(file, px, w, h) ? file : std::string();
}

struct Turn {
    float degrees;
    bool mirrored;
    uint8_t alpha;
    float scale;
};

class SdlTurnedQuadTest : public ::testing::TestWithParam<Turn> {};

} // namespace

// A turned quad drawn by the software renderer shows what SDL's triangle
// rasteriser shows for the same corners, but for pixels along its edges.
TEST_P(SdlTurnedQuadTest, ShowsWhatTheTriangleRasteriserShows) {
    const Turn turn = GetParam();
    auto dir = std::filesystem::temp_directory_path() / ("velorine-turn-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = quarters(dir);
    ASSERT_FALSE(file.empty());
    auto ours = HeadlessSurface::create(200, 200);
    auto theirs = HeadlessSurface::create(200, 200);
    ASSERT_TRUE(ours && theirs);
    TextureHandle* a = ours->getRenderer().loadTexture(file);
    TextureHandle* b = theirs->getRenderer().loadTexture(file);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(a && b);

    // Corners bl, br, tl, tr of the 64 x 32 picture turned about (100, 90),
    // y down; a mirrored quad swaps its top and bottom.
    const float r = turn.degrees * 3.14159265f / 180.0f, c = std::cos(r) * turn.scale,
                s = std::sin(r) * turn.scale;
    const float hy = turn.mirrored ? -16.0f : 16.0f;
    const float local[4][2] = {{-32, hy}, {32, hy}, {-32, -hy}, {32, -hy}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = Vertex{100 + local[i][0] * c - local[i][1] * s,
                      90 + local[i][0] * s + local[i][1] * c,
                      255,
                      255,
                      255,
                      turn.alpha,
                      uv[i][0],
                      uv[i][1]};
    }
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    ours->getRenderer().beginFrame();
    ours->getRenderer().drawTriangles(a, v, 4, idx, 6);
    theirs->getRenderer().beginFrame();
    SDL_Renderer* sdl = theirs->getRenderer().getSdlRenderer();
    SDL_SetTextureBlendMode(static_cast<SdlTexture*>(b)->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, static_cast<SdlTexture*>(b)->texture, reinterpret_cast<const SDL_Vertex*>(v), 4,
                       idx, 6);
    SDL_RenderFlush(sdl);
    ours->getRenderer().endFrame();
    theirs->getRenderer().endFrame();

    int lit = 0, differ = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = ours->pixel(x, y), q = theirs->pixel(x, y);
            lit += (p >> 8) != 0;
            int worst = 0;
            for (int k = 8; k < 32; k += 8) {
                worst = std::max(
                    worst, std::abs(static_cast<int>((p >> k) & 0xff) - static_cast<int>((q >> k) & 0xff)));
            }
            differ += worst > 8;
        }
    }
    EXPECT_GT(lit, 1500 * turn.scale * turn.scale) << "the picture shows";
    // Edge pixels and the rows where the quarters meet may take the texel
    // beside the rasteriser's; a wrong turn, mirror or shift differs in half
    // the picture or more.
    EXPECT_LT(differ, lit / 6) << "of " << lit << " pixels shown";
    ours->getRenderer().destroyTexture(a);
    theirs->getRenderer().destroyTexture(b);
}

INSTANTIATE_TEST_SUITE_P(Turns, SdlTurnedQuadTest,
                         ::testing::Values(Turn{30, false, 255, 1}, Turn{90, false, 255, 1},
                                           Turn{200, false, 128, 1}, Turn{-45, true, 255, 1},
                                           Turn{0.75f, false, 255, 1}, Turn{60, false, 255, 0.6f},
                                           Turn{10, false, 255, 2.5f}));

} // namespace engine

namespace engine {

// A magnified picture that crosses the target's edge shows the same pixels
// as the same picture wholly inside a larger target, moved by the offset:
// cutting it to what lands on the target changes nothing that shows.
TEST(SdlClippedScalingTest, AScaledPictureCutAtTheEdgeShowsAsWhenWhole) {
    auto dir = std::filesystem::temp_directory_path() / ("velorine-clip-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = quarters(dir);
    ASSERT_FALSE(file.empty());
    auto small = HeadlessSurface::create(200, 150);
    auto large = HeadlessSurface::create(500, 400);
    ASSERT_TRUE(small && large);
    TextureHandle* a = small->getRenderer().loadTexture(file);
    TextureHandle* b = large->getRenderer().loadTexture(file);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(a && b);
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    // 64 x 32 shown 3.3 times as large, from (x, y), y down.
    auto draw = [&idx](Renderer& r, TextureHandle* t, float x, float y) {
        const float w = 64 * 3.3f, h = 32 * 3.3f;
        const Vertex v[4] = {{x, y + h, 255, 255, 255, 255, 0, 1},
                             {x + w, y + h, 255, 255, 255, 255, 1, 1},
                             {x, y, 255, 255, 255, 255, 0, 0},
                             {x + w, y, 255, 255, 255, 255, 1, 0}};
        r.beginFrame();
        r.drawTriangles(t, v, 4, idx, 6);
        r.endFrame();
    };
    const float dx = 150, dy = 120;
    for (auto [x, y] : {std::pair{-70.0f, -41.0f}, std::pair{60.0f, 80.0f}}) {
        draw(small->getRenderer(), a, x, y);
        draw(large->getRenderer(), b, x + dx, y + dy);
        int differ = 0;
        for (int py = 0; py < 150; ++py) {
            for (int px = 0; px < 200; ++px) {
                const uint32_t p = small->pixel(px, py), q = large->pixel(px + 150, py + 120);
                int worst = 0;
                for (int k = 8; k < 32; k += 8) {
                    worst = std::max(worst, std::abs(static_cast<int>((p >> k) & 0xff) -
                                                     static_cast<int>((q >> k) & 0xff)));
                }
                differ += worst > 24;
            }
        }
        // Cut at a texel, the copy may be smoothed up to half a pixel off
        // where its colours change: a few rows and columns of the 200 x 150.
        EXPECT_LT(differ, 3 * (200 + 150)) << "drawn from " << x << ", " << y;
    }
    small->getRenderer().destroyTexture(a);
    large->getRenderer().destroyTexture(b);
}

} // namespace engine
