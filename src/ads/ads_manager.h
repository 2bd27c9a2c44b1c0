#pragma once
// The abstract ad adapter: the interface the game asks for streams, and the component base that
// starts the network connection when the component starts.
#include <memory>
#include <string>
#include <string_view>

#include "ads/ads_event.h"
#include "ads/observable.h"
#include "platform/base/event.h"
#include "platform/core/component.h"

namespace ps {

using AdsStream = std::shared_ptr<IObservable<AdsEvent>>;

class IAds {
  public:
    virtual ~IAds() = default;
    /// A stream for one rewarded showing at the network placement `placement`.
    virtual AdsStream ShowRewaredAds(std::string_view placement) = 0;
    virtual void ShowBannerAds() = 0;
    /// A stream for one interstitial showing at the network placement `placement`.
    virtual AdsStream ShowInterstitialAds(std::string_view placement) = 0;
    virtual void RegisterEvents() = 0;
};

class AdsManager : public ps::Component, public IAds {
  public:
    /// Calls Initialized().
    void Start() override { Initialized(); }
    /// Hears the app's pause and resume while enabled.
    void OnEnable() override;
    void OnDisable() override;

    /// Connects to the ad network.
    virtual void Initialized() = 0;
    /// The app was paused (true) or resumed (false). Does nothing here.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void InterstitialReady() {}
    AdsStream ShowRewaredAds(std::string_view) override { return cb; }
    void ShowBannerAds() override {}
    AdsStream ShowInterstitialAds(std::string_view) override { return cb; }
    virtual bool IsInterstitialAdsReady() const = 0;
    virtual bool IsRewardedAdsReady() const = 0;
    void RegisterEvents() override {}

    bool isReady = false;       // the network reported its initialisation
    std::string gamePlacement;  // read by nothing
    AdsStream cb;               // the last stream handed out

  private:
    ps::ScopedSubscription pauseListener;
};

}  // namespace ps
