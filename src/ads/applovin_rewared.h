#pragma once
// The stream of one rewarded showing (see FullscreenAdShowing for what every showing does). When
// the reward is granted the latest stream sends "ads_completed" with its label and amount, then
// every stream completes; closed before the reward it only completes. A display failure is an error
// with the JSON of ErrorMessageAppLovin. Disposing also forgets the subscriber. Main thread only.
#include <memory>
#include <string>

#include "ads/fullscreen_ad_showing.h"
#include "ads/load_applovin_rewarded_video.h"

namespace ps {

class AppLovinRewared final : public FullscreenAdShowing<AppLovinRewared> {
  public:
    using Loader = Core::Ads::LoadAppLovinRewardedVideo;
    static constexpr bool kForgetsObserver = true;

    AppLovinRewared(std::string placementName, std::string adUnitId, AdNetworkLink network);

    const std::string& AdUnitId() const { return adUnitId_Rewarded; }
    static void Show(ps::AdNetwork& network, const std::string& adUnitId, const std::string& placement) {
        network.ShowRewardedAd(adUnitId, placement);
    }

  private:
    friend class FullscreenAdShowing<AppLovinRewared>;
    void ListenToFormat(const std::shared_ptr<ps::AdNetworkCallbacks>& callbacks, SdkListeners& into);
    void OnDisplayFailed(const ps::AdError& error);
    void OnHidden(const ps::AdInfo& adInfo);
    void OnReward(const ps::AdReward& reward, const ps::AdInfo& adInfo);

    std::string adUnitId_Rewarded;
};

}  // namespace ps
