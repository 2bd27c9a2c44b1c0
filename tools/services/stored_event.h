#pragma once
// One analytics event as the collector keeps it: the members of an event line, checked.
#include <string>

namespace ps::services {

struct StoredEvent {
    std::string eventId;
    std::string time;  // ISO-8601 UTC as the game wrote it: "2026-01-31T12:00:00.250Z"
    std::string service;
    std::string name;
    std::string installId;
    std::string sessionId;
    std::string appVersion;
    std::string params;  // the "params" object as compact JSON
};

/// What storing a batch did.
struct StoreCounts {
    int stored = 0;      // new events
    int duplicates = 0;  // events whose event_id was already kept
};

}  // namespace ps::services
