#pragma once
// The stream of one rewarded showing. Subscribing loads the next advertisement, sends "ads_opened"
// and asks the network to show; when the reward is granted the latest stream sends "ads_completed"
// with its label and amount, then every stream completes; closed before the reward it only
// completes. "NoAds" is the error when nothing is ready; a load failure of the format while
// subscribed, or a display failure, is an error with the JSON of ErrorMessageAppLovin. Main thread only.
#include <memory>
#include <string>

#include "ads/ads_event.h"
#include "ads/observable.h"
#include "ads/sdk_listeners.h"

namespace ps {

class AppLovinRewared final : public IObservable<AdsEvent>,
                              public std::enable_shared_from_this<AppLovinRewared> {
  public:
    /// Draws a new ObservableId, which becomes LatestObservableId.
    AppLovinRewared(std::string placementName, std::string adUnitId);
    ObservableSubscription Subscribe(Observer<AdsEvent> observer) override;
    /// Stops listening to the network and forgets the subscriber.
    void Dispose();

    bool IsLatest() const { return ObservableId == LatestObservableId; }
    const std::string& PlacementName() const { return placementName; }

    int ObservableId = 0;
    inline static int LatestObservableId = 0;

  private:
    void OnDisplayed();
    void OnDisplayFailed(const ps::AdError& error);
    void OnHidden();
    void OnReward(const ps::AdReward& reward, const ps::AdInfo& adInfo);
    void OnLoadFailed(const ps::AdError& error);

    ObserverSink<AdsEvent> cb;
    std::string placementName;
    float startTime = 0;
    std::string adUnitId_Rewarded;
    SdkListeners listeners;
};

}  // namespace ps
