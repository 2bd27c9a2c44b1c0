#pragma once
// How long and how many: what keeps slow or idle clients from holding the server.
#include <cstddef>

namespace ps::services {

struct ConnectionLimits {
    int workers = 32;                 // connections served at once
    std::size_t queued = 256;         // accepted connections waiting for a worker; past it, refused with 503
    double readSeconds = 10;          // a whole request (line, headers and body) arrives within this
    double idleSeconds = 5;           // the longest silence while a request arrives, or between two requests
    double writeSeconds = 10;         // a whole answer is taken within this
    int requestsPerConnection = 100;  // kept-alive requests on one connection
};

}  // namespace ps::services
