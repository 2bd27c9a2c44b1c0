// Web requests in the browser: http(s):// through emscripten_fetch (the page's own XMLHttpRequest),
// file:// from the page's file system. Callbacks still come through the MainThreadQueue.
#include "platform/services/web_requests.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>

#include "platform/services/web_request_rules.h"
#include "platform/services/web_url.h"
#include "platform/threads/main_thread_queue.h"

namespace ps {
namespace {

constexpr double kDefaultTimeoutSeconds = kDefaultWebTimeoutSeconds;
// Reads synchronously inside Start, so the request's timeout plays no part. For a missing file
// is_directory gives false and sets ec, and the open below then reports the reason.
WebResponse ReadLocalFile(const ParsedUrl& url, uint64_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(url.target, ec))
        return WebFailure("Cannot read " + url.target + ": it is a directory");
    std::ifstream in(url.target, std::ios::binary);
    if (!in) return WebFailure("Cannot read " + url.target + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return WebFailure("Cannot read " + url.target + ": read error");
    if (static_cast<uint64_t>(text.tellp()) > maxBytes)
        return WebFailure("Cannot read " + url.target + ": too large");
    WebResponse response;
    response.success = true;
    response.status = 200;
    response.text = std::move(text).str();
    return response;
}

// "name: value\r\n" lines as the browser gives them.
void ReadHeaders(emscripten_fetch_t* fetch, std::vector<std::pair<std::string, std::string>>& headers) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(length);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        size_t value = colon + 1;
        while (value < line.size() && line[value] == ' ') ++value;
        headers.emplace_back(line.substr(0, colon), line.substr(value));
    }
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

struct WebRequests::Impl {
    // One HTTP request. It must outlive its fetch, which holds its address as userData and points
    // into body and headerArray.
    struct Request {
        Impl* owner = nullptr;
        WebCallback callback;
        std::string body;
        std::vector<std::string> headerText;   // name, value, name, value...
        std::vector<const char*> headerArray;  // the same, null-terminated, for emscripten_fetch
        double timeout = kDefaultTimeoutSeconds;
        uint64_t maxBytes = WebRequests::kDefaultMaxBytes;  // an answer larger than this is refused
        double start = 0;
        emscripten_fetch_t* fetch = nullptr;
        std::string abortReason;  // set when this side ended the request
        bool done = false;
    };

    explicit Impl(MainThreadQueue& q) : queue(q) {}

    MainThreadQueue& queue;
    // A list, because adding or removing other requests must not move a Request whose address a
    // fetch holds.
    std::list<Request> requests;
    bool stopping = false;

    // Posts the answer instead of calling back from here, so a failure found in Start takes the
    // same route as an answer from the browser. An empty callback posts nothing.
    void Deliver(WebCallback callback, WebResponse response) {
        if (!callback) return;
        queue.Post([callback = std::move(callback), response = std::move(response)] { callback(response); });
    }

    void Start(const char* method, std::string url, std::string body, std::string contentType,
               WebHeaders headers, double timeoutSeconds, WebCallback callback, std::size_t maxBytes) {
        if (stopping) return Deliver(std::move(callback), WebFailure("Web requests are shut down"));
        ParsedUrl parsed;
        std::string error;
        if (!ParseUrl(url, parsed, error)) return Deliver(std::move(callback), WebFailure(error));
        if (parsed.scheme == UrlScheme::File)
            return Deliver(std::move(callback), ReadLocalFile(parsed, maxBytes));
        if (std::string bad = CheckWebHeaders(headers); !bad.empty())
            return Deliver(std::move(callback), WebFailure(bad));

        // Finished requests are cleared here and not in Finish: closing a fetch runs OnDone inside
        // Shutdown's loop over this list, and erasing there would invalidate the loop's iterator.
        requests.remove_if([](const Request& each) { return each.done; });
        Request& r = requests.emplace_back();
        r.owner = this;
        r.callback = std::move(callback);
        r.body = std::move(body);
        r.timeout = EffectiveWebTimeout(timeoutSeconds);
        r.maxBytes = maxBytes;
        r.start = emscripten_get_now();
        for (auto& [name, value] : headers) {
            r.headerText.push_back(std::move(name));
            r.headerText.push_back(std::move(value));
        }
        if (std::strcmp(method, "POST") == 0) {
            r.headerText.emplace_back("Content-Type");
            r.headerText.push_back(contentType.empty() ? "application/octet-stream" : std::move(contentType));
        }
        // Pointers are taken only once headerText is complete, since its growth would move the
        // strings and leave them dangling. One caller header on a POST gives five entries: name,
        // value, Content-Type, its value and the closing null.
        for (const std::string& text : r.headerText) r.headerArray.push_back(text.c_str());
        r.headerArray.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", method);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(r.timeout * 1000.0);
        attr.requestHeaders = r.headerArray.data();
        if (std::strcmp(method, "POST") == 0) {
            attr.requestData = r.body.data();
            attr.requestDataSize = r.body.size();
        }
        attr.userData = &r;
        attr.onsuccess = &Impl::OnDone;
        attr.onerror = &Impl::OnDone;
        attr.onprogress = &Impl::OnProgress;
        r.fetch = emscripten_fetch(&attr, url.c_str());
        if (!r.fetch) Finish(r, WebFailure("Request failed: the browser refused it"));
    }

