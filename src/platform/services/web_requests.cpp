#include "platform/services/web_requests.h"

#include "platform/files/regular_file.h"
#include "platform/services/http_connection.h"
#include "platform/services/web_request_rules.h"
#include "platform/services/web_url.h"
#include "platform/threads/main_thread_queue.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace ps {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDefaultTimeoutSeconds = kDefaultWebTimeoutSeconds;

enum class WebMethod { Get, Post };

// One queued request; the worker that pops it owns it from then on, so running it needs no lock.
struct Job {
    WebMethod method = WebMethod::Get;
    std::string url;
    std::string body;
    std::string contentType;
    WebHeaders headers;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    std::size_t maxBytes = WebRequests::kDefaultMaxBytes;
    WebCallback callback;
};

std::string TimedOut(double timeout) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeout);
    return "Timed out after " + std::string(seconds) + " s";
}

std::string TooLarge(std::size_t maxBytes) {
    return "The answer is larger than its limit of " + SizeText(maxBytes);
}

// Uses the steady clock, so a change of the system time neither shortens nor extends a request.
Clock::time_point DeadlineAfter(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

struct WebRequests::Impl {
    explicit Impl(MainThreadQueue& q) : queue(q) {}

    MainThreadQueue& queue;
    std::mutex mutex;
    std::condition_variable wake;      // workers: a job or the stop arrived
    std::condition_variable finished;  // Shutdown: a worker ended
    std::deque<Job> jobs;
    // A request in flight: the watchdog stops its client once the deadline has passed.
    struct Active {
        // Both pointers are borrowed from the RunHttp call that added the entry. It must remove
        // the entry under the mutex before it returns, or the watchdog and Shutdown would use a
        // dead connection.
        HttpConnection* client;
        Clock::time_point deadline;
        bool* expired;
    };
    std::vector<Active> active;
    std::condition_variable watch;  // watchdog: a request started, or the stop arrived
    std::thread watchdog;
    std::vector<std::thread> workers;
    int running = 0;
    bool stopping = false;
    std::atomic<bool> cancelled{false};

    // Ends requests that outlive their deadline, whatever they are waiting for (connect, headers, body).
    void WatchdogLoop() {
        // The mutex is held except while waiting, so the list cannot change during a sweep. An
        // expired request is stopped again about every 20 ms until RunHttp takes it off the list.
        std::unique_lock lock(mutex);
        while (!stopping) {
            const auto now = Clock::now();
            auto next = Clock::time_point::max();
            for (Active& a : active) {
                if (now >= a.deadline) {
                    *a.expired = true;
                    a.client->Stop();  // knocked again shortly, in case it was between connect and send
                    next = std::min(next, now + std::chrono::milliseconds(20));
                } else {
                    next = std::min(next, a.deadline);
                }
            }
            // With nothing in flight there is no time to wake at, so this waits for a
            // notification. An early wake does no harm, as the loop just works out the next time
            // again.
            if (next == Clock::time_point::max())
                watch.wait(lock);
            else
                watch.wait_until(lock, next);
        }
    }

    // Posts the callback together with its answer, so worker threads do not run callbacks
    // themselves. An empty callback posts nothing.
    void Deliver(WebCallback callback, WebResponse response) {
        if (!callback) return;
        queue.Post([callback = std::move(callback), response = std::move(response)] { callback(response); });
    }

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex);
            if (!stopping) {
                jobs.push_back(std::move(job));
                wake.notify_one();
                return;
            }
        }
        // Reached only when the job was not queued, so its callback has not been moved away.
        Deliver(std::move(job.callback), WebFailure("Web requests are shut down"));
    }

    void WorkerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                // The stop wins over waiting jobs; Shutdown has already taken those and answers
                // them itself.
                if (stopping) break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            WebResponse response = Run(job);
            Deliver(std::move(job.callback), std::move(response));
        }
        std::lock_guard lock(mutex);
        --running;
        finished.notify_all();
    }

    WebResponse Run(const Job& job) {
        ParsedUrl url;
        std::string error;
        if (!ParseUrl(job.url, url, error)) return WebFailure(error);
        if (url.scheme == UrlScheme::File) return ReadLocalFile(job, url);
        if (std::string bad = CheckWebHeaders(job.headers); !bad.empty()) return WebFailure(bad);
        return RunHttp(job, url);
    }

    WebResponse ReadLocalFile(const Job& job, const ParsedUrl& url) {
        const double timeout = EffectiveWebTimeout(job.timeoutSeconds);
        const auto deadline = DeadlineAfter(timeout);
        bool overDeadline = false;
        // The callback lets the read be given up part way, on Shutdown or past the deadline. The
        // flag keeps the cause for the message chosen below.
        FileText read = ReadRegularFile(url.target, job.maxBytes, [&] {
            if (Clock::now() > deadline) overDeadline = true;
            return cancelled || overDeadline;
        });
        if (read.missing) return WebFailure("Cannot read " + url.target + ": " + std::strerror(ENOENT));
        if (!read) {
            if (cancelled) return WebFailure("cancelled");
            if (overDeadline) return WebFailure(TimedOut(timeout));
            // The size failure is recognised by its wording alone. If ReadRegularFile's message
            // changes, this must change with it, or such files fall through to the general "Cannot
            // read" answer.
            if (read.error.find("larger than its limit") != std::string::npos)
                return WebFailure(TooLarge(job.maxBytes));
            return WebFailure("Cannot read " + read.error);
        }
        WebResponse response;
        response.success = true;
        response.status = 200;
        response.text = std::move(read.text);
        return response;
    }

    WebResponse RunHttp(const Job& job, const ParsedUrl& url) {
        const double timeout = EffectiveWebTimeout(job.timeoutSeconds);
        const auto deadline = DeadlineAfter(timeout);
        std::string failure;
        std::unique_ptr<HttpConnection> client =
            OpenHttpConnection(url.host, url.port, url.scheme == UrlScheme::Https, timeout, failure);
        if (!client) return WebFailure(failure);

        HttpExchange exchange;
        exchange.method = job.method == WebMethod::Post ? "POST" : "GET";
        exchange.target = url.target;
        exchange.headers = job.headers;
        if (job.method == WebMethod::Post) {
            exchange.body = job.body;
            exchange.headers.emplace_back(
                "Content-Type", job.contentType.empty() ? "application/octet-stream" : job.contentType);
        }
        bool overDeadline = false, tooLarge = false, expired = false;
        std::string body;
        // A declared length past the limit is refused before any of the body is read.
        exchange.onHeaders = [&](std::string_view declared) {
            unsigned long long length = 0;
            const auto [end, ec] =
                std::from_chars(declared.data(), declared.data() + declared.size(), length);
            tooLarge = ec == std::errc() && end == declared.data() + declared.size() && length > job.maxBytes;
            return !tooLarge;
        };
        // Called for every piece of the body, also a chunked one: keeps it within its limit and deadline.
        exchange.onBody = [&](const char* data, size_t size) {
            if (cancelled) return false;
            if (Clock::now() > deadline) overDeadline = true;
            if (body.size() + size > job.maxBytes) tooLarge = true;
            if (overDeadline || tooLarge) return false;
            body.append(data, size);
            return true;
        };

        {
            std::lock_guard lock(mutex);
            if (stopping) return WebFailure("cancelled");
            active.push_back({client.get(), deadline, &expired});
            watch.notify_all();
        }
        const HttpOutcome result = client->Send(exchange);
        {
            std::lock_guard lock(mutex);
            std::erase_if(active, [&](const Active& a) { return a.client == client.get(); });
            overDeadline = overDeadline || expired;
        }

        if (!result.answered) {
            if (cancelled) return WebFailure("cancelled");
            if (tooLarge) return WebFailure(TooLarge(job.maxBytes));
            if (overDeadline || result.connectTimeout || Clock::now() >= deadline)
                return WebFailure(TimedOut(timeout));
            return WebFailure("Request failed: " + result.error);
        }
        WebResponse response;
        response.status = result.status;
        response.text = std::move(body);
        response.headers = result.headers;
        response.success = response.status >= 200 && response.status < 300;
        if (!response.success)
            response.error = "HTTP " + std::to_string(response.status) +
                             (result.reason.empty() ? std::string() : " " + result.reason);
        return response;
    }

    // Running requests are stopped and answered by their own workers; the jobs still queued are
    // answered here, after the joins and outside the lock.
    void Shutdown() {
        std::deque<Job> dropped;
        {
            std::unique_lock lock(mutex);
            if (!stopping) {
                stopping = true;
                cancelled = true;
                dropped.swap(jobs);
                wake.notify_all();
            }
            watch.notify_all();
            // A request may be between connect and send when stop() first lands: keep knocking.
            while (running > 0) {
                for (const Active& a : active) a.client->Stop();
                // Waiting gives up the mutex, so that workers can remove their entries and lower
                // the running count.
                finished.wait_for(lock, std::chrono::milliseconds(20));
            }
        }
        if (watchdog.joinable()) watchdog.join();
        for (std::thread& worker : workers)
            if (worker.joinable()) worker.join();
        workers.clear();
        for (Job& job : dropped) Deliver(std::move(job.callback), WebFailure("cancelled"));
    }
};

