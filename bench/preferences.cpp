// Cost of one durable preference write: the player record (about 2 KB of JSON) stored with
// SetString, committed and synced before the call returns. "allocs/save" counts the game's heap
// allocations per write (goal: none), "sqlite_mallocs/save" SQLite's own, which it makes for its
// statement and journal work.
#include "platform/services/sqlite_preferences.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <string>

#include "counting_new.h"

using namespace ps;

namespace {

// SQLite's allocator, wrapped to count its allocations; set before SQLite is first used.
std::atomic<long long> gSqliteMallocs{0};
sqlite3_mem_methods gSqliteMemory{};

struct CountSqliteMallocs {
    CountSqliteMallocs() {
        sqlite3_config(SQLITE_CONFIG_GETMALLOC, &gSqliteMemory);
        sqlite3_mem_methods counting = gSqliteMemory;
        counting.xMalloc = [](int n) {
            gSqliteMallocs.fetch_add(1, std::memory_order_relaxed);
            return gSqliteMemory.xMalloc(n);
        };
        counting.xRealloc = [](void* p, int n) {
            gSqliteMallocs.fetch_add(1, std::memory_order_relaxed);
            return gSqliteMemory.xRealloc(p, n);
        };
        sqlite3_config(SQLITE_CONFIG_MALLOC, &counting);
    }
} countSqliteMallocs;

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
    store.SetString("PlayerData", texts[1]);  // the record exists, as in play
    int turn = 0;
    const long long allocations = gAllocations.load();
    const long long sqliteMallocs = gSqliteMallocs.load();
    for (auto _ : state) {
        store.SetString("PlayerData", texts[turn]);
        turn ^= 1;
    }
    const auto perSave = [&](long long n) {
        return static_cast<double>(n) / static_cast<double>(state.iterations());
    };
    state.counters["allocs/save"] = perSave(gAllocations.load() - allocations);
    state.counters["sqlite_mallocs/save"] = perSave(gSqliteMallocs.load() - sqliteMallocs);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(texts[0].size()));
}

}  // namespace

// Wall time: the write waits on the disk, not the CPU.
BENCHMARK(BM_DurablePreferenceWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
