#include "ads/error_message_applovin.h"

#include "platform/base/json_record.h"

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
        out.waterfallInfo_LatencyMilis = std::to_string(error.waterfall->latencyMillis);
    }
    return out;
}

std::string ErrorMessageAppLovin::ToJson() const {
    ps::json::Json out = ps::json::Json::object();
    const auto put = [&out](const char* name, const std::optional<std::string>& value) {
        out[name] = value ? ps::json::Json(*value) : ps::json::Json(nullptr);
    };
    put("error_code", error_code);
    put("mediaedNetwork", mediaedNetwork);
    put("message", message);
    put("adLoadFailureInfo", adLoadFailureInfo);
    put("waterfallInfo_Name", waterfallInfo_Name);
    put("waterfallInfo_TestName", waterfallInfo_TestName);
    put("waterfallInfo_LatencyMilis", waterfallInfo_LatencyMilis);
    put("game_id", game_id);
    return ps::json::Dump(out);
}

}  // namespace ps
