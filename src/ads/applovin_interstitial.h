#pragma once
// The stream of one interstitial showing. Subscribing loads the next advertisement, sends
// "ads_opened" and asks the network to show; "ads_completed" follows when the advertisement is
// hidden (only from the latest stream made), then the completion. "NoAds" is the error when nothing is
// ready; a load failure of the format while subscribed is an error with the JSON of
// ErrorMessageAppLovin; a display failure completes the stream. Main thread only.
#include <memory>
#include <string>

#include "ads/ads_event.h"
#include "ads/observable.h"
#include "ads/sdk_listeners.h"

namespace ps {

class AppLovinInterstitial final : public IObservable<AdsEvent>,
                                   public std::enable_shared_from_this<AppLovinInterstitial> {
  public:
    /// Draws a new ObservableId, which becomes LatestObservableId.
    AppLovinInterstitial(std::string placementName, std::string adUnitId);
    ObservableSubscription Subscribe(Observer<AdsEvent> observer) override;
    /// Stops listening to the network.
    void Dispose();

    bool IsLatest() const { return ObservableId == LatestObservableId; }
    const std::string& PlacementName() const { return placementName; }

    int ObservableId = 0;
    inline static int LatestObservableId = 0;

  private:
    void OnDisplayed();
    void OnDisplayFailed();
    void OnHidden(const ps::AdInfo& adInfo);
    void OnLoadFailed(const ps::AdError& error);
    void Send(const std::string& name, float duration, std::optional<ps::AdInfo> adInfo);

    ObserverSink<AdsEvent> cb;
    std::string placementName;
    float startTime = 0;
    std::string adUnitId_Interstitial;
    SdkListeners listeners;
};

}  // namespace ps
