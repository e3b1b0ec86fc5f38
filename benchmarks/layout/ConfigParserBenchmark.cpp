/*
 * Measures the layout parser in two ways: reading a large file, set against inih on the same file,
 * and looking up integers through aliased keys. The parse benchmarks share one generated file,
 * which layoutFile writes on its first call while also pointing the asset root at its directory.
 * They must therefore call it before constructing a parser from the bare file name. The lookup
 * benchmark needs no file and fills its table line by line.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <ini.h>

#include "engine/services/FileUtils.h"
#include "layout/ConfigParser.h"

namespace {

constexpr int kLines = 20000;
constexpr int kLookups = 100000;
constexpr int kAliases = 1000;
const char* const kFile = "bench-layout.ini";

// Plain "key = value" lines with no sections, so both parsers read the same entries.
std::filesystem::path layoutFile() {
    // A static initializer runs once per process, so later calls only return the path and the file
    // is not written again.
    static const std::filesystem::path path = [] {
        const auto dir = std::filesystem::temp_directory_path() / "velorine-layout-bench";
        std::filesystem::create_directories(dir);
        const auto file = dir / kFile;
        std::ofstream out(file, std::ios::binary);
        char line[160];
        for (int i = 0; i < kLines; ++i) {
            switch (i % 4) {
            case 0:
                std::snprintf(line, sizeof line, "level%d.item%d.x = %d\n", i % 8 + 1, i, i % 800);
                break;
            case 1:
                std::snprintf(line, sizeof line, "level%d.item%d.scale = %d.%d\n", i % 8 + 1, i, i % 3,
                              i % 10);
                break;
            case 2:
                std::snprintf(line, sizeof line, "level%d.item%d = level%d/item%d.png\n", i % 8 + 1, i,
                              i % 8 + 1, i);
                break;
            default:
                std::snprintf(line, sizeof line, "level%d.text%d = A small storybook line %d\n", i % 8 + 1, i,
                              i);
                break;
            }
            out << line;
        }
        // The layout parser is given only the file's name and finds it through this root, while
        // inih gets the full path.
        engine::FileUtils::getInstance()->setAssetRoot(dir.string());
        // Returning destroys the stream, which flushes and closes it, so the file is complete
        // before a parser opens it.
        return file;
    }();
    return path;
}

using Table = std::map<std::string, std::string>;

// Handler that inih calls for each entry. The section is ignored because the file has none, and a
// repeated name would overwrite the earlier value.
int storeEntry(void* user, const char*, const char* name, const char* value) {
    (*static_cast<Table*>(user))[name] = value;
    // Nonzero means success to inih; zero would be reported as an error on that line.
    return 1;
}

void BM_ConfigParser20kLines(benchmark::State& state) {
    layoutFile();
    for (auto _ : state) {
        // The table is made and destroyed inside the iteration, so its teardown is timed as well.
        mine::ConfigParser table(kFile);
        benchmark::DoNotOptimize(table.getSize());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ConfigParser20kLines)->Unit(benchmark::kMillisecond);

// The reference: inih filling an equivalent ordered table.
void BM_Inih20kLines(benchmark::State& state) {
    const std::string path = layoutFile().string();
    for (auto _ : state) {
        Table table;
        ini_parse(path.c_str(), storeEntry, &table);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Inih20kLines)->Unit(benchmark::kMillisecond);

// Both parsers in turn within one iteration; "ratio" is ours over inih's (below 1 is faster).
void BM_ParseRatio(benchmark::State& state) {
    const std::string path = layoutFile().string();
    double oursSeconds = 0.0;
    double inihSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        mine::ConfigParser ours(kFile);
        const auto t1 = std::chrono::steady_clock::now();
        Table reference;
        ini_parse(path.c_str(), storeEntry, &reference);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ours.getSize());
        // Both tables live until the end of the iteration, after t2, so unlike in the two
        // benchmarks above their teardown is not part of the measured seconds.
        benchmark::DoNotOptimize(reference.size());
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        inihSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / n * 1e3;
    state.counters["inih_ms"] = inihSeconds / n * 1e3;
    // A ratio of the summed times, not a mean of ratios, so one odd iteration weighs no more than
    // its length: 8 ms against 10 ms gives 0.8.
    state.counters["ratio"] = oursSeconds / inihSeconds;
}
BENCHMARK(BM_ParseRatio)->Unit(benchmark::kMillisecond);

// 100,000 integer lookups of keys that alias another key ("x = base.x").
void BM_AliasedIntLookups100k(benchmark::State& state) {
    mine::ConfigParser table;
    std::vector<std::string> keys;
    keys.reserve(kAliases);
    for (int i = 0; i < kAliases; ++i) {
        const std::string key = "item" + std::to_string(i) + ".x";
        // The alias is added before the line it names: for i = 7, first "item7.x = base7.x", then
        // "base7.x = 7".
        table.add_line(key + " = base" + std::to_string(i) + ".x");
        table.add_line("base" + std::to_string(i) + ".x = " + std::to_string(i));
        // Keys are kept ready so that building strings is not timed with the lookups.
        keys.push_back(key);
    }
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kLookups; ++i) {
            // Starts from zero each time, so a result left by the previous lookup cannot be added
            // again.
            int value = 0;
            table.parse(keys[static_cast<std::size_t>(i % kAliases)], value);
            // Each key is read 100 times a pass. If every alias resolves to its number, the sum is
            // 100 * 499500 = 49950000.
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_AliasedIntLookups100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
