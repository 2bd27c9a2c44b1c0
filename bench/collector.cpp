// The event collector's throughput: batches of event lines posted over loopback to powerspire-services'
// server (run in this program), gzip-compressed as the game sends them, each stored once by its
// event_id, into SQLite and into a real PostgreSQL server (made in a temporary directory, with its
// syncs on as a real one runs). The argument is the batch size; "events/s" is what the store took
// (the items per second). Clients post from 1 or 4 threads, each on a kept-alive connection.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "event_store.h"
#include "platform/services/gzip.h"
#include "services_server.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"

namespace {

std::atomic<long long> gNextId{0};

// A batch as the game's log would hold it: fresh event ids, today's time, a mission end's params.
std::string Batch(int events) {
    std::string text;
    for (int i = 0; i < events; ++i) {
        const long long id = gNextId.fetch_add(1);
        text +=
            R"({"time":"2026-03-01T10:00:00.)" + std::to_string(100 + id % 900) +
            R"(Z","service":"firebase","name":"fb_mission_end","params":{"fb_mission_mode":{"type":"string",)"
            R"("value":"Main"},"fb_mission_result":{"type":"string","value":"WIN"},"fb_mission_id":{"type":)"
            R"("string","value":")" +
            std::to_string(id % 150) +
            R"("},"fb_mission_duration":{"type":"string","value":"42"}},)"
            R"("event_id":"bench-)" +
            std::to_string(id) + R"(","install_id":"install-)" + std::to_string(id % 1000) +
            R"(","session_id":"s-1","app_version":"0.1.0"})" + "\n";
    }
    return text;
}

// One server for every thread of a run.
struct Collector {
    explicit Collector(const std::string& where) {
        std::string error;
        ps::services::CollectorOptions options;
        options.store = ps::services::OpenEventStore(where, error);
        if (!options.store) throw std::runtime_error(error);
        server = std::make_unique<ps::services::ServicesServer>(ps::services::ServiceFiles{}, "",
                                                                ps::services::ServerSwitches{},
                                                                ps::services::ConnectionLimits{}, options);
        port = server->Bind(0);
        thread = std::thread([this] { server->Listen(); });
    }
    ~Collector() {
        server->Stop();
        thread.join();
    }
    std::unique_ptr<ps::services::ServicesServer> server;
    int port = 0;
    std::thread thread;
};

std::mutex gMutex;
std::unique_ptr<ps::test::TempDir> gDir;
std::unique_ptr<ps::test::PostgresServer> gPostgres;
std::unique_ptr<Collector> gCollector;
int gUsers = 0;

void BM_Collector(benchmark::State& state, bool postgres) {
    {
        std::lock_guard lock(gMutex);
        if (gUsers++ == 0) {
            gDir = std::make_unique<ps::test::TempDir>();
            std::string where = (*gDir / "events.db").string();
            if (postgres) {
                gPostgres = std::make_unique<ps::test::PostgresServer>(/*fast=*/false);
                where = gPostgres->Uri();
            }
            gCollector = std::make_unique<Collector>(where);
        }
    }
    const int events = static_cast<int>(state.range(0));
    httplib::Client client("127.0.0.1", gCollector->port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // headers and body go in two writes: no waiting on the first's ack
    std::string body;
    long long failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ps::GzipCompress(Batch(events), body);
        state.ResumeTiming();
        const auto answer =
            client.Post("/events", {{"Content-Encoding", "gzip"}}, body, "application/x-ndjson");
        if (!answer || answer->status != 200) ++failures;
    }
    state.SetItemsProcessed(state.iterations() * events);
    state.counters["failed"] = static_cast<double>(failures);
    std::lock_guard lock(gMutex);
    if (--gUsers == 0) {
        gCollector.reset();
        gPostgres.reset();
        gDir.reset();
    }
}

// Batch sizes, and one or four clients posting at once.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(100)->Arg(1000)->Threads(1)->Threads(4)->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Collector, IntoSqlite, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Collector, IntoPostgres, true)->Apply(Sizes);

BENCHMARK_MAIN();
