#include "platform/sdk/event_uploader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/event_log.h"
#include "platform/services/gzip.h"
#include "platform/services/web_requests.h"
#include "platform/services/web_url.h"
#include "platform/settings/settings.h"
#include "platform/threads/background_task.h"

namespace ps {

// What the main thread (answers, event writes, the exit) hands to the sending side.
struct EventUploader::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
    bool stopping = false;
    bool answered = false;
    uint64_t batchNumber = 0;  // the batch whose answer counts; an older one's is ignored
    bool success = false;
    int status = 0;
    std::string error;
};

namespace {

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

EventUploader::EventUploader(Engine& engine_, Settings& settings, EventLog& events_, WebRequests& web_,
                             std::filesystem::path cursorFile, UploadTiming timing_)
    : engine(engine_),
      events(events_),
      web(web_),
      timing(timing_),
      queue(events_.File(), std::move(cursorFile)),
      jitter(std::random_device{}()),
      shared(std::make_shared<Shared>()) {
    settings.RegisterDefault(kCollectorUrlSetting, "");
    settings.RegisterDefault(kCollectorTokenSetting, "", SettingVisibility::Secret);
    settings.RegisterDefault(kTimeoutSetting, 10.0);
    settings.RegisterDefault(kBatchSecondsSetting, 60.0);
    url = settings.GetString(kCollectorUrlSetting);
    if (url.empty()) return;  // uploads off, as without a collector
    ParsedUrl parsed;
    std::string error;
    if (!ParseUrl(url, parsed, error) || parsed.scheme == UrlScheme::File) {
        log::Warning(std::string("Event upload: ") + kCollectorUrlSetting +
                     " is not an http:// or https:// address (" + (error.empty() ? "a file" : error) +
                     "); no events are sent");
        return;
    }
    where = (parsed.scheme == UrlScheme::Https ? "https://" : "http://") + parsed.host + ":" +
            std::to_string(parsed.port);
    token = settings.GetString(kCollectorTokenSetting);
    timeoutSeconds = std::clamp(settings.GetDouble(kTimeoutSetting, 10.0), 0.5, 300.0);
    batchSeconds = settings.GetDouble(kBatchSecondsSetting, 60.0);
    if (!(batchSeconds >= 0.05 && batchSeconds <= 3600)) {
        log::Warning(std::string("Event upload: ") + kBatchSecondsSetting +
                     " is not from 0.05 to 3600 seconds; 60 s are used");
        batchSeconds = 60;
    }
    on = true;
    events.SetWriteListener([this] { Wake(); });
    atExit = engine.exitGrace().Add(
        "the event upload", timeoutSeconds, [this] { return flushing && !flushDone; },
        [this] {
            flushDone = false;
            flushing = true;
            Wake();
        });
    if constexpr (kBackgroundThreads)
        worker = std::thread([this] { Loop(); });
    else
        engine.AddSystem(FramePhase::BeforeUpdate, *this);
}

EventUploader::~EventUploader() {
    if (!on) return;
    events.SetWriteListener({});
    atExit.Reset();
    {
        std::lock_guard lock(shared->mutex);
        shared->stopping = true;
    }
    shared->wake.notify_all();
    if (worker.joinable()) worker.join();
    if constexpr (!kBackgroundThreads) engine.RemoveSystem(*this);
}

EventUploader::Counts EventUploader::GetCounts() const {
    return {sent, batches, failures, dropped};
}

void EventUploader::Wake() {
    {
        std::lock_guard lock(shared->mutex);
        shared->woken = true;
    }
    shared->wake.notify_one();
}

void EventUploader::Loop() {
    std::unique_lock lock(shared->mutex);
    while (!shared->stopping) {
        shared->woken = false;
        lock.unlock();
        Clock::time_point wakeAt;
        {
            std::lock_guard step(stepping);
            wakeAt = Step(Clock::now());
        }
        lock.lock();
        shared->wake.wait_until(lock, wakeAt, [this] { return shared->stopping || shared->woken; });
    }
}

void EventUploader::Tick(Engine&, FramePhase) {
    const auto now = Clock::now();
    {
        std::lock_guard lock(shared->mutex);
        if (!shared->woken && now < nextStep) return;
        shared->woken = false;
    }
    std::lock_guard step(stepping);
    nextStep = Step(now);
}

std::string EventUploader::Forget() {
    std::lock_guard step(stepping);
    {
        std::lock_guard lock(shared->mutex);
        ++shared->batchNumber;  // the answer of a batch in flight no longer counts
        shared->answered = false;
    }
    inFlight = false;
    reportingDrops = 0;
    failuresInARow = 0;
    retryAt = {};
    dropped = 0;
    return queue.Forget();
}

EventUploader::Clock::time_point EventUploader::Step(Clock::time_point now) {
    constexpr auto kIdle = std::chrono::seconds(1);
    const auto later = now + std::chrono::hours(1);
    if (!opened) {
        opened = true;
        const std::string warning = queue.Open();
        if (!warning.empty()) log::Warning("Event upload: " + warning);
        log::Info("Event upload: on, to the collector at " + where);
    }
    if (inFlight) {
        bool answered = false;
        {
            std::lock_guard lock(shared->mutex);
            answered = shared->answered;
        }
        if (!answered) return later;  // the answer wakes this side
        Answered(now);
    }
    if (!events.Enabled()) {  // switched off: nothing is read or sent until it is on again
        if (flushing) flushDone = true;
        return now + kIdle;
    }
    queue.ReadMore(timing.maxBatchEvents);
    dropped = queue.DroppedTotal();
    if (const std::string warning = queue.TakeDropWarning(); !warning.empty())
        log::Warning("Event upload: " + warning);
    if (queue.HasSkippedOnly()) {  // lines that are not events: passed over without a send
        if (const std::string error = queue.Acknowledge(); !error.empty())
            log::Warning("Event upload: the upload cursor cannot be written: " + error);
        queue.ReadMore(timing.maxBatchEvents);
    }
    const int waiting = queue.BatchEvents();
    if (flushing) {
        if (waiting == 0 || flushDone) {
            flushDone = true;
            return now + kIdle;
        }
        return Send() ? later : retryAt;
    }
    if (waiting == 0) return later;  // the next event written wakes this side
    const auto full = waiting >= timing.maxBatchEvents;
    const auto ripe = queue.BatchSince() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(batchSeconds));
    const auto due = std::max(full ? now : ripe, retryAt);
    if (now < due) return due;
    return Send() ? later : retryAt;
}