    // Takes the larger of the announced total and what has arrived, as the total can be 0 when the
    // server declares no length. With total 0, offset 600 and 500 new bytes the size is 1100,
    // which a limit of 1000 refuses.
    static void OnProgress(emscripten_fetch_t* fetch) {
        auto* r = static_cast<Request*>(fetch->userData);
        if (r->done || !r->abortReason.empty()) return;
        const uint64_t size = std::max<uint64_t>(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
        if (size <= r->maxBytes) return;
        // Ends the request now; closing calls OnDone, which reports the reason.
        r->abortReason =
            "Request failed: the answer is larger than " + std::to_string(r->maxBytes) + " bytes";
        // The reason must be set before this call, because OnDone runs inside it and reads the
        // reason there.
        emscripten_fetch_close(fetch);
    }

    static void OnDone(emscripten_fetch_t* fetch) {
        auto* r = static_cast<Request*>(fetch->userData);
        if (r->done) return;
        WebResponse response;
        if (!r->abortReason.empty()) {
            response = WebFailure(r->abortReason);
        } else if (fetch->status == 0) {
            const double elapsed = (emscripten_get_now() - r->start) / 1000.0;
            response = elapsed >= r->timeout * 0.9
                           ? WebFailure("Timed out after " + SecondsText(r->timeout) + " s")
                           : WebFailure("Request failed: no answer");
        } else {
            response.status = fetch->status;
            response.text.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            ReadHeaders(fetch, response.headers);
            response.success = response.status >= 200 && response.status < 300;
            if (!response.success)
                response.error =
                    "HTTP " + std::to_string(response.status) +
                    (fetch->statusText[0] ? std::string(" ") + fetch->statusText : std::string());
        }
        const bool closing = !r->abortReason.empty();  // inside emscripten_fetch_close already
        r->owner->Finish(*r, std::move(response));
        if (!closing) emscripten_fetch_close(fetch);
    }

    // Marks the request done and forgets the fetch, so Shutdown skips it; the entry stays in the
    // list until a later Start clears it.
    void Finish(Request& r, WebResponse response) {
        r.done = true;
        r.fetch = nullptr;
        Deliver(std::move(r.callback), std::move(response));
    }

    // Each close runs OnDone with the reason "cancelled", so open requests have their answers
    // posted before this returns. A repeated call finds only finished requests.
    void Shutdown() {
        stopping = true;
        for (Request& r : requests) {
            if (r.done || !r.fetch) continue;
            r.abortReason = "cancelled";
            emscripten_fetch_close(r.fetch);
        }
    }
};

// The worker count is ignored, as the browser runs the fetches and no threads are started here.
WebRequests::WebRequests(MainThreadQueue& queue, int) : impl(std::make_unique<Impl>(queue)) {}

// The fetches must end before impl goes, because they point into its request list.
WebRequests::~WebRequests() {
    Shutdown();
}

void WebRequests::Get(std::string url, WebHeaders headers, double timeoutSeconds, WebCallback callback,
                      std::size_t maxBytes) {
    impl->Start("GET", std::move(url), {}, {}, std::move(headers), timeoutSeconds, std::move(callback),
                maxBytes);
}

void WebRequests::Post(std::string url, std::string body, std::string contentType, WebHeaders headers,
                       double timeoutSeconds, WebCallback callback, std::size_t maxBytes) {
    impl->Start("POST", std::move(url), std::move(body), std::move(contentType), std::move(headers),
                timeoutSeconds, std::move(callback), maxBytes);
}

void WebRequests::Shutdown() {
    impl->Shutdown();
}

}  // namespace ps
