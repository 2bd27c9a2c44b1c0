#include "ads/applovin_interstitial.h"

namespace ps {

AppLovinInterstitial::AppLovinInterstitial(std::string placement, std::string adUnitId,
                                           AdNetworkLink adNetwork)
    : FullscreenAdShowing(std::move(placement), std::move(adNetwork)),
      adUnitId_Interstitial(std::move(adUnitId)) {}

void AppLovinInterstitial::OnDisplayFailed(const ps::AdError&) {
    // Nothing reached the screen: let the requester go on, as after a showing.
    if (!IsLatest()) return;
    cb.OnCompleted();
    Dispose();
}

void AppLovinInterstitial::OnHidden(const ps::AdInfo& adInfo) {
    if (IsLatest()) {
        // The next advertisement loads before the requester hears of the end.
        Loader::StartLoad(network, adUnitId_Interstitial, true, {}, {});
        SendSinceStart(AdsEvent::COMPLETED, "", 0, adInfo);
    }
    cb.OnCompleted();
    Dispose();
}

}  // namespace ps
