#pragma once
// The JSON form of an ad load failure handed to the ad streams' error reactions:
// {"error_code":"NoFill","mediaedNetwork":"...","message":"...","adLoadFailureInfo":"...",
//  "waterfallInfo_Name":"...","waterfallInfo_TestName":"...","waterfallInfo_LatencyMilis":"1500","game_id":null}
#include <optional>
#include <string>

#include "platform/sdk/ad_network_types.h"

namespace ps {

struct ErrorMessageAppLovin {
    // A field that is not set is written as null.
    std::optional<std::string> error_code;
    std::optional<std::string> mediaedNetwork;
    std::optional<std::string> message;
    std::optional<std::string> adLoadFailureInfo;
    std::optional<std::string> waterfallInfo_Name;
    std::optional<std::string> waterfallInfo_TestName;
    std::optional<std::string> waterfallInfo_LatencyMilis;  // milliseconds, in decimal
    std::optional<std::string> game_id;                     // never set

    /// The message of an error record; without waterfall information the three waterfall fields stay null.
    static ErrorMessageAppLovin From(const ps::AdError& error);
    /// One object, members in field order, no spaces.
    std::string ToJson() const;
};

}  // namespace ps
