// The remote configuration cache reader on any text: it reads or throws JsonReadError, nothing else.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/json/json_record.h"
#include "platform/sdk/analytics_sdk.h"

using namespace ps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ps::AnalyticsSdk::ValueMap active;
    std::optional<ps::AnalyticsSdk::ValueMap> fetched;
    try {
        ps::AnalyticsSdk::ReadCache(text, active, fetched);
    } catch (const ps::json::JsonReadError&) {
    }
    return 0;
}
