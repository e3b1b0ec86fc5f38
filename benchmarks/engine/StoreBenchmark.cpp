// Reading a damaged store before the first frame: a file of N malformed lines
// around the game's own keys, salvaged, logged and copied aside as a launch
// would. The time must grow with N, not with N squared.

#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void BM_SalvageMalformedLines(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    std::string pattern = (fs::temp_directory_path() / "velorine-bench-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    std::string text = "velorine-store 1\nlimitLevel=int:4\n";
    for (int i = 0; i < lines; ++i) {
        text += "junk" + std::to_string(i % 1000) + "\n";
    }
    text += "haveSound=bool:false\nend\n";
    engine::setLogSink([](const std::string&) {});
    engine::UserDefault::setKnownKeys({{"limitLevel", engine::UserDefault::Type::INT},
                                       {"haveSound", engine::UserDefault::Type::BOOL},
                                       {"time", engine::UserDefault::Type::INT}});
    engine::UserDefault::setDataDirectory(dir.string());
    auto* store = engine::UserDefault::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(dir / "UserDefault.txt", std::ios::binary | std::ios::trunc) << text;
        store->reload();
        state.ResumeTiming();
        benchmark::DoNotOptimize(store->getIntegerForKey("limitLevel", 1));
    }
    engine::setLogSink(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
    state.SetComplexityN(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SalvageMalformedLines)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
