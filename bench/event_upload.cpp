// What the upload queue costs the frame: frames of the engine run while events are written (one
// every fourth frame, far more than play writes) and the uploader sends them in batches to a
// collector on loopback (powerspire-services' server in this program; the batch time is cut to 50 ms
// so a batch goes every few frames). "allocs/frame" counts the heap allocations made on the frame
// thread (the event write included; goal: none), "batches" the batches the collector took during the
// run, "max_frame_ms" the longest frame, "over_budget" the frames longer than a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "event_store.h"
#include "platform/core/headless_runner.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/event_uploader.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"
#include "services_server.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include "counting_new.h"

namespace {

void BM_FramesWhileUploading(benchmark::State& state) {
    ps::test::TempDir dir;
    std::string error;
    ps::services::CollectorOptions collector;
    collector.store = ps::services::OpenEventStore((dir / "collected.db").string(), error);
    ps::services::ServicesServer server({}, "", {}, {}, collector);
    const int port = server.Bind(0);
    std::thread serving([&] { server.Listen(); });

    ps::test::ScopedEnv url{"POWERSPIRE_ANALYTICS_COLLECTOR_URL",
                            "http://127.0.0.1:" + std::to_string(port) + "/events"};
    ps::test::ScopedEnv batch{"POWERSPIRE_ANALYTICS_UPLOAD_BATCH_SECONDS", "0.05"};
    ps::HeadlessRunner runner(7);
    ps::Settings settings;
    ps::EventLog events(dir / ps::EventLog::kFileName);
    ps::WebRequests web(runner.engine().mainThread());
    ps::EventUploader uploader(runner.engine(), settings, events, web, dir / "events.cursor");

    int64_t n = 0;
    const auto frame = [&] {
        if (n % 4 == 0)
            events.Write("firebase", "fb_mission_end",
                         {ps::EventParam::String("fb_mission_mode", "Main"), ps::EventParam::Long("n", n)});
        ++n;
        runner.Step(1);
    };
    // Warm up: buffers grow to their size, the first batches go out.
    for (int i = 0; i < 400; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const int64_t batchesBefore = uploader.GetCounts().batches;
    long long frameAllocations = 0;
    double longest = 0;
    int64_t overBudget = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long long before = tThreadAllocations;
        frame();
        frameAllocations += tThreadAllocations - before;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, ms);
        overBudget += ms > 1000.0 / 60.0;
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // a frame's idle time, shortened
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(frameAllocations) / static_cast<double>(state.iterations());
    state.counters["batches"] = static_cast<double>(uploader.GetCounts().batches - batchesBefore);
    state.counters["max_frame_ms"] = longest;
    state.counters["over_budget"] = static_cast<double>(overBudget);
    server.Stop();
    serving.join();
}

}  // namespace

BENCHMARK(BM_FramesWhileUploading)->Iterations(20000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
