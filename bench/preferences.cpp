// Cost of one durable preference write: the player record (about 2 KB of JSON) stored with
// SetString, committed and synced before the call returns.
#include "platform/services/sqlite_preferences.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace ps;

namespace {

std::string PlayerRecordJson(int gold) {
    std::string text = "{\"Gold\":" + std::to_string(gold) + ",\"Diamond\":5,\"ItemsOwned\":[";
    for (int i = 0; text.size() < 1900; ++i)
        text += (i ? ",\"" : "\"") + std::string("Item") + std::to_string(i) + "\"";
    text += "],\"level\":12,\"canVibrate\":true}";
    text.resize(2048, ' ');
    return text;
}

void BM_DurablePreferenceWrite(benchmark::State& state) {
    ps::test::TempDir dir;
    ps::SqlitePreferences store(dir.Path());
    if (!store.IsPersistent()) {
        state.SkipWithError("the store could not open its file");
        return;
    }
    const std::string texts[2] = {PlayerRecordJson(100), PlayerRecordJson(200)};
    int turn = 0;
    for (auto _ : state) {
        store.SetString("PlayerData", texts[turn]);
        turn ^= 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(texts[0].size()));
}

}  // namespace

// Wall time: the write waits on the disk, not the CPU.
BENCHMARK(BM_DurablePreferenceWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
