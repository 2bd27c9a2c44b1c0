// The event collector's batch reader on any request body: it never throws; what it keeps holds only
// checked members, and what it refuses says why on its own line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "event_batch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const ps::services::EventBatch batch = ps::services::ReadEventBatch(body);
    if (batch.events.size() + batch.problems.size() > ps::services::kMaxBatchEvents) std::abort();
    if (!batch.error.empty() && !(batch.events.empty() && batch.problems.empty())) std::abort();
    for (const ps::services::BatchProblem& problem : batch.problems)
        if (problem.line < 1 || problem.reason.empty()) std::abort();
    for (const ps::services::StoredEvent& event : batch.events) {
        if (event.eventId.empty() || event.name.empty()) std::abort();
        // The stored parameters are an object in JSON text again.
        const nlohmann::json params = nlohmann::json::parse(event.params, nullptr, false);
        if (!params.is_object()) std::abort();
    }
    return 0;
}
