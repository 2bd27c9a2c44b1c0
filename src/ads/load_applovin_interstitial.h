/*
 * Adapts the shared loader template to interstitial units: static functions pick the interstitial
 * callbacks, readiness test and load request, and the class passes itself as the template
 * argument.
 */
#pragma once
// Loader of interstitial ad units.
#include "ads/applovin_ad_loader.h"

namespace ps {

namespace Core::Ads {

class LoadAppLovinInterstitial final : public AppLovinAdLoader<LoadAppLovinInterstitial> {
  public:
    static ps::FullscreenAdCallbacks& Callbacks(ps::AdNetworkCallbacks& callbacks) {
        return callbacks.interstitial;
    }
    static bool IsReady(ps::AdNetwork& network, const std::string& adUnitId) {
        return network.IsInterstitialReady(adUnitId);
    }
    static void RequestLoad(ps::AdNetwork& network, const std::string& adUnitId) {
        network.LoadInterstitial(adUnitId);
    }

  protected:
    const char* LoaderName() const override { return "LoadAppLovinInterstitial"; }

  private:
    // Friendship opens the non-public members to the base template; the inherited constructors
    // keep the access they have in the base.
    friend class AppLovinAdLoader<LoadAppLovinInterstitial>;
    using AppLovinAdLoader::AppLovinAdLoader;
};

}  // namespace Core::Ads

}  // namespace ps