WebRequests::WebRequests(MainThreadQueue& queue, int workers) : impl(std::make_unique<Impl>(queue)) {
    const int count = std::clamp(workers, 1, 8);
    // Must be set before any worker starts, since each one lowers it on leaving. The clamp turns 0
    // into one worker and 20 into eight.
    impl->running = count;
    for (int i = 0; i < count; ++i) impl->workers.emplace_back([this] { impl->WorkerLoop(); });
    impl->watchdog = std::thread([this] { impl->WatchdogLoop(); });
}

// The threads use impl through this object, so they must be joined before it is destroyed.
WebRequests::~WebRequests() {
    Shutdown();
}

void WebRequests::Get(std::string url, WebHeaders headers, double timeoutSeconds, WebCallback callback,
                      std::size_t maxBytes) {
    Job job;
    job.maxBytes = maxBytes;
    job.method = WebMethod::Get;
    job.url = std::move(url);
    job.headers = std::move(headers);
    job.timeoutSeconds = timeoutSeconds;
    job.callback = std::move(callback);
    impl->Submit(std::move(job));
}

// An empty contentType is accepted and goes out as application/octet-stream.
void WebRequests::Post(std::string url, std::string body, std::string contentType, WebHeaders headers,
                       double timeoutSeconds, WebCallback callback, std::size_t maxBytes) {
    Job job;
    job.maxBytes = maxBytes;
    job.method = WebMethod::Post;
    job.url = std::move(url);
    job.body = std::move(body);
    job.contentType = std::move(contentType);
    job.headers = std::move(headers);
    job.timeoutSeconds = timeoutSeconds;
    job.callback = std::move(callback);
    impl->Submit(std::move(job));
}

// Calling it again, as the destructor does, finds nothing left to stop, join or answer.
void WebRequests::Shutdown() {
    impl->Shutdown();
}

}  // namespace ps
