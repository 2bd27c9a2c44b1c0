// Clients that send slowly, say nothing or crowd the server cannot keep others from being answered.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "local_server.h"
#include "support/temp_dir.h"

namespace {

using ps::services::ConnectionLimits;
using ps::test::LocalServer;
using ps::test::RawClient;

class SlowClients : public ::testing::Test {
  protected:
    ps::services::ServiceFiles Files() {
        std::ofstream(dir / "config.json") << R"({"banner_interval": 12})";
        ps::services::ServiceFiles files;
        files.config = dir / "config.json";
        return files;
    }

    // Answers to `count` ordinary requests made one after another, each given `seconds` at most.
    static int Probes(int port, int count, double seconds) {
        int answered = 0;
        for (int i = 0; i < count; ++i) {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(std::chrono::duration<double>(seconds));
            client.set_read_timeout(std::chrono::duration<double>(seconds));
            const auto answer = client.Get("/remote-config");
            answered +=
                answer && answer->status == 200 && answer->body.find("banner_interval") != std::string::npos;
        }
        return answered;
    }

    ps::test::TempDir dir;
};

// A request trickled a byte at a time, never finished within the read time-out.
void Trickle(RawClient& client, std::atomic<bool>& done, double every) {
    const std::string request = "GET /remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    for (size_t i = 0; !done; ++i) {
        if (!client.Send(std::string(1, i < request.size() ? request[i] : 'a'))) return;
        for (double waited = 0; waited < every && !done; waited += 0.05)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST_F(SlowClients, SixteenSlowSendersLeaveEveryProbeAnswered) {
    LocalServer server(Files());
    std::atomic<bool> done{false};
    std::vector<std::unique_ptr<RawClient>> slow;
    std::vector<std::thread> senders;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.port));
        senders.emplace_back(Trickle, std::ref(*slow.back()), std::ref(done), 4.0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Probes(server.port, 5, 5), 5);
    done = true;
    for (std::thread& t : senders) t.join();
}

// More slow senders than workers: the read time-out frees the workers, and the probes waiting in
// the queue are answered once it has; the slow connections are closed.
TEST_F(SlowClients, SlowSendersAreCutOffAtTheReadTimeOut) {
    LocalServer server(Files(), ConnectionLimits{.workers = 2, .readSeconds = 1, .idleSeconds = 5});
    std::atomic<bool> done{false};
    std::vector<std::unique_ptr<RawClient>> slow;
    std::vector<std::thread> senders;
    for (int i = 0; i < 6; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.port));
        senders.emplace_back(Trickle, std::ref(*slow.back()), std::ref(done), 0.2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Probes(server.port, 5, 10), 5);
    for (auto& client : slow) EXPECT_TRUE(client->Closed(2)) << "a slow sender is still connected";
    done = true;
    for (std::thread& t : senders) t.join();
}

TEST_F(SlowClients, SilentConnectionsAreClosedAtTheIdleTimeOut) {
    LocalServer server(Files(), ConnectionLimits{.workers = 2, .readSeconds = 30, .idleSeconds = 0.5});
    std::vector<std::unique_ptr<RawClient>> silent;
    silent.reserve(4);
    for (int i = 0; i < 4; ++i) silent.push_back(std::make_unique<RawClient>(server.port));
    EXPECT_EQ(Probes(server.port, 3, 5), 3);
    for (auto& client : silent) EXPECT_TRUE(client->Closed(2));
}

// Past the workers and the queue a connection is refused at once, with 503, not kept waiting.
TEST_F(SlowClients, AFullQueueRefusesWithServiceUnavailable) {
    LocalServer server(Files(),
                       ConnectionLimits{.workers = 1, .queued = 1, .readSeconds = 5, .idleSeconds = 5});
    RawClient busy(server.port);
    ASSERT_TRUE(busy.Send("GET /remote-config HTTP/1.1\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawClient waiting(server.port);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawClient refused(server.port);
    const auto start = std::chrono::steady_clock::now();
    const std::string answer = refused.ReceiveAll(2);
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
