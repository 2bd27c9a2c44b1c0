// The level generator's costs: solving and rating the largest catalog level, and drawing 100 levels.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "data/catalog_files.h"
#include "model/documents.h"
#include "model/generator_kit.h"
#include "model/level_difficulty.h"
#include "model/level_generator.h"
#include "platform/files/data_dir.h"

using namespace ps;

namespace {

const Level& LargestCatalogLevel() {
    // Both statics are filled on the first call, so the catalog is read and searched once per
    // process. largest points into data.Levels, which is why data must be static and stay
    // unchanged.
    static const Data::Config::GameData data = Data::Config::ReadGameData(
        ReadCatalogText(ps::ResolveAssetsDir() / "catalog", std::string(kLevelCatalogFile)));
    static const Level* largest = [] {
        // Starting from front() requires at least one level in the catalog. The strict comparison
        // keeps the earliest of equally large levels.
        const Level* best = &data.Levels.front();
        size_t bestObjs = 0;
        for (const Level& level : data.Levels) {
            if (level.AllObjs().size() > bestObjs) {
                bestObjs = level.AllObjs().size();
                best = &level;
            }
        }
        return best;
    }();
    return *largest;
}

void BM_RateLargestCatalogLevel(benchmark::State& state) {
    // Fetched before the loop, so reading the catalog is not timed.
    const Level& level = LargestCatalogLevel();
    for (auto _ : state) benchmark::DoNotOptimize(RateLevel(level));
    state.counters["objects"] = static_cast<double>(level.AllObjs().size());
}
BENCHMARK(BM_RateLargestCatalogLevel)->Unit(benchmark::kMillisecond);

const GeneratorKit& Kit() {
    static const GeneratorKit kit =
        ReadGeneratorKit(ReadCatalogText(ps::ResolveAssetsDir() / "templates", "generator.json"));
    return kit;
}

void BM_Generate100Levels(benchmark::State& state) {
    const std::vector<LevelPlan> plans = PlanLevels(46, 145, 6.0f, 8.0f, Kit(), 7);
    for (auto _ : state) {
        int made = 0;
        for (const LevelPlan& plan : plans) made += GenerateLevel(plan, Kit(), {.seed = 7}).has_value();
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(BM_Generate100Levels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
