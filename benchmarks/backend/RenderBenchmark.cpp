// One frame of 500 sprites drawn by the software renderer of the headless
// back end: once through the engine (scene graph, render queue, back end)
// and once as the same quads handed straight to SDL_RenderGeometry. The
// ratio of the two is the engine's cost on top of the drawing itself.
#include "engine/Engine.h"
#include "engine/actions/Texture2D.h"
#include "engine/backend/headless/HeadlessSurface.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

constexpr int kSprites = 500;
constexpr int kSide = 32;

// Scatters the sprites by a fixed rule, so the engine and the raw version draw at the same places.
// Sprite 21 gets x = 20 + 777 % 760 = 37 and y = 20 + 1113 % 440 = 253. Centres stay within
// 20..779 and 20..459, so with a half side of 16 no quad leaves the 800 by 480 surface.
Vec2 spritePosition(int i) {
    return Vec2(20.0f + static_cast<float>((i * 37) % 760), 20.0f + static_cast<float>((i * 53) % 440));
}

std::vector<uint8_t> picture() {
    std::vector<uint8_t> px(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        // The cast keeps the low eight bits, so the colour ramps start again: pixel 40 gives 280,
        // stored as 24.
        px[i * 4] = static_cast<uint8_t>(i * 7);
        px[i * 4 + 1] = static_cast<uint8_t>(i * 3);
        px[i * 4 + 2] = 200;
        px[i * 4 + 3] = 255;
    }
    return px;
}

// Owns the surface and the scene drawn on it. The destructor's body runs before the members are
// destroyed, so the director is reset while the renderer it points to still exists.
struct EngineScene {
    std::unique_ptr<HeadlessSurface> surface = HeadlessSurface::create(800, 480);
    EngineScene() {
        Director::resetForTests();
        Director* director = Director::getInstance();
        director->setRenderer(&surface->getRenderer());
        director->setFrameSize(800, 480);
        auto px = picture();
        Texture2D* texture = Texture2D::createWithHandle(
            &surface->getRenderer(), surface->getRenderer().createTexture(kSide, kSide, px.data()));
        Scene* scene = Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::createWithTexture(texture);
            s->setPosition(spritePosition(i));
            scene->addChild(s);
        }
        director->runWithScene(scene);
        // One full step before any timing keeps the work of the first frame out of the figures.
        director->mainLoopStep();
    }
    ~EngineScene() { Director::resetForTests(); }
};

void BM_EngineDraw500Sprites(benchmark::State& state) {
    EngineScene scene;
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->drawScene();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineDraw500Sprites)->Unit(benchmark::kMicrosecond);

// Only the engine's share of the above: the same traversal and batching
// into the engine's null back end, which draws nothing.
void BM_EngineDraw500SpritesNullBackEnd(benchmark::State& state) {
    EngineScene scene;
    Director* director = Director::getInstance();
    // This has to follow the scene's construction, which installs the headless renderer.
    director->setRenderer(nullptr);
    for (auto _ : state) {
        director->drawScene();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineDraw500SpritesNullBackEnd)->Unit(benchmark::kMicrosecond);

// The same, with the frame's update and actions: what a running game pays.
void BM_EngineFrame500SpritesWithActions(benchmark::State& state) {
    EngineScene scene;
    Director* director = Director::getInstance();
    for (Node* child : director->getRunningScene()->getChildren()) {
        // Each sprite gets an action of its own, and a repeat without end keeps the load the same
        // however many iterations are run.
        child->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    }
    for (auto _ : state) {
        director->mainLoopStep();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineFrame500SpritesWithActions)->Unit(benchmark::kMicrosecond);

void BM_RawRenderGeometry500Quads(benchmark::State& state) {
    auto surface = HeadlessSurface::create(800, 480);
    SDL_Renderer* sdl = surface->getRenderer().getSdlRenderer();
    auto px = picture();
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    // The pitch is the length of a row in bytes: 32 pixels of 4 bytes, 128.
    SDL_UpdateTexture(texture, nullptr, px.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    // The geometry is built once, outside the loop, so only clearing, drawing and presenting are
    // timed.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < kSprites; ++i) {
        Vec2 p = spritePosition(i);
        float x0 = p.x - kSide / 2.0f, x1 = p.x + kSide / 2.0f;
        // Sprite positions count y upwards and SDL counts it downwards, so y is flipped. Sprite 0,
        // centred at (20, 20), covers 4..36 across and 444..476 down, y0 being the upper edge.
        float y0 = 480 - (p.y + kSide / 2.0f), y1 = 480 - (p.y - kSide / 2.0f);
        // Taken before the four corners are added, so it is the index of this quad's first corner.
        int base = static_cast<int>(vertices.size());
        SDL_Color white{255, 255, 255, 255};
        vertices.push_back({{x0, y1}, white, {0, 1}});
        vertices.push_back({{x1, y1}, white, {1, 1}});
        vertices.push_back({{x0, y0}, white, {0, 0}});
        vertices.push_back({{x1, y0}, white, {1, 0}});
        // Two triangles share the diagonal between corners 1 and 2. For the second sprite base is
        // 4, giving 4, 5, 6 and 6, 5, 7; the whole batch has 2000 vertices and 3000 indices.
        for (int k : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(base + k);
        }
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // SDL may queue the geometry and draw it only on a flush; presenting forces that within
        // the timed iteration.
        SDL_RenderPresent(sdl);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    // The texture belongs to the surface's renderer, so it goes first; the surface lasts until the
    // end of the scope.
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_RawRenderGeometry500Quads)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
