#pragma once
// Records the local ad network hands to its callbacks: the loaded-ad record, the error record and a
// reward. Plain values, safe to copy into posted callbacks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ps {

enum class AdFormat { Interstitial, Rewarded, Banner };

/// "INTER", "REWARDED" or "BANNER".
std::string_view AdFormatName(AdFormat format);

/// One advertisement that loaded (or is on screen).
struct AdInfo {
    std::string networkName;  // the network that filled the request
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    double revenue = 0;  // estimated revenue of one showing, in dollars
    bool operator==(const AdInfo&) const = default;
};

enum class AdErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkTimeout,
    SdkNotInitialized,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
};

/// The code's own name ("NoFill", "AdLoadFailed", ...).
std::string_view AdErrorCodeName(AdErrorCode code);

/// The waterfall that served a load.
struct AdWaterfallInfo {
    std::string name;
    std::string testName;
    int64_t latencyMillis = 0;  // time the waterfall took, milliseconds
    bool operator==(const AdWaterfallInfo&) const = default;
};

/// Why a load or a showing failed.
struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string mediatedNetworkMessage;  // the filling network's own text
    std::string message;
    std::string adLoadFailureInfo;
    std::optional<AdWaterfallInfo> waterfall;  // none for display failures
    bool operator==(const AdError&) const = default;

    /// One line for logs: "AdLoadFailed: <message> (network: <mediated message>)".
    std::string ToString() const;
};

/// What a rewarded advertisement grants when watched to the end.
struct AdReward {
    std::string label;
    int amount = 0;
    bool operator==(const AdReward&) const = default;
};

}  // namespace ps