bool EventUploader::Send() {
    if (!GzipCompress(queue.BatchText(), body)) {
        log::Warning("Event upload: the batch cannot be compressed (out of memory); it waits");
        retryAt = Clock::now() + std::chrono::seconds(5);
        return false;
    }
    WebHeaders headers{{"Content-Encoding", "gzip"}};
    if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
    reportingDrops = queue.DroppedUnreported();
    if (reportingDrops > 0) headers.emplace_back("Events-Dropped", std::to_string(reportingDrops));
    uint64_t number = 0;
    {
        std::lock_guard lock(shared->mutex);
        shared->answered = false;
        number = ++shared->batchNumber;
    }
    inFlight = true;
    std::weak_ptr<Shared> state = shared;
    web.Post(
        url, body, "application/x-ndjson", std::move(headers), timeoutSeconds,
        [state, number](const WebResponse& response) {
            const auto s = state.lock();
            if (!s) return;
            {
                std::lock_guard lock(s->mutex);
                if (s->batchNumber != number) return;  // forgotten while it was on its way
                s->answered = true;
                s->success = response.success;
                s->status = response.status;
                if (!response.success) s->error = response.error;
                s->woken = true;
            }
            s->wake.notify_one();
        },
        std::size_t{64} * 1024);
    return true;
}

void EventUploader::Answered(Clock::time_point now) {
    inFlight = false;
    bool success = false;
    std::string error;
    {
        std::lock_guard lock(shared->mutex);
        success = shared->success;
        if (!success) error = std::move(shared->error);
    }
    const int count = queue.BatchEvents();
    if (success) {
        if (const std::string problem = queue.Acknowledge(reportingDrops); !problem.empty())
            log::Warning("Event upload: the upload cursor cannot be written (" + problem +
                         "); the batch may be sent again after a restart");
        sent += count;
        ++batches;
        if (failuresInARow > 0) log::Info("Event upload: the collector takes batches again");
        failuresInARow = 0;
        retryAt = {};
        return;
    }
    ++failures;
    ++failuresInARow;
    if (flushing) {  // at exit one try is all there is time for
        flushDone = true;
        log::Warning("Event upload: the collector did not take the last " + std::to_string(count) +
                     " events (" + error + "); they are sent at the next start");
        return;
    }
    const double pause = std::min(timing.maxRetrySeconds,
                                  timing.firstRetrySeconds * std::pow(2.0, std::min(failuresInARow - 1, 30)));
    const double jittered = pause * std::uniform_real_distribution<double>(0.5, 1.0)(jitter);
    retryAt = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(jittered));
    const std::string line = "Event upload: the collector did not take " + std::to_string(count) +
                             " events (" + error + "); next try in " + SecondsText(jittered) + " s";
    if (failuresInARow == 1)
        log::Warning(line);
    else
        log::Info(line);
}

}  // namespace ps
