#pragma once
// The stream of the banner: subscribing shows the banner; each load sends "ads_opened", and 8 seconds
// of real time later "ads_completed" once; a load failure is an error with the JSON of
// ErrorMessageAppLovin, after which the stream hears nothing more. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "ads/ads_event.h"
#include "ads/observable.h"
#include "ads/sdk_listeners.h"

namespace ps {

class AppLovinBanner final : public IObservable<AdsEvent>,
                             public std::enable_shared_from_this<AppLovinBanner> {
  public:
    /// Real seconds from a banner load to its "ads_completed".
    static constexpr float kCompleteSeconds = 8;

    AppLovinBanner(std::string adUnitId, AdNetworkLink adNetwork)
        : bannerAdUnitId(std::move(adUnitId)), network(std::move(adNetwork)) {}
    ObservableSubscription Subscribe(Observer<AdsEvent> observer) override;
    /// Sends "ads_completed" once the shown banner has been up for kCompleteSeconds of real time.
    void update(float dt);
    /// Stops listening to the network.
    void Dispose();

    bool Completed() const { return completed; }

  private:
    void OnAdLoadedEvent(const ps::AdInfo& adInfo);
    void OnAdLoadFailedEvent(const ps::AdError& error);

    ObserverSink<AdsEvent> cb;
    bool completed = true;
    float time = 0;
    std::optional<ps::AdInfo> adInfo;
    AdsEventAppLovin completedEvent;  // refilled at each completion, so sending it does not allocate
    std::string bannerAdUnitId;
    AdNetworkLink network;
    SdkListeners listeners;
};

}  // namespace ps
