#include "ads/error_message_applovin.h"

#include <string_view>

#include "platform/json/json_text.h"

namespace ps {

ErrorMessageAppLovin ErrorMessageAppLovin::From(const ps::AdError& error) {
    ErrorMessageAppLovin out;
    out.error_code = std::string(ps::AdErrorCodeName(error.code));
    out.mediaedNetwork = error.mediatedNetworkMessage;
    out.message = error.message;
    out.adLoadFailureInfo = error.adLoadFailureInfo;
    if (error.waterfall) {
        out.waterfallInfo_Name = error.waterfall->name;
        out.waterfallInfo_TestName = error.waterfall->testName;
        // Latency becomes decimal text, so 1500 is written as a quoted "1500" and not as a JSON
        // number.
        out.waterfallInfo_LatencyMilis = std::to_string(error.waterfall->latencyMillis);
    }
    return out;
}

std::string ErrorMessageAppLovin::ToJson() const {
    // Written by hand into one buffer: the same bytes as the library's dump of the object.
    std::string out;
    out.reserve(256);
    bool first = true;
    const auto put = [&](std::string_view name, const std::optional<std::string>& value) {
        // The first call opens the object and later calls separate the members: two fields give
        // {"a":"x","b":null}. Only an unset value becomes null; an empty string is still written
        // as a string.
        out += first ? '{' : ',';
        first = false;
        ps::json::AppendString(out, name);
        out += ':';
        if (value)
            ps::json::AppendString(out, *value);
        else
            out += "null";
    };
    put("error_code", error_code);
    put("mediaedNetwork", mediaedNetwork);
    put("message", message);
    put("adLoadFailureInfo", adLoadFailureInfo);
    put("waterfallInfo_Name", waterfallInfo_Name);
    put("waterfallInfo_TestName", waterfallInfo_TestName);
    put("waterfallInfo_LatencyMilis", waterfallInfo_LatencyMilis);
    put("game_id", game_id);
    out += '}';
    return out;
}

}  // namespace ps
