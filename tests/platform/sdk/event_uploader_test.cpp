// The upload queue against a collector served in the test: full batches at once and the rest when
// they have waited their time, the cursor moved only by a 2xx answer, failures tried again after
// growing pauses, what is queued sent at exit, nothing sent while the event switch is off.
#include "platform/sdk/event_uploader.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/log/log.h"
#include "platform/sdk/event_log.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"
#include "support/harness.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes batches as the real collector does; can be told to refuse the next few.
class FakeCollector {
  public:
    FakeCollector() {
        server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            attempts.push_back(Clock::now());
            headers.push_back(req.headers);
            if (refuse > 0) {
                --refuse;
                res.status = 503;
                return;
            }
            std::vector<std::string> ids;
            size_t start = 0;
            for (size_t end; (end = req.body.find('\n', start)) != std::string::npos; start = end + 1)
                ids.push_back(nlohmann::json::parse(req.body.substr(start, end - start))["event_id"]);
            batches.push_back(ids);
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
    ~FakeCollector() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }
    size_t Events() {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (const auto& b : batches) n += b.size();
        return n;
    }

    std::mutex mutex;
    std::vector<std::vector<std::string>> batches;
    std::vector<Clock::time_point> attempts;
    std::vector<httplib::Headers> headers;
    int refuse = 0;

