#pragma once
// The callbacks of the local ad network, grouped by format. Each event gets the ad unit id first.
// They are always raised on the main thread, from the engine's main-thread queue, never from inside
// the call that caused them.
#include <string>

#include "platform/base/event.h"
#include "platform/sdk/ad_network_types.h"

namespace ps {

struct FullscreenAdCallbacks {
    Event<const std::string&, const AdInfo&> onLoaded;
    Event<const std::string&, const AdError&> onLoadFailed;
    Event<const std::string&, const AdInfo&> onDisplayed;
    Event<const std::string&, const AdError&, const AdInfo&> onDisplayFailed;
    Event<const std::string&, const AdInfo&> onHidden;
};

struct RewardedAdCallbacks : FullscreenAdCallbacks {
    /// Raised when a rewarded advertisement was watched to the end (before its onHidden).
    Event<const std::string&, const AdReward&, const AdInfo&> onReceivedReward;
};

struct BannerAdCallbacks {
    Event<const std::string&, const AdInfo&> onLoaded;
    Event<const std::string&, const AdError&> onLoadFailed;
};

struct AdNetworkCallbacks {
    Event<> onSdkInitialized;
    FullscreenAdCallbacks interstitial;
    RewardedAdCallbacks rewarded;
    BannerAdCallbacks banner;
};

}  // namespace ps
