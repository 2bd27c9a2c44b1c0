// Frame cost of the engine core: a frame of many updating objects, pool reuse, and heap
// allocations per frame in steady state (global operator new is replaced by a counting one).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/headless_runner.h"

#include "counting_new.h"

namespace {

using namespace ps;

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += time().deltaTime; }
};

struct Idle : Component {};  // no per-frame hooks: must cost nothing per frame

// A component with a looping routine, so routine resumption is part of the steady state.
struct Pulser : Component {
    int beats = 0;
    void Start() override { StartRoutine(Beat()); }
    Routine Beat() {
        while (true) {
            co_await NextFrame();
            co_await WaitSeconds(0.05f);
            co_await WaitUntil([this] { return beats >= 0; });
            ++beats;
        }
    }
};

void BM_Frame10kObjects(benchmark::State& state) {
    HeadlessRunner runner;
    Scene& scene = runner.scene();
    for (int i = 0; i < 10000; ++i) {
        GameObject& o = scene.CreateObject("o");
        o.AddComponent<Spinner>();
        o.AddComponent<Idle>();
        if (i % 100 == 0) o.AddComponent<Pulser>();
    }
    runner.Step(3);  // Start and first growth of the lists
    const long long before = gAllocations.load();
    for (auto _ : state) runner.engine().RunFrame(1.0f / 60.0f);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame10kObjects)->Unit(benchmark::kMicrosecond);

void BM_PoolSpawnDespawn(benchmark::State& state) {
    HeadlessRunner runner;
    Scene& scene = runner.scene();
    for (int i = 0; i < 200; ++i) scene.CreateObject("scenery").AddComponent<Idle>();
    const Prefab coin{"coin", [](GameObject& o) {
                          o.AddComponent<Spinner>();
                          o.AddComponent<Idle>();
                      }};
    ObjectPool& pool = runner.engine().pool();
    pool.Prewarm(coin, 4);
    // Warm the lists' capacity.
    for (int i = 0; i < 1000; ++i) pool.Despawn(pool.Spawn(coin, {1, 2, 0}, Quaternion::Identity()));
    const long long before = gAllocations.load();
    for (auto _ : state) {
        GameObject& o = pool.Spawn(coin, {1, 2, 0}, Quaternion::Identity());
        benchmark::DoNotOptimize(&o);
        pool.Despawn(o);
    }
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PoolSpawnDespawn);

void BM_WorldPositionOfDeepChild(benchmark::State& state) {
    HeadlessRunner runner;
    Transform* t = nullptr;
    for (int i = 0; i < 8; ++i) {
        GameObject& o = runner.scene().CreateObject("level", t);
        o.transform().SetLocalPosition({1, 0, 0});
        t = &o.transform();
    }
    Transform& root = t->root();
    float x = 0;
    for (auto _ : state) {
        root.SetLocalPosition({x += 0.001f, 0, 0});  // invalidates the chain every time
        benchmark::DoNotOptimize(t->position());
    }
}
BENCHMARK(BM_WorldPositionOfDeepChild);

}  // namespace

BENCHMARK_MAIN();
