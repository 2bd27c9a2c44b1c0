/*
 * Gives the ad network's enum values their text and joins an AdError into one log line; the
 * returned views point at string literals, so they stay valid for the whole run.
 */
#include "platform/sdk/ad_network_types.h"

namespace ps {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UNKNOWN";
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::SdkNotInitialized:
            return "SdkNotInitialized";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    return "Unspecified";
}

// The adLoadFailureInfo and waterfall fields are left out. NoFill with message "none" and network
// text "empty" gives "NoFill: none (network: empty)".
std::string AdError::ToString() const {
    std::string out(AdErrorCodeName(code));
    out += ": ";
    out += message;
    if (!mediatedNetworkMessage.empty()) out += " (network: " + mediatedNetworkMessage + ")";
    return out;
}

}  // namespace ps
