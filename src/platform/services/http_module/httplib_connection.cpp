// libpowerspire_http.so: HttpConnection over cpp-httplib, plain or over TLS.
#include <httplib.h>

#include <ctime>
#include <memory>

#include "platform/services/http_connection.h"

namespace ps {
namespace {

std::unique_ptr<httplib::ClientImpl> MakeClient(const char* host, int port, bool secure) {
    if (!secure) return std::make_unique<httplib::ClientImpl>(host, port);
    auto client = std::make_unique<httplib::SSLClient>(host, port);
    // The system's store (OpenSSL's default paths) vouches for the server's certificate and name.
    client->enable_server_certificate_verification(true);
    return client;
}

class HttplibConnection final : public HttpConnection {
  public:
    HttplibConnection(const char* host, int port, bool secure, double timeoutSeconds)
        : client(MakeClient(host, port, secure)) {
        const auto whole = static_cast<time_t>(timeoutSeconds);
        const auto micro = static_cast<time_t>((timeoutSeconds - static_cast<double>(whole)) * 1e6);
        client->set_connection_timeout(whole, micro);
        client->set_read_timeout(whole, micro);
        client->set_write_timeout(whole, micro);
        client->set_keep_alive(false);
        client->set_tcp_nodelay(true);  // a request's head and body are two writes: the body must not wait
        client->set_follow_location(false);
        client->set_decompress(true);
    }

    HttpOutcome Send(HttpExchange& exchange) override {
        httplib::Request request;
        request.method = exchange.method;
        request.path = exchange.target;
        for (const auto& [name, value] : exchange.headers) request.headers.emplace(name, value);
        if (!request.has_header("Accept-Encoding")) request.headers.emplace("Accept-Encoding", "gzip");
        request.body = exchange.body;
        request.response_handler = [&](const httplib::Response& answer) {
            return !exchange.onHeaders || exchange.onHeaders(answer.get_header_value("Content-Length"));
        };
        request.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
            return !exchange.onBody || exchange.onBody(data, size);
        };
        httplib::Result result = client->send(request);
        HttpOutcome outcome;
        if (!result) {
            outcome.connectTimeout = result.error() == httplib::Error::ConnectionTimeout;
            outcome.error =
                result.error() == httplib::Error::SSLServerVerification
                    ? "the server's certificate is not vouched for by the system's certificate store, "
                      "or is made out for another name"
                    : httplib::to_string(result.error());
            return outcome;
        }
        outcome.answered = true;
        outcome.status = result->status;
        outcome.reason = result->reason;
        for (const auto& [name, value] : result->headers) outcome.headers.emplace_back(name, value);
        return outcome;
    }

    void Stop() override { client->stop(); }

  private:
    std::unique_ptr<httplib::ClientImpl> client;
};

}  // namespace
}  // namespace ps

extern "C" __attribute__((visibility("default"))) ps::HttpConnection* powerspire_http_connect(
    const char* host, int port, int secure, double timeoutSeconds) {
    try {
        return new ps::HttplibConnection(host, port, secure != 0, timeoutSeconds);
    } catch (...) {
        return nullptr;
    }
}
