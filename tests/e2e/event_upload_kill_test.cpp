// The upload queue through kills: the game, uploading as it plays, killed with SIGKILL again and
// again, then played to a normal exit. Every event its log holds reaches the collector, and only a
// batch that was on its way when a kill came may arrive a second time.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// Takes every batch and counts how often each event id arrived.
class CountingCollector {
  public:
    CountingCollector() {
        server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            size_t start = 0;
            for (size_t end; (end = req.body.find('\n', start)) != std::string::npos; start = end + 1) {
                const auto event = nlohmann::json::parse(req.body.substr(start, end - start), nullptr, false);
                if (event.is_object() && event.contains("event_id"))
                    ++received[event["event_id"].get<std::string>()];
            }
            res.set_content("{}", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // The server only takes a stop once it runs: a test over before it started listening would
        // otherwise leave it listening for ever.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (port > 0 && !server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CountingCollector() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }

    std::mutex mutex;
    std::map<std::string, int> received;

  private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Starts the game and kills it with SIGKILL `seconds` after it has logged something new to `events`
// (a sanitized build on a small machine takes its time to start; the kill must still come mid-play).
void KillAfter(const std::vector<std::string>& arguments, const std::filesystem::path& events,
               double seconds) {
    const auto size = [&events] {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(events, ec);
        return ec ? std::uintmax_t{0} : bytes;
    };
    const std::uintmax_t before = size();
    std::vector<std::string> all{POWERSPIRE_EXE};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto started = std::chrono::steady_clock::now();
    while (size() == before && std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

TEST(EventUploadKills, NoEventIsLostAndOnlyABatchInFlightArrivesTwice) {
    ps::test::TempDir dir;
    CountingCollector collector;
    ps::test::ScopedEnv noAds{"POWERSPIRE_ADS_FILL", "0"};
    ps::test::ScopedEnv url{"POWERSPIRE_ANALYTICS_COLLECTOR_URL", collector.Url()};
    ps::test::ScopedEnv often{"POWERSPIRE_ANALYTICS_UPLOAD_BATCH_SECONDS", "0.05"};
    const std::string data = (dir / "data").string();
    std::mt19937 random(20260104);
    constexpr int kKills = 8;
    for (int i = 0; i < kKills; ++i)
        KillAfter({"--headless", "--autoplay", "30", "--consent", "granted", "--data-dir", data},
                  dir / "data" / "events.jsonl", std::uniform_real_distribution<double>(0.15, 0.7)(random));
    const auto last =
        ps::test::RunProgram({"--headless", "--autoplay", "1", "--consent", "granted", "--data-dir", data});
    ASSERT_EQ(last.exitCode, 0) << last.out;

    std::set<std::string> logged;
    for (const char* file : {"events.jsonl.1", "events.jsonl"}) {
        std::ifstream in(dir / "data" / file);
        for (std::string line; std::getline(in, line);) {
            const auto event =
                nlohmann::json::parse(line, nullptr, false);  // a line a kill cut short is no event
            if (event.is_object() && event.contains("event_id"))
                logged.insert(event["event_id"].get<std::string>());
        }
    }
    ASSERT_GT(logged.size(), 50u);
    std::lock_guard lock(collector.mutex);
    int again = 0;
    for (const std::string& id : logged) {
        const auto it = collector.received.find(id);
        EXPECT_TRUE(it != collector.received.end()) << "event " << id << " never arrived";
        if (it != collector.received.end()) again += it->second - 1;
    }
    RecordProperty("events", static_cast<int>(logged.size()));
    RecordProperty("arrived_twice", again);
    EXPECT_LE(again, kKills * 100) << "more arrived twice than the batches in flight at the kills";
    EXPECT_EQ(collector.received.size(), logged.size()) << "nothing arrives that the log does not hold";
}

}  // namespace
