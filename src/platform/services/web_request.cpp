/*
 * Runs HTTP requests and local file reads on a small pool of worker threads and hands the answers
 * back through the MainThreadQueue. Get and Post pack their arguments into a Job that Submit
 * queues; a worker takes it in WorkerLoop, Run parses the URL and chooses file or HTTP, and
 * Deliver posts the callback. One mutex guards the queue, the clients in flight, the running count
 * and the stop flag, and is not held while a request runs. Shutdown cancels queued and running
 * work and joins the workers; later submissions are answered with a failure.
 */
#include "platform/services/web_request.h"

#include "platform/base/main_thread_queue.h"
#include "platform/services/web_url.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace ps {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDefaultTimeoutSeconds = 30.0;
constexpr double kMaxTimeoutSeconds = 300.0;

enum class WebMethod { Get, Post };

// One queued request. Once a worker has popped it, that worker alone owns it and reads it without
// the mutex.
struct Job {
    WebMethod method = WebMethod::Get;
    std::string url;
    std::string body;
    std::string contentType;
    WebHeaders headers;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    WebCallback callback;
};

// For example, 0 and -5 become 30 s, 12 stays 12, and 900 or infinity becomes 300.
double EffectiveTimeout(double seconds) {
    if (!(seconds > 0.0)) return kDefaultTimeoutSeconds;  // also NaN
    return std::min(seconds, kMaxTimeoutSeconds);
}

WebResponse Failure(std::string error, int status = 0) {
    WebResponse response;
    response.status = status;
    response.error = std::move(error);
    return response;
}

bool IsTokenCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Header names must be tokens and values free of line breaks, so no header can smuggle in another.
std::string CheckHeaders(const WebHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (name.empty()) return "A request header has an empty name";
        for (const char c : name)
            if (!IsTokenCharacter(c)) return "The request header name \"" + name.substr(0, 40) + "\" is not valid";
        for (const char c : value)
            if (c == '\r' || c == '\n' || c == '\0') return "The request header " + name + " has a line break in its value";
    }
    return {};
}

// Splits 2.5 into 2 and 500000, the pair of seconds and microseconds that httplib's timeout
// setters take.
void SplitSeconds(double seconds, time_t& whole, time_t& micro) {
    whole = static_cast<time_t>(seconds);
    micro = static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6);
}

WebResponse ReadLocalFile(const ParsedUrl& url) {
    std::error_code ec;
    if (std::filesystem::is_directory(url.target, ec)) return Failure("Cannot read " + url.target + ": it is a directory");
    std::ifstream in(url.target, std::ios::binary);
    if (!in) return Failure("Cannot read " + url.target + ": " + std::strerror(errno));
    std::ostringstream text;
    // Inserting an empty file sets the fail bit on text, which nothing below tests, so an empty
    // file succeeds with empty text.
    text << in.rdbuf();
    if (in.bad()) return Failure("Cannot read " + url.target + ": read error");
    WebResponse response;
    response.success = true;
    response.status = 200;
    response.text = std::move(text).str();
    return response;
}

}  // namespace

struct WebRequests::Impl {
    explicit Impl(MainThreadQueue& q) : queue(q) {}

    MainThreadQueue& queue;
    std::mutex mutex;
    std::condition_variable wake;      // workers: a job or the stop arrived
    std::condition_variable finished;  // Shutdown: a worker ended
    std::deque<Job> jobs;
    // Borrowed pointers to clients on the workers' stacks. Entries are added and removed under the
    // mutex, so Shutdown, which holds it, cannot stop a client that is already gone.
    std::vector<httplib::Client*> active;
    std::vector<std::thread> workers;
    // Workers that have not yet left WorkerLoop; Shutdown waits for this to reach 0.
    int running = 0;
    bool stopping = false;
    std::atomic<bool> cancelled{false};

    void Deliver(WebCallback callback, WebResponse response) {
        if (!callback) return;
        queue.Post([callback = std::move(callback), response = std::move(response)] { callback(response); });
    }

    // The refusal is delivered after the lock is released. The job is still whole at that point,
    // because it is moved from only when it is queued.
    void Submit(Job job) {
        {
            std::lock_guard lock(mutex);
            if (!stopping) {
                jobs.push_back(std::move(job));
                wake.notify_one();
                return;
            }
        }
        Deliver(std::move(job.callback), Failure("Web requests are shut down"));
    }

    void WorkerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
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

    // Failures come back as ordinary responses, so the worker delivers them like answers. A file
    // URL returns before the header check, which concerns HTTP only.
    WebResponse Run(const Job& job) {
        ParsedUrl url;
        std::string error;
        if (!ParseUrl(job.url, url, error)) return Failure(error);
        if (url.scheme == UrlScheme::Https)
            return Failure("https:// is not supported by this build; use http:// or file://");
        if (url.scheme == UrlScheme::File) return ReadLocalFile(url);
        if (std::string bad = CheckHeaders(job.headers); !bad.empty()) return Failure(bad);
        return RunHttp(job, url);
    }

