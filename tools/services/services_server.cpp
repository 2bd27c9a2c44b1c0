#include "services_server.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <mutex>

#include "document_tag.h"
#include "event_batch.h"
#include "event_store.h"
#include "guarded_http_server.h"

namespace ps::services {
namespace {

constexpr size_t kMaxRequestBytes = size_t{64} * 1024;
constexpr size_t kMaxProblemsAnswered = 10;

// Handlers run on the server's worker threads; the lock keeps their lines from mixing.
std::mutex logMutex;

void Log(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cerr << "powerspire-services: " << line << std::endl;
}

// Compares without leaving the token's length or first differing byte in the timing.
bool SameToken(const std::string& given, const std::string& expected) {
    // An empty expected token refuses everything, and it would also make the modulo below divide
    // by zero.
    if (expected.empty()) return false;
    // The length difference has to count by itself because the index wraps: "abab" against "ab"
    // matches in every byte and is refused only by this 1.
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
        // `contains` must come first, since `[]` on a const document requires the key to exist.
        // Order in the body does not matter and further members are ignored.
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

ServicesServer::ServicesServer(ServiceFiles files_, std::string token_, ServerSwitches switches_,
                               ConnectionLimits limits, CollectorOptions collector_)
    : files(std::move(files_)),
      token(std::move(token_)),
      switches(switches_),
      collector(std::move(collector_)),
      server(std::make_unique<GuardedHttpServer>(limits)) {
    server->set_payload_max_length(std::max(kMaxRequestBytes, collector.maxBodyBytes));
    Routes();
    CollectorRoute();
}

// Defined here because the header only forward-declares `httplib::Server`, and `unique_ptr` needs
// the complete type to delete it.
ServicesServer::~ServicesServer() = default;

int ServicesServer::Bind(int port) {
    std::string error;
    return server->Open("127.0.0.1", port, error);
}

bool ServicesServer::Listen() {
    return server->Serve();
}

void ServicesServer::Stop() {
    {
        std::lock_guard lock(stopMutex);
        stopping = true;
    }
    stopped.notify_all();  // delayed answers go out at once
    server->Stop();
}

void ServicesServer::Delay() {
    if (switches.delaySeconds <= 0) return;
    std::unique_lock lock(stopMutex);
    stopped.wait_for(lock, std::chrono::duration<double>(switches.delaySeconds), [this] { return stopping; });
}

void ServicesServer::Routes() {
    // Every answer passes through here: the delay, the forced status and the cut-off body.
    const auto answer = [this](httplib::Response& res, int status, std::string body, const char* type) {
        Delay();
        res.status = switches.status.value_or(status);
        if (!type) return;  // no body at all (304)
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

    server->Get("/remote-config", [answer, this](const httplib::Request& req, httplib::Response& res) {
        std::string error;
        const auto doc = ReadConfigDocument(files, error);
        if (!doc) {
            Log("remote configuration: " + error);
            return answer(res, 500, "{\"error\":\"the configuration file cannot be read\"}",
                          "application/json");
        }
        std::string text = doc->dump();
        const std::string tag = DocumentTag(text);
        res.set_header("ETag", tag);
        res.set_header("Cache-Control", "no-cache");
        if (TagMatches(req.get_header_value("If-None-Match"), tag) && !switches.status) {
            Log("remote configuration: unchanged (" + tag + ")");
            return answer(res, 304, {}, nullptr);
        }
        Log("remote configuration: " + std::to_string(doc->size()) + " keys");
        answer(res, 200, std::move(text), "application/json");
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

    // The browser build calls from the page's own origin: every answer may be read by any page (no
    // cookies are ever used), and a preflight names the headers the game sends.
    server->set_default_headers(
        {{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "ETag"}});
    server->Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        res.set_header("Access-Control-Allow-Headers",
                       "Content-Type, Content-Encoding, Authorization, If-None-Match");
        res.set_header("Access-Control-Max-Age", "600");
    });

    server->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (res.status == 404 && req.path.rfind("/dtkey=", 0) == 0)
            res.status = 403;  // a token of other characters
        if (res.body.empty() && res.status != 304 && res.status != 204)
            res.set_content(std::to_string(res.status), "text/plain");
    });
}

void ServicesServer::CollectorRoute() {
    server->Post("/events", [this](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& read) {
        Delay();
        const auto refuse = [&](int status, const std::string& why) {
            Log("collector refused a batch: " + why);
            res.status = switches.status.value_or(status);
            res.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
        };
        if (!collector.store) return refuse(404, "no event store (start with --events-db)");
        const std::string given = req.get_header_value("Authorization");
        if (!collector.token.empty() &&
            (given.rfind("Bearer ", 0) != 0 || !SameToken(given.substr(7), collector.token)))
            return refuse(401, "no or a wrong collector token");
        // cpp-httplib has already undone a gzip Content-Encoding; the limit holds for what it gives.
        std::string body;
        bool tooLarge = false;
        read([&](const char* data, size_t length) {
            if (body.size() + length > collector.maxEventBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (tooLarge)
            return refuse(413,
                          "the batch is larger than " + std::to_string(collector.maxEventBytes) + " bytes");
        EventBatch batch = ReadEventBatch(body);
        if (!batch.error.empty()) return refuse(413, batch.error);
        if (batch.events.empty() && !batch.problems.empty())
            return refuse(400, "no line of the batch is an event (line " +
                                   std::to_string(batch.problems[0].line) + ": " + batch.problems[0].reason +
                                   ")");
        StoreCounts counts;
        std::string error;
        if (!collector.store->Store(batch.events, counts, error)) return refuse(503, error);
        nlohmann::json problems = nlohmann::json::array();
        for (const BatchProblem& p : batch.problems) {
            if (problems.size() == kMaxProblemsAnswered) break;
            problems.push_back("line " + std::to_string(p.line) + ": " + p.reason);
        }
        std::string line = "collector: " + std::to_string(batch.events.size() + batch.problems.size()) +
                           " events, " + std::to_string(counts.stored) + " stored, " +
                           std::to_string(counts.duplicates) + " already kept, " +
                           std::to_string(batch.problems.size()) + " refused";
        if (!batch.problems.empty()) line += " (" + problems[0].get<std::string>() + ")";
        if (const std::string dropped = req.get_header_value("Events-Dropped"); !dropped.empty())
            line += "; the sender reports " + dropped.substr(0, 20) + " events dropped unsent";
        Log(line);
        res.status = switches.status.value_or(200);
        res.set_content(nlohmann::json{{"stored", counts.stored},
                                       {"duplicates", counts.duplicates},
                                       {"rejected", batch.problems.size()},
                                       {"problems", problems}}
                            .dump(),
                        "application/json");
    });
}

}  // namespace ps::services
