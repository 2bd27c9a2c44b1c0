#pragma once
// The ad trigger policy and its tracking fan-out as the economy calls them: the ad layer sits above
// the data layer, so the trigger policy registers itself as Current<EconomyAds>(). Main thread only.
#include <functional>
#include <string>

#include "platform/base/current.h"

namespace ps {

class EconomyAds {
  public:
    static constexpr bool kReachedAsCurrent = true;
    virtual ~EconomyAds() = default;

    /// Requests an interstitial; `onCompleted` runs once whenever the flow may go on (also when none is
    /// shown).
    virtual void ShowInterstitialAds(const std::string& adPlacement, std::function<void()> onCompleted,
                                     bool checkForNoAdsLevel, const std::string& adsType) = 0;
    /// Requests a rewarded advertisement; `onAdsCompletedEvent` runs once it was watched to the end,
    /// `onErrorEvent` when none is ready. An empty `placement` means the network's default.
    virtual void ShowRewardedAds(const std::string& adPlacement, std::function<void()> onAdsCompletedEvent,
                                 std::function<void()> onErrorEvent, const std::string& placement,
                                 bool checkForNoAdsLevel) = 0;
    /// Raises the tracking fan-out's LogBuyShopItem.
    virtual void LogBuyShopItem(const std::string& itemId) = 0;
    /// Raises the tracking fan-out's LogEquipShopItem.
    virtual void LogEquipShopItem(const std::string& itemId) = 0;
};

}  // namespace ps
