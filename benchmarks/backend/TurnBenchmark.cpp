// Level three's windmill, the one picture the game turns, drawn by the
// software renderer at its own size: upright it is a rectangle copy, turned
// it goes through SDL's triangle rasteriser. Arguments: art scale (1: the
// 800x480 frame, 2: the 1600x960 picture a 1920x1080 window is drawn
// through) and whether it turns.
#include "engine/backend/headless/HeadlessSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

using namespace engine;

void BM_WindmillFrame(benchmark::State& state) {
    const int art = static_cast<int>(state.range(0));
    const bool turning = state.range(1) != 0;
    auto surface = HeadlessSurface::create(800 * art, 480 * art);
    Renderer& renderer = surface->getRenderer();
    const std::string file = art == 1 ? "/level3/windmill3.png" : "/level3/windmill3@2x.png";
    TextureHandle* windmill = renderer.loadTexture(VELORINE_ASSET_DIR + file);
    if (!windmill) {
        state.SkipWithError("no windmill picture");
        return;
    }
    const float half = static_cast<float>(windmill->width) / 2;
    const float cx = 400.0f * static_cast<float>(art), cy = 240.0f * static_cast<float>(art);
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    // The sails turn once in eight seconds: 0.75 degrees a frame.
    float degrees = 0;
    for (auto _ : state) {
        const float r = degrees * 3.14159265f / 180.0f;
        const float c = std::cos(r) * half, s = std::sin(r) * half;
        // Corners bottom-left, bottom-right, top-left, top-right, y down.
        const Vertex v[4] = {{cx - c - s, cy + c - s, 255, 255, 255, 255, 0, 1},
                             {cx + c - s, cy + c + s, 255, 255, 255, 255, 1, 1},
                             {cx - c + s, cy - c - s, 255, 255, 255, 255, 0, 0},
                             {cx + c + s, cy - c + s, 255, 255, 255, 255, 1, 0}};
        renderer.beginFrame();
        renderer.drawTriangles(windmill, v, 4, indices, 6);
        renderer.endFrame();
        if (turning) {
            degrees = std::fmod(degrees + 0.75f, 360.0f);
        }
    }
    renderer.destroyTexture(windmill);
}
BENCHMARK(BM_WindmillFrame)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
