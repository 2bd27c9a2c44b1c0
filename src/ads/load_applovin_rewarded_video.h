/*
 * Binds the shared loader template to rewarded units through static functions for the callbacks,
 * the readiness test and the load request. AppLovinRewared calls StartLoad through this class,
 * which inherits it from the template.
 */
#pragma once
// Loader of rewarded ad units.
#include "ads/applovin_ad_loader.h"

namespace ps {

namespace Core::Ads {

class LoadAppLovinRewardedVideo final : public AppLovinAdLoader<LoadAppLovinRewardedVideo> {
  public:
    static ps::FullscreenAdCallbacks& Callbacks(ps::AdNetworkCallbacks& callbacks) {
        return callbacks.rewarded;
    }
    static bool IsReady(ps::AdNetwork& network, const std::string& adUnitId) {
        return network.IsRewardedAdReady(adUnitId);
    }
    static void RequestLoad(ps::AdNetwork& network, const std::string& adUnitId) {
        network.LoadRewardedAd(adUnitId);
    }

  protected:
    const char* LoaderName() const override { return "LoadAppLovinRewardedVideo"; }

  private:
    // Being a base class gives the template no access to non-public members here; this line does.
    friend class AppLovinAdLoader<LoadAppLovinRewardedVideo>;
    using AppLovinAdLoader::AppLovinAdLoader;
};

}  // namespace Core::Ads

}  // namespace ps
