// Frame pacing of the window loop under uneven frame costs: the time between frame starts that a
// player sees (median, p99, share over 1.2 frame periods) at a 60 fps target.
//   Simulated: a virtual clock, so the figures show the limiter's policy alone; the "reset" rows
//   replay the policy it replaced (a fresh schedule plus a whole period after an overrun).
//   RealClock: real sleeps and a busy loop standing in for the frame's work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/render/frame_limiter.h"
#include "platform/render/frame_stats.h"

namespace {

using namespace ps;

constexpr int kRate = 60;
constexpr double kPeriod = 1.0 / kRate;
constexpr int kFrames = 600;

enum Load { Steady = 0, Uneven = 1, Spiky = 2 };

/// Work of frame `i` in seconds: steady 10 ms; uneven 6 to 18 ms; spiky 8 ms with every 10th at 24 ms.
struct FrameCost {
    uint32_t seed = 2463534242u;
    double operator()(Load load, int i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        const double unit = static_cast<double>(seed % 10000) / 10000.0;
        switch (load) {
            case Steady:
                return 0.010;
            case Uneven:
                return 0.006 + 0.012 * unit;
            case Spiky:
                return i % 10 == 9 ? 0.024 : 0.008;
        }
        return 0.010;
    }
};

/// The policy before: a frame more than a period late starts a fresh schedule, then sleeps a whole period.
struct ResetOnOverrun {
    double next = -1;
    double SleepSeconds(double now, int) {
        if (next < 0 || now - next > kPeriod) next = now;
        next += kPeriod;
        return next > now ? next - now : 0.0;
    }
};

void Report(benchmark::State& state, const FrameStats& stats) {
    state.counters["median_ms"] = stats.Median() * 1e3;
    state.counters["p99_ms"] = stats.Percentile(0.99) * 1e3;
    state.counters["over_budget_pct"] =
        100.0 * static_cast<double>(stats.overBudget()) / static_cast<double>(stats.count());
}

template <class Limiter>
void Simulate(benchmark::State& state) {
    const auto load = static_cast<Load>(state.range(0));
    FrameStats stats(1.2 * kPeriod);
    for (auto _ : state) {
        Limiter limiter;
        FrameCost cost;
        FrameStats run(1.2 * kPeriod);
        double now = 0, start = 0;
        for (int i = 0; i < kFrames; ++i) {
            now += cost(load, i);
            // A sleep wakes up to 0.2 ms late.
            const double sleep = limiter.SleepSeconds(now, kRate);
            now += sleep > 0 ? sleep + 0.0002 * (i % 5) / 4 : 0;
            if (i > 0) run.Add(now - start);
            start = now;
        }
        benchmark::DoNotOptimize(run.count());
        stats = run;
    }
    Report(state, stats);
}

void BM_PacingSimulated(benchmark::State& state) {
    Simulate<FrameLimiter>(state);
}
void BM_PacingSimulatedReset(benchmark::State& state) {
    Simulate<ResetOnOverrun>(state);
}
BENCHMARK(BM_PacingSimulated)->ArgName("load")->Arg(Steady)->Arg(Uneven)->Arg(Spiky);
BENCHMARK(BM_PacingSimulatedReset)->ArgName("load")->Arg(Steady)->Arg(Uneven)->Arg(Spiky);

/// Real sleeping: 120 frames (2 s) of busy work at the same costs, as the window loop runs them.
void BM_PacingRealClock(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto load = static_cast<Load>(state.range(0));
    auto seconds = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
    FrameStats stats(1.2 * kPeriod);
    for (auto _ : state) {
        FrameLimiter limiter;
        FrameCost cost;
        FrameStats run(1.2 * kPeriod);
        double start = seconds();
        for (int i = 0; i < 120; ++i) {
            const double until = start + cost(load, i);
            while (seconds() < until) {
            }  // the frame's work
            std::this_thread::sleep_for(
                std::chrono::duration<double>(limiter.SleepSeconds(seconds(), kRate)));
            const double now = seconds();
            if (i > 0) run.Add(now - start);
            start = now;
        }
        stats = run;
    }
    Report(state, stats);
}
BENCHMARK(BM_PacingRealClock)
    ->ArgName("load")
    ->Arg(Steady)
    ->Arg(Uneven)
    ->Arg(Spiky)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
