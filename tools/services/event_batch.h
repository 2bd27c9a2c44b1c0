#pragma once
// A batch of events as the game posts it: one event line (JSON object) per line of the body, as
// the game's event log holds them. Each line is checked on its own; a bad line is set aside with
// its reason and the others are kept.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stored_event.h"

namespace ps::services {

inline constexpr std::size_t kMaxBatchEvents = 1000;
inline constexpr std::size_t kMaxEventLineBytes = std::size_t{64} * 1024;

struct BatchProblem {
    int line = 0;  // counted from 1
    std::string reason;
};

struct EventBatch {
    std::vector<StoredEvent> events;
    std::vector<BatchProblem> problems;
    std::string error;  // set when the body as a whole is refused (too many events)
};

/// Reads `body`; blank lines are skipped.
EventBatch ReadEventBatch(std::string_view body);

/// Checks one event line and fills `event`; the reason when the line is not an event.
std::string ReadEventLine(std::string_view line, StoredEvent& event);

}  // namespace ps::services
