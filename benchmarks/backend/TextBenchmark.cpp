// Turning a label's text into its picture, as the SDL back end does when a
// text changes: one font, one fallback face, and mixed texts drawn run by run.
// Fonts are opened before timing, as they are after the first labels.
#include "engine/backend/sdl/SdlFonts.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

using namespace engine;

TextRequest request(const char* text, const char* family, float size, Size box = {}) {
    TextRequest r;
    r.text = text;
    r.font = family;
    r.systemFont = true;
    r.size = size;
    r.box = box;
    return r;
}

void renderText(benchmark::State& state, const TextRequest& r) {
    SdlFonts fonts;
    SDL_FreeSurface(fonts.render(r));
    for (auto _ : state) {
        SDL_Surface* s = fonts.render(r);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}

void BM_TextOneFont(benchmark::State& state) {
    renderText(state, request("The Stepmother's Jewels", "DejaVu Sans", 17));
}
BENCHMARK(BM_TextOneFont)->Unit(benchmark::kMicrosecond);

// The whole text in the CJK face: its own font lacks every character.
void BM_TextOneFallbackFont(benchmark::State& state) {
    renderText(state, request("继母的珠宝 Level 2", "DejaVu Sans", 22));
}
BENCHMARK(BM_TextOneFallbackFont)->Unit(benchmark::kMicrosecond);

// No one font has it all: three runs, and a character no font has.
void BM_TextMixed(benchmark::State& state) {
    renderText(state, request("Jewels \u2603 继母的珠宝 \uE000", "DejaVu Sans", 17));
}
BENCHMARK(BM_TextMixed)->Unit(benchmark::kMicrosecond);

void BM_TextMixedWrapped(benchmark::State& state) {
    renderText(state,
               request("Velorine \u2603 walks to the castle 维洛琳的冒险 and back again 后才能再看攻略",
                       "DejaVu Sans", 20, {200, 0}));
}
BENCHMARK(BM_TextMixedWrapped)->Unit(benchmark::kMicrosecond);

} // namespace
