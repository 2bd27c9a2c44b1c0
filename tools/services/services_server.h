#pragma once
// The HTTP side of powerspire-services on cpp-httplib:
//   GET  /remote-config   the remote-configuration document (a JSON object of key to value)
//                         with an ETag; a request whose If-None-Match names it gets 304 and no body;
//                         gzip-compressed for a client that accepts it
//   POST /dtkey=<token>   the conversion-data lookup: {"fromclient":"yes","bundle_id":..,"appsflyer_id":..}
//                         answered with the device's campaign facts or "na"; a wrong token is refused
//   POST /events          the event collector: a batch of event lines (gzip or plain), each kept once
//                         by its event_id; answered with {"stored":..,"duplicates":..,"rejected":..}
// Test switches apply to every answer: a delay, a forced status code, a body cut off part-way.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "connection_limits.h"
#include "service_files.h"

namespace ps::services {

class EventStore;
class GuardedHttpServer;

/// The event collector: off without a store.
struct CollectorOptions {
    std::shared_ptr<EventStore> store{};
    std::string token{};  // when set, a batch must carry "Authorization: Bearer <token>"; never logged
    std::size_t maxBodyBytes = 1u << 20;   // a batch as sent (compressed or not)
    std::size_t maxEventBytes = 8u << 20;  // a batch once decompressed
};

struct ServerSwitches {
    double delaySeconds = 0;             // wait this long before answering
    std::optional<int> status;           // answer with this status instead of the real one
    std::optional<size_t> cutBodyBytes;  // send this many bytes of the body, then close the connection
};

class ServicesServer {
  public:
    /// `token` is the lookup's access token (empty: every lookup is refused). Never logged.
    ServicesServer(ServiceFiles files, std::string token, ServerSwitches switches,
                   ConnectionLimits limits = {}, CollectorOptions collector = {});
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    /// Binds 127.0.0.1 on `port` (0: a free one); returns the port, or -1 when it cannot.
    int Bind(int port);
    /// Serves until Stop; returns false when serving failed.
    bool Listen();
    /// Ends Listen from any thread (safe from a signal watcher thread, not from a signal handler).
    void Stop();

  private:
    void Routes();
    void Delay();  // the --delay switch; ends early when the server stops
    void CollectorRoute();

    ServiceFiles files;
    std::string token;
    ServerSwitches switches;
    CollectorOptions collector;
    std::unique_ptr<GuardedHttpServer> server;
    std::mutex stopMutex;
    std::condition_variable stopped;
    bool stopping = false;
};

}  // namespace ps::services
