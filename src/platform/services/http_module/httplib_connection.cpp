// libpowerspire_http.so: HttpConnection over cpp-httplib.
#include <httplib.h>

#include <ctime>

#include "platform/services/http_connection.h"

namespace ps {
namespace {

// Adapts the callback-based exchange to one httplib client that lives as long as this object, so
// Stop can reach a Send that is blocking on another thread.
class HttplibConnection final : public HttpConnection {
  public:
    HttplibConnection(const char* host, int port, double timeoutSeconds) : client(host, port) {
        const auto whole = static_cast<time_t>(timeoutSeconds);
        // The fraction left after the whole seconds, in microseconds: 2.5 gives whole = 2 and
        // micro = 500000.
        const auto micro = static_cast<time_t>((timeoutSeconds - static_cast<double>(whole)) * 1e6);
        client.set_connection_timeout(whole, micro);
        client.set_read_timeout(whole, micro);
        client.set_write_timeout(whole, micro);
        client.set_keep_alive(false);
        // A redirect is handed back as an ordinary answer with its 3xx status.
        client.set_follow_location(false);
    }

    HttpOutcome Send(HttpExchange& exchange) override {
        httplib::Request request;
        request.method = exchange.method;
        request.path = exchange.target;
        for (const auto& [name, value] : exchange.headers) request.headers.emplace(name, value);
        request.body = exchange.body;
        // An absent callback counts as consent; false makes httplib cancel the request. Capturing
        // by reference works because send returns before these locals go.
        request.response_handler = [&](const httplib::Response& answer) {
            return !exchange.onHeaders || exchange.onHeaders(answer.get_header_value("Content-Length"));
        };
        request.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
            return !exchange.onBody || exchange.onBody(data, size);
        };
        httplib::Result result = client.send(request);
        HttpOutcome outcome;
        // An empty result means no complete answer, including one refused by a callback; an HTTP
        // error status such as 404 still counts as answered.
        if (!result) {
            outcome.connectTimeout = result.error() == httplib::Error::ConnectionTimeout;
            outcome.error = httplib::to_string(result.error());
            return outcome;
        }
        outcome.answered = true;
        outcome.status = result->status;
        outcome.reason = result->reason;
        return outcome;
    }

    void Stop() override { client.stop(); }

  private:
    httplib::Client client;
};

}  // namespace
}  // namespace ps

extern "C" __attribute__((visibility("default"))) ps::HttpConnection* powerspire_http_connect(
    const char* host, int port, double timeoutSeconds) {
    // No exception may cross the C entry point; the loading side turns null into an error text.
    try {
        return new ps::HttplibConnection(host, port, timeoutSeconds);
    } catch (...) {
        return nullptr;
    }
}
