#pragma once
// The game's connection to the ad network for interstitial, rewarded and banner advertisements. It
// initialises the network, keeps one interstitial and one rewarded advertisement loading through the
// retrying loaders (every 2 seconds after the first 5), keeps the banner up at the bottom of the
// screen with the remote refresh time, and hands out one stream per showing. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ads_manager.h"
#include "ads/applovin_banner.h"
#include "ads/sdk_listeners.h"

namespace ps {

class Container;
class PrivacyConsent;

/// Where the banner's refresh time comes from (the remote configuration).
struct BannerRefreshSource {
    std::function<bool()> configFetched;           // the remote values have arrived
    std::function<double()> GetBannerRefreshTime;  // seconds between banner reloads
};

class AppLovinAds : public AdsManager {
  public:
    static constexpr const char* kUserId = "USER_ID";
    static constexpr const char* kDefaultRewardPlacement = "Reward";

    /// Takes the bound ps::AdNetwork, and the key and unit ids from the bound ps::Settings.
    void Inject(ps::Container& container);
    /// The network it shows advertisements of (the bound one by default).
    void SetNetwork(ps::AdNetwork& adNetwork) { network = AdNetworkLink(&adNetwork); }
    /// Without injected settings, the registered defaults are used.
    void Awake() override;
    void OnDestroy() override;

    /// Starts the network (key, user id) and the periodic fetch, once the privacy question is answered.
    void Initialized() override;
    bool IsInterstitialAdsReady() const override;
    bool IsRewardedAdsReady() const override;
    /// A stream for one interstitial; loads first when nothing is ready.
    AdsStream ShowInterstitialAds(std::string_view placement) override;
    /// A stream for one rewarded advertisement at `placement` ("Reward" when empty).
    AdsStream ShowRewaredAds(std::string_view placement = {}) override;
    void ShowBannerAds() override {}
    void RegisterEvents() override {}
    /// Starts loading when no loader runs for the unit and nothing is ready.
    void FetchInterstitialAds();
    void FetchRewardedAds();
    /// Height of the banner strip as the network reports it.
    float GetBannerHeight() const;
    /// Banner upkeep.
    void Update() override;

    /// Sets the remote configuration the banner refresh waits for.
    void SetBannerRefreshSource(BannerRefreshSource source) { remoteConfig = std::move(source); }

    std::string APP_KEY;
    std::string bannerAdUnitId;
    std::string adUnitId_Rewarded;
    std::string adUnitId_Interstitial;
    std::shared_ptr<AppLovinBanner> banner;
    std::function<void()> OnShowBanner;  // called whenever a new banner stream is made

  private:
    void SdkInitializationCompletedEvent();
    ps::Routine FetchLoop();
    ps::Routine BannerRefresh();

    ps::Routine InitializeAfterTheAnswer();
    void InitializeNetwork();

    BannerRefreshSource remoteConfig;
    const ps::PrivacyConsent* consent = nullptr;  // no advertisement before the player's answer
    AdNetworkLink network;
    SdkListeners listeners;
    bool configured = false;
};

}  // namespace ps
