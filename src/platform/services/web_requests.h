#pragma once
// Web requests off the main thread: http:// and https:// through cpp-httplib (in a module loaded
// with the first request; certificates checked against the system's store), file:// from the local
// disk. Every answer may come gzip-compressed and is handed over decompressed. Results come back on
// the main thread through the MainThreadQueue.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ps {

class MainThreadQueue;

struct WebResponse {
    bool success = false;  // an answer with a 2xx status (a file: it was read whole)
    int status = 0;        // the HTTP status; 200 for a file read; 0 when nothing answered
    std::string text;      // the body, whole (also for a non-2xx answer)
    std::string error;     // why it failed; empty on success. Names no part of an http(s) URL.
    std::vector<std::pair<std::string, std::string>> headers;  // the answer's headers

    /// The value of header `name` (any case); empty when it is not there.
    std::string Header(std::string_view name) const;
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;
using WebCallback = std::function<void(const WebResponse&)>;

/// A small fixed pool of worker threads serving one request queue. Every callback runs on the main
/// thread at a later drain of `queue`, exactly once per request, also for refused or cancelled ones.
/// `timeoutSeconds` bounds the whole request, from connecting to the last byte of the answer (also
/// while the headers arrive, and for a file read); 0, negative or NaN means 30 s, larger than 300
/// means 300. `maxBytes` bounds the body of an answer or the size of a file: past it the request fails
/// with "The answer is larger than ..." and nothing more is read. Only regular files are read.
/// A call is safe from any thread where the platform has threads (the browser: main thread only).
class WebRequests {
  public:
    static constexpr int kDefaultWorkers = 2;
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;

    /// `queue` must outlive this object.
    explicit WebRequests(MainThreadQueue& queue, int workers = kDefaultWorkers);
    /// Shuts down (see Shutdown).
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    void Get(std::string url, WebHeaders headers, double timeoutSeconds, WebCallback callback,
             std::size_t maxBytes = kDefaultMaxBytes);
    /// Sends `body` as is, with `contentType` (empty: "application/octet-stream").
    void Post(std::string url, std::string body, std::string contentType, WebHeaders headers,
              double timeoutSeconds, WebCallback callback, std::size_t maxBytes = kDefaultMaxBytes);

    /// Aborts requests in flight, fails queued ones with "cancelled", and joins the workers; later
    /// requests fail at once. Returns within the longest connect time-out in flight. Idempotent.
    void Shutdown();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace ps
