#pragma once
// The HTTP side of powerspire-services on cpp-httplib:
//   GET  /remote-config   the remote-configuration document (a JSON object of key to value)
//   POST /dtkey=<token>   the conversion-data lookup: {"fromclient":"yes","bundle_id":..,"appsflyer_id":..}
//                         answered with the device's campaign facts or "na"; a wrong token is refused
// Test switches apply to every answer: a delay, a forced status code, a body cut off part-way.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "service_files.h"

namespace httplib {
class Server;
}

namespace ps::services {

struct ServerSwitches {
    double delaySeconds = 0;             // wait this long before answering
    std::optional<int> status;           // answer with this status instead of the real one
    std::optional<size_t> cutBodyBytes;  // send this many bytes of the body, then close the connection
};

class ServicesServer {
  public:
    /// `token` is the lookup's access token (empty: every lookup is refused). Never logged.
    ServicesServer(ServiceFiles files, std::string token, ServerSwitches switches);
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

    ServiceFiles files;
    std::string token;
    ServerSwitches switches;
    std::unique_ptr<httplib::Server> server;
    std::mutex stopMutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::atomic<bool> listening{false};
};

}  // namespace ps::services
