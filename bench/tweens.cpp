// Frame cost of the tween runner: 10,000 running tweens ticked per frame (on plain values and on
// transforms), looping sequences, and tweens made and finished every frame; each reports heap
// allocations per frame (global operator new is replaced by a counting one; steady state must be 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"

#include "counting_new.h"

namespace {

using namespace ps;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Runs the timed loop over `frame` and reports allocations per frame.
template <class Frame>
void Measure(benchmark::State& state, int tweens, Frame frame) {
    for (int i = 0; i < 3; ++i) frame();  // warm-up: first starts, list growth
    const long long before = gAllocations.load();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = tweens;
}

void BM_Tick10kValueTweens(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i)
        tween::To(&tweens, values[i], 1.0f, 0.5f + 0.0001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([] {});
    Measure(state, kTweens, [&] { tweens.Tick(kFrame, kFrame); });
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Tick10kValueTweens)->Unit(benchmark::kMicrosecond);

void BM_Tick10kTransformTweens(benchmark::State& state) {
    Engine engine;
    TweenManager tweens(engine, TweenManager::Ticking::ByHand);
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = engine.scene().CreateObject("moving").transform();
        tween::LocalMoveTo(t, {1, 2, 3}, 0.75f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    Measure(state, kTweens, [&] { tweens.Tick(kFrame, kFrame); });
}
BENCHMARK(BM_Tick10kTransformTweens)->Unit(benchmark::kMicrosecond);

void BM_Tick1kLoopingSequences(benchmark::State& state) {
    Engine engine;
    TweenManager tweens(engine, TweenManager::Ticking::ByHand);
    int calls = 0;
    for (int i = 0; i < kTweens / 10; ++i) {
        Transform& t = engine.scene().CreateObject("pulse").transform();
        tween::NewSequence(&tweens)
            .Append(tween::ScaleTo(t, 0.95f, 0.25f))
            .Append(tween::ScaleTo(t, 1.0f, 0.25f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    Measure(state, kTweens / 10 * 2, [&] { tweens.Tick(kFrame, kFrame); });
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Tick1kLoopingSequences)->Unit(benchmark::kMicrosecond);

// 100 short tweens begin and 100 end every frame, with completion callbacks: slots are reused.
void BM_MakeAndFinishTweensPerFrame(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(100, 0.0f);
    int completed = 0;
    auto frame = [&] {
        for (float& v : values) tween::To(&tweens, v, 1.0f, 0.0f).OnComplete([&completed] { ++completed; });
        tweens.Tick(kFrame, kFrame);
    };
    Measure(state, static_cast<int>(values.size()), frame);
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_MakeAndFinishTweensPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
