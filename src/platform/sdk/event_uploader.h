#pragma once
// Sends the event log on to a collector (`analytics.collector_url`; empty: nothing is sent) in
// batches: at most 100 events, or what has waited a minute, whichever comes first; gzip-compressed
// lines as the log holds them. The upload cursor moves only after a 2xx answer; a failure is tried
// again after a pause that doubles each time (with jitter) up to five minutes. At a normal exit what
// is queued goes out within the exit's grace period. Nothing of it runs on the frame: the desktop
// reads, compresses and sends on a thread of its own (the browser, which has none, in a check each
// frame that costs nothing until a batch is due). Uploads follow the event log's switch: while it is
// off, nothing is sent.
//
// The collector's token (`analytics.collector_token`, a secret) goes in an Authorization header and
// never reaches the log; of the address only the scheme, host and port are ever logged.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "platform/core/exit_grace.h"
#include "platform/core/frame_system.h"
#include "platform/sdk/event_queue.h"

namespace ps {

class Engine;
class EventLog;
class Settings;
class WebRequests;

struct UploadTiming {
    int maxBatchEvents = 100;
    double firstRetrySeconds = 2;  // the pause after a first failure; doubled after each further one
    double maxRetrySeconds = 300;
};

class EventUploader final : public FrameSystem {
  public:
    static constexpr const char* kCollectorUrlSetting = "analytics.collector_url";
    static constexpr const char* kCollectorTokenSetting = "analytics.collector_token";
    static constexpr const char* kTimeoutSetting = "analytics.upload_timeout_seconds";
    /// The longest an event waits for its batch to fill (default 60 s).
    static constexpr const char* kBatchSecondsSetting = "analytics.upload_batch_seconds";

    /// Reads the settings; with a collector set, starts sending what `events` holds from the cursor
    /// in `cursorFile`. Everything given must outlive this object.
    EventUploader(Engine& engine, Settings& settings, EventLog& events, WebRequests& web,
                  std::filesystem::path cursorFile, UploadTiming timing = {});
    /// Stops sending; a batch in flight is sent again at the next start.
    ~EventUploader() override;
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    /// Whether a collector is set.
    bool On() const { return on; }

    struct Counts {
        int64_t sent = 0;      // events the collector took
        int64_t batches = 0;   // batches it took
        int64_t failures = 0;  // batches it did not take
        int64_t dropped = 0;   // events dropped unsent (the log let them go), in all
    };
    Counts GetCounts() const;

    /// Lets go of everything queued (the player deleted their data): waits for the sending side's
    /// step under way, drops the batch (an answer still to come for it is ignored) and the cursor
    /// file; the event log's own files are the log's to remove. Returns what could not be removed.
    std::string Forget();

    /// The browser's frame check; the desktop does not tick.
    void Tick(Engine& engine, FramePhase phase) override;

  private:
    using Clock = std::chrono::steady_clock;
    struct Shared;

    void Loop();
    // One step of the work; returns when to look again (sooner if woken).
    Clock::time_point Step(Clock::time_point now);
    bool Send();  // false when the batch could not be made ready
    void Answered(Clock::time_point now);
    void Wake();

    Engine& engine;
    EventLog& events;
    WebRequests& web;
    UploadTiming timing;
    bool on = false;
    std::string url;
    std::string where;  // scheme, host and port: what the log may show of the address
    std::string token;
    double timeoutSeconds = 10;
    double batchSeconds = 60;
    EventQueue queue;
    bool opened = false;
    std::string body;  // the compressed batch, its room kept
    bool inFlight = false;
    int64_t reportingDrops = 0;  // dropped events told to the collector with the batch in flight
    int failuresInARow = 0;
    Clock::time_point retryAt{};
    Clock::time_point nextStep{};
    std::mt19937_64 jitter;
    std::atomic<bool> flushing{false}, flushDone{false};
    std::atomic<int64_t> sent{0}, batches{0}, failures{0}, dropped{0};
    std::shared_ptr<Shared> shared;
    std::mutex stepping;  // held through each step, so Forget finds the queue between steps
    ExitGrace::Work atExit;
    std::thread worker;
};

}  // namespace ps