    WebResponse RunHttp(const Job& job, const ParsedUrl& url) {
        const double timeout = EffectiveTimeout(job.timeoutSeconds);
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
        time_t whole = 0, micro = 0;
        SplitSeconds(timeout, whole, micro);

        httplib::Client client(url.host, url.port);
        // Connecting, reading and writing each get the full timeout, so together they could take
        // longer; the progress callback below adds a limit on the whole while the body arrives.
        client.set_connection_timeout(whole, micro);
        client.set_read_timeout(whole, micro);
        client.set_write_timeout(whole, micro);
        client.set_keep_alive(false);
        // A redirect is handed back as it is: 302 lies outside 200 to 299 and becomes an "HTTP
        // 302" failure.
        client.set_follow_location(false);

        httplib::Request request;
        request.method = job.method == WebMethod::Post ? "POST" : "GET";
        request.path = url.target;
        for (const auto& [name, value] : job.headers) request.headers.emplace(name, value);
        if (job.method == WebMethod::Post) {
            request.body = job.body;
            request.set_header("Content-Type", job.contentType.empty() ? "application/octet-stream" : job.contentType);
        }
        // Returning false from the callback makes the send fail; this flag remembers that time was
        // the cause.
        bool overDeadline = false;
        // Called as the body arrives: ends a request that trickles past its deadline or outlives Shutdown.
        request.progress = [&](uint64_t, uint64_t) {
            if (cancelled) return false;
            if (Clock::now() > deadline) overDeadline = true;
            return !overDeadline;
        };

        {
            // Testing the stop and registering under one lock leaves no gap: either this request
            // sees the stop, or Shutdown finds its client in the list and stops it.
            std::lock_guard lock(mutex);
            if (stopping) return Failure("cancelled");
            active.push_back(&client);
        }
        httplib::Result result = client.send(request);
        {
            std::lock_guard lock(mutex);
            std::erase(active, &client);
        }

        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (!result) {
            // Tested first, because a client stopped by Shutdown otherwise looks like an ordinary
            // connection or read error.
            if (cancelled) return Failure("cancelled");
            const httplib::Error reason = result.error();
            // A read error counts as a time-out once 90% of the time is used: with 10 s, one after
            // 9 s is a time-out and one after 3 s a failed request.
            if (overDeadline || reason == httplib::Error::ConnectionTimeout ||
                (reason == httplib::Error::Read && elapsed >= timeout * 0.9)) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", timeout);
                return Failure("Timed out after " + std::string(seconds) + " s");
            }
            return Failure("Request failed: " + httplib::to_string(reason));
        }
        WebResponse response;
        response.status = result->status;
        response.text = std::move(result->body);
        // A 404 fails but still carries its status and body, so the caller can read the server's
        // explanation.
        response.success = response.status >= 200 && response.status < 300;
        if (!response.success)
            response.error = "HTTP " + std::to_string(response.status) +
                             (result->reason.empty() ? std::string() : " " + result->reason);
        return response;
    }

    // Queued jobs are taken out under the lock but answered only after the workers are joined, so
    // their "cancelled" answers are posted after those of the requests that were running.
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
            // A request may be between connect and send when stop() first lands: keep knocking.
            while (running > 0) {
                for (httplib::Client* client : active) client->stop();
                // Waiting releases the mutex, which the workers need to unregister their clients
                // and count themselves out.
                finished.wait_for(lock, std::chrono::milliseconds(20));
            }
        }
        for (std::thread& worker : workers)
            if (worker.joinable()) worker.join();
        workers.clear();
        for (Job& job : dropped) Deliver(std::move(job.callback), Failure("cancelled"));
    }
};

WebRequests::WebRequests(MainThreadQueue& queue, int workers) : impl(std::make_unique<Impl>(queue)) {
    const int count = std::clamp(workers, 1, 8);
    // Set before the first thread starts, since workers lower this count as they end. A requested
    // 0 gives one worker and 20 gives eight.
    impl->running = count;
    for (int i = 0; i < count; ++i) impl->workers.emplace_back([this] { impl->WorkerLoop(); });
}

WebRequests::~WebRequests() { Shutdown(); }

void WebRequests::Get(std::string url, WebHeaders headers, double timeoutSeconds, WebCallback callback) {
    Job job;
    job.method = WebMethod::Get;
    job.url = std::move(url);
    job.headers = std::move(headers);
    job.timeoutSeconds = timeoutSeconds;
    job.callback = std::move(callback);
    impl->Submit(std::move(job));
}

void WebRequests::Post(std::string url, std::string body, std::string contentType, WebHeaders headers,
                       double timeoutSeconds, WebCallback callback) {
    Job job;
    job.method = WebMethod::Post;
    job.url = std::move(url);
    job.body = std::move(body);
    job.contentType = std::move(contentType);
    job.headers = std::move(headers);
    job.timeoutSeconds = timeoutSeconds;
    job.callback = std::move(callback);
    impl->Submit(std::move(job));
}

// A second call finds no workers running and no jobs left, so it returns without posting anything.
void WebRequests::Shutdown() { impl->Shutdown(); }

}  // namespace ps
