#include "services_server.h"

#include <httplib.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

namespace ps::services {
namespace {

constexpr size_t kMaxRequestBytes = size_t{64} * 1024;

std::mutex logMutex;

void Log(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cerr << "powerspire-services: " << line << std::endl;
}

// Compares without leaving the token's length or first differing byte in the timing.
bool SameToken(const std::string& given, const std::string& expected) {
    if (expected.empty()) return false;
    unsigned diff = given.size() == expected.size() ? 0u : 1u;
    for (size_t i = 0; i < given.size(); ++i)
        diff |=
            static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(expected[i % expected.size()]);
    return diff == 0;
}

// The lookup body: exactly three string members, "fromclient" = "yes" first.
bool ReadLookupBody(const std::string& body, std::string& deviceId, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the body is not a JSON object";
        return false;
    }
    for (const char* key : {"fromclient", "bundle_id", "appsflyer_id"}) {
        if (!doc.contains(key) || !doc[key].is_string()) {
            error = std::string("the body has no text member \"") + key + "\"";
            return false;
        }
    }
    if (doc["fromclient"] != "yes") {
        error = "\"fromclient\" is not \"yes\"";
        return false;
    }
    deviceId = doc["appsflyer_id"].get<std::string>();
    return true;
}

}  // namespace

ServicesServer::ServicesServer(ServiceFiles files_, std::string token_, ServerSwitches switches_)
    : files(std::move(files_)),
      token(std::move(token_)),
      switches(switches_),
      server(std::make_unique<httplib::Server>()) {
    server->set_payload_max_length(kMaxRequestBytes);
    server->set_keep_alive_max_count(1);  // one request per connection: nothing lingers at shutdown
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    Routes();
}

ServicesServer::~ServicesServer() = default;

int ServicesServer::Bind(int port) {
    if (port == 0) return server->bind_to_any_port("127.0.0.1");
    return server->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool ServicesServer::Listen() {
    listening = true;
    {
        std::lock_guard lock(stopMutex);
        if (stopping) {
            listening = false;
            return true;  // stopped before it began
        }
    }
    const bool served = server->listen_after_bind();
    listening = false;
    return served;
}

void ServicesServer::Stop() {
    {
        std::lock_guard lock(stopMutex);
        stopping = true;
    }
    stopped.notify_all();  // delayed answers go out at once
    // The server only takes a stop once it runs: one sent while Listen is starting would be lost and
    // the server would listen for ever.
    while (listening && !server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server->stop();
}

void ServicesServer::Routes() {
    // Every answer passes through here: the delay, the forced status and the cut-off body.
    const auto answer = [this](httplib::Response& res, int status, std::string body, const char* type) {
        if (switches.delaySeconds > 0) {
            std::unique_lock lock(stopMutex);
            stopped.wait_for(lock, std::chrono::duration<double>(switches.delaySeconds),
                             [this] { return stopping; });
        }
        res.status = switches.status.value_or(status);
        if (!switches.cutBodyBytes || *switches.cutBodyBytes >= body.size()) {
            res.set_content(body, type);
            return;
        }
        // Promise the whole length, send the first bytes, then drop the connection.
        const size_t cut = *switches.cutBodyBytes;
        auto text = std::make_shared<std::string>(std::move(body));
        res.set_content_provider(text->size(), type,
                                 [text, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset >= cut) return false;
                                     sink.write(text->data() + offset, cut - offset);
                                     return true;
                                 });
    };

    server->Get("/remote-config", [answer, this](const httplib::Request&, httplib::Response& res) {
        std::string error;
        const auto doc = ReadConfigDocument(files, error);
        if (!doc) {
            Log("remote configuration: " + error);
            return answer(res, 500, "{\"error\":\"the configuration file cannot be read\"}",
                          "application/json");
        }
        Log("remote configuration: " + std::to_string(doc->size()) + " keys");
        answer(res, 200, doc->dump(), "application/json");
    });

    server->Post(R"(/dtkey=([A-Za-z0-9]*))",
                 [answer, this](const httplib::Request& req, httplib::Response& res) {
                     if (!SameToken(req.matches[1].str(), token)) {
                         Log("lookup refused: wrong access token");
                         return answer(res, 403, "forbidden", "text/plain");
                     }
                     std::string deviceId, error;
                     if (!ReadLookupBody(req.body, deviceId, error)) {
                         Log("lookup refused: " + error);
                         return answer(res, 400, error, "text/plain");
                     }
                     const auto data = LookUpConversion(files, deviceId, error);
                     if (!data) {
                         Log("lookup: " + error);
                         return answer(res, 500, "the conversion file cannot be read", "text/plain");
                     }
                     Log("lookup for " + deviceId + ": " + (*data == "na" ? "no data" : "campaign data"));
                     answer(res, 200, *data, "application/json");
                 });

    server->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (res.status == 404 && req.path.rfind("/dtkey=", 0) == 0)
            res.status = 403;  // a token of other characters
        if (res.body.empty()) res.set_content(std::to_string(res.status), "text/plain");
    });
}

}  // namespace ps::services
