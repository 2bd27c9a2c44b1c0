// The remote configuration's answer on any text: values or a reason, never a throw.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdk/analytics_sdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto values = ps::AnalyticsSdk::ParseRemote(text, error);
    if (values.has_value() == !error.empty()) std::abort();
    return 0;
}
