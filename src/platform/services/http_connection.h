#pragma once
// One HTTP or HTTPS request to one host, as the web request workers need it. The implementation
// lives in a module of its own (libpowerspire_http.so, over cpp-httplib) that is loaded with the
// first request: cpp-httplib brings OpenSSL and Brotli, whose loading would otherwise delay every
// start. HTTPS checks the server's certificate and name against the system's certificate store
// (OpenSSL's default paths, which SSL_CERT_FILE and SSL_CERT_DIR override). Every request asks for
// a gzip answer and gets its body decompressed.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ps {

struct HttpExchange {
    std::string method;  // "GET" or "POST"
    std::string target;  // path and query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The answer's status line and headers arrived; `contentLength` is the header's text ("" when
    /// there is none). False refuses the answer before its body is read.
    std::function<bool(std::string_view contentLength)> onHeaders;
    /// A piece of the body; false ends the request.
    std::function<bool(const char* data, std::size_t size)> onBody;
};

struct HttpOutcome {
    bool answered = false;  // a whole answer came (any status)
    int status = 0;
    std::string reason;                                        // the status line's reason phrase
    std::vector<std::pair<std::string, std::string>> headers;  // the answer's headers
    bool connectTimeout = false;                               // when not answered: the connection timed out
    std::string error;  // when not answered: why, in the library's words
};

class HttpConnection {
  public:
    virtual ~HttpConnection() = default;
    /// Sends `exchange` and reads the answer; blocks until it is in, fails or is stopped.
    virtual HttpOutcome Send(HttpExchange& exchange) = 0;
    /// Ends a Send in progress from another thread (also one still connecting).
    virtual void Stop() = 0;
};

/// A connection to `host`:`port` (over TLS when `secure`) with `timeoutSeconds` for connecting,
/// reading and writing; none, with the reason in `error`, when the HTTP module cannot be loaded.
/// Safe from any thread.
std::unique_ptr<HttpConnection> OpenHttpConnection(const std::string& host, int port, bool secure,
                                                   double timeoutSeconds, std::string& error);

}  // namespace ps

/// The module's one entry point (C linkage, so the loader can find it by name).
extern "C" ps::HttpConnection* powerspire_http_connect(const char* host, int port, int secure,
                                                       double timeoutSeconds);