  private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

class EventUploaderTest : public ps::test::HarnessTest {
  protected:
    std::unique_ptr<ps::EventUploader> Start(ps::UploadTiming timing = {}) {
        return std::make_unique<ps::EventUploader>(engine(), settings, events, web, dir / "events.cursor",
                                                   timing);
    }
    void Write(int count) {
        for (int i = 0; i < count; ++i)
            events.Write("firebase", "fb_test", {ps::EventParam::Long("n", written++)});
    }
    // Frames (the answers come through the main-thread queue) until `done` or 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < until) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    FakeCollector collector;
    ps::test::TempDir dir;
    ps::test::ScopedEnv url{"POWERSPIRE_ANALYTICS_COLLECTOR_URL", collector.Url()};
    ps::test::ScopedEnv token{"POWERSPIRE_ANALYTICS_COLLECTOR_TOKEN", "tok-123"};
    ps::test::ScopedEnv batchTime{"POWERSPIRE_ANALYTICS_UPLOAD_BATCH_SECONDS", "0.3"};
    ps::Settings settings;
    ps::EventLog events{dir / ps::EventLog::kFileName};
    ps::WebRequests web{engine().mainThread()};
    int written = 0;
};

TEST_F(EventUploaderTest, FullBatchesGoAtOnceAndTheRestOnceItHasWaitedItsTime) {
    ps::log::Capture capture;
    const auto uploader = Start();
    ASSERT_TRUE(uploader->On());
    const auto start = Clock::now();
    Write(250);
    ASSERT_TRUE(RunUntil([&] { return uploader->GetCounts().batches == 3; }));
    std::lock_guard lock(collector.mutex);
    ASSERT_EQ(collector.batches.size(), 3u);
    EXPECT_EQ(collector.batches[0].size(), 100u);
    EXPECT_EQ(collector.batches[1].size(), 100u);
    EXPECT_EQ(collector.batches[2].size(), 50u);
    EXPECT_GE(collector.attempts[2] - start, std::chrono::milliseconds(300)) << "the rest waited for more";
    std::set<std::string> ids;
    for (const auto& batch : collector.batches) ids.insert(batch.begin(), batch.end());
    EXPECT_EQ(ids.size(), 250u);
    const auto& sent = collector.headers[0];
    EXPECT_EQ(sent.find("Content-Encoding")->second, "gzip");
    EXPECT_EQ(sent.find("Authorization")->second, "Bearer tok-123");
    EXPECT_EQ(uploader->GetCounts().sent, 250);
    settings.LogValues();
    for (const ps::log::Line& line : capture.Lines())
        EXPECT_EQ(line.text.find("tok-123"), std::string::npos) << "the token reached the log: " << line.text;
    EXPECT_TRUE(capture.Contains("analytics.collector_token")) << "the settings were listed";
}

TEST_F(EventUploaderTest, AFailedBatchKeepsTheCursorAndIsTriedAgainAfterGrowingPauses) {
    collector.refuse = 3;
    const auto uploader = Start({.maxBatchEvents = 100, .firstRetrySeconds = 0.1, .maxRetrySeconds = 300});
    Write(20);
    ASSERT_TRUE(RunUntil([&] { return collector.Events() == 20; }));
    EXPECT_EQ(uploader->GetCounts().failures, 3);
    std::lock_guard lock(collector.mutex);
    ASSERT_EQ(collector.attempts.size(), 4u);
    for (size_t i = 1; i < 4; ++i)  // at least half of 0.1, 0.2, 0.4 s
        EXPECT_GE(collector.attempts[i] - collector.attempts[i - 1],
                  std::chrono::duration<double>(0.05 * (1 << (i - 1))))
            << "pause " << i;
    EXPECT_EQ(collector.batches.size(), 1u) << "refused batches were not taken";
}

TEST_F(EventUploaderTest, ARestartSendsOnlyWhatTheCollectorHasNotTaken) {
    {
        const auto uploader = Start();
        Write(100);
        ASSERT_TRUE(RunUntil([&] { return collector.Events() == 100; }));
        collector.refuse = 1000;  // the rest is refused
        Write(30);
        ASSERT_TRUE(RunUntil([&] { return uploader->GetCounts().failures > 0; }));
    }
    collector.refuse = 0;
    const auto again = Start();
    Write(5);
    ASSERT_TRUE(RunUntil([&] { return collector.Events() == 135; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Step();
    std::set<std::string> ids;
    std::lock_guard lock(collector.mutex);
    for (const auto& batch : collector.batches) ids.insert(batch.begin(), batch.end());
    EXPECT_EQ(ids.size(), 135u) << "none sent twice";
}

TEST_F(EventUploaderTest, AtExitWhatIsQueuedGoesOutWithinTheGracePeriod) {
    ps::test::ScopedEnv slow{"POWERSPIRE_ANALYTICS_UPLOAD_BATCH_SECONDS", "60"};
    ps::Settings later;
    ps::EventUploader uploader(engine(), later, events, web, dir / "events.cursor");
    Write(7);
    Step(3);
    EXPECT_EQ(collector.Events(), 0u) << "a small batch waits for its minute";
    const ps::ExitGrace::Outcome outcome = engine().exitGrace().Finish(engine(), 2.0);
    EXPECT_EQ(collector.Events(), 7u);
    EXPECT_EQ(outcome.finished, std::vector<std::string>{"the event upload"});
    EXPECT_LT(outcome.seconds, 2.0);
}

TEST_F(EventUploaderTest, WhileTheSwitchIsOffNothingIsSent) {
    Write(5);  // queued before the uploader starts
    events.SetEnabled(false);
    const auto uploader = Start();
    Write(5);  // not even written
    const auto until = Clock::now() + std::chrono::milliseconds(600);
    while (Clock::now() < until) Step();
    EXPECT_EQ(collector.Events(), 0u);
    events.SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return collector.Events() == 5; }));
}

TEST_F(EventUploaderTest, AForgottenQueueIsNeverSentAndTheNextEventsGoOutAlone) {
    const auto uploader = Start({.maxBatchEvents = 100, .firstRetrySeconds = 0.05, .maxRetrySeconds = 0.1});
    Write(100);
    ASSERT_TRUE(RunUntil([&] { return uploader->GetCounts().batches == 1; }));  // the cursor is written then
    ASSERT_TRUE(std::filesystem::exists(dir / "events.cursor"));
    {
        std::lock_guard lock(collector.mutex);
        collector.refuse = 1000;  // the next 30 wait in the queue
    }
    Write(30);
    ASSERT_TRUE(RunUntil([&] { return uploader->GetCounts().failures > 0; }));

    // The player deletes their data: recording off, the queue let go, the log's files removed.
    events.SetEnabled(false);
    EXPECT_EQ(uploader->Forget(), "");
    EXPECT_EQ(events.DeleteFiles(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "events.cursor"));
    EXPECT_FALSE(std::filesystem::exists(events.File()));
    {
        std::lock_guard lock(collector.mutex);
        collector.refuse = 0;
    }
    events.SetEnabled(true);
    Write(5);
    ASSERT_TRUE(RunUntil([&] { return collector.Events() == 105; }));
    const auto until = Clock::now() + std::chrono::milliseconds(500);
    while (Clock::now() < until) Step();
    EXPECT_EQ(collector.Events(), 105u) << "none of the forgotten 30 went out";
}

TEST_F(EventUploaderTest, WithoutACollectorAddressNothingStarts) {
    ps::test::ScopedEnv none{"POWERSPIRE_ANALYTICS_COLLECTOR_URL", ""};
    ps::Settings plain;
    ps::EventUploader uploader(engine(), plain, events, web, dir / "events.cursor");
    EXPECT_FALSE(uploader.On());
    Write(3);
    Step(5);
    EXPECT_FALSE(std::filesystem::exists(dir / "events.cursor"));
    EXPECT_TRUE(engine().exitGrace().PendingNames().empty());
}

}  // namespace
