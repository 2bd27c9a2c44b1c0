#pragma once
// The stream of one interstitial showing (see FullscreenAdShowing for what every showing does).
// "ads_completed" follows when the advertisement is hidden (only from the latest stream made), then
// the completion; a display failure completes the stream. Main thread only.
#include <memory>
#include <string>

#include "ads/fullscreen_ad_showing.h"
#include "ads/load_applovin_interstitial.h"

namespace ps {

class AppLovinInterstitial final : public FullscreenAdShowing<AppLovinInterstitial> {
  public:
    using Loader = Core::Ads::LoadAppLovinInterstitial;
    static constexpr bool kForgetsObserver = false;

    AppLovinInterstitial(std::string placementName, std::string adUnitId, AdNetworkLink network);

    const std::string& AdUnitId() const { return adUnitId_Interstitial; }
    static void Show(ps::AdNetwork& network, const std::string& adUnitId, const std::string& placement) {
        network.ShowInterstitial(adUnitId, placement);
    }

  private:
    friend class FullscreenAdShowing<AppLovinInterstitial>;
    void ListenToFormat(const std::shared_ptr<ps::AdNetworkCallbacks>&, SdkListeners&) {}
    void OnDisplayFailed(const ps::AdError& error);
    void OnHidden(const ps::AdInfo& adInfo);

    std::string adUnitId_Interstitial;
};

}  // namespace ps
