#include "ads/applovin_rewared.h"

#include <limits>

#include "ads/ads_clock.h"
#include "ads/error_message_applovin.h"
#include "ads/load_applovin_rewarded_video.h"
#include "ads/network_placement.h"
#include "platform/base/random.h"
#include "platform/log/log.h"

namespace ps {

using Core::Ads::LoadAppLovinRewardedVideo;

AppLovinRewared::AppLovinRewared(std::string placement, std::string adUnitId)
    : placementName(std::move(placement)), adUnitId_Rewarded(std::move(adUnitId)) {
    ObservableId =
        ps::Random::Shared().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    LatestObservableId = ObservableId;
}

ObservableSubscription AppLovinRewared::Subscribe(Observer<AdsEvent> observer) {
    LoadAppLovinRewardedVideo::StartLoad(adUnitId_Rewarded, true, {}, {});

    cb.Attach(std::move(observer));
    startTime = AdsRealtimeSinceStartup();
    AdsEventAppLovin opened;
    opened.Initialized_AppLovin(AdsEvent::OPENED, placementName, "", 0, 0, std::nullopt);
    cb.OnNext(opened);

    if (auto callbacks = CurrentAdCallbacks()) {
        // The listeners keep the stream alive until it is disposed.
        auto self = shared_from_this();
        ps::RewardedAdCallbacks& events = callbacks->rewarded;
        listeners.Add(callbacks, events.onReceivedReward,
                      [self](const std::string&, const ps::AdReward& reward, const ps::AdInfo& info) {
                          self->OnReward(reward, info);
                      });
        listeners.Add(callbacks, events.onDisplayFailed,
                      [self](const std::string&, const ps::AdError& error, const ps::AdInfo&) {
                          self->OnDisplayFailed(error);
                      });
        listeners.Add(callbacks, events.onHidden,
                      [self](const std::string&, const ps::AdInfo&) { self->OnHidden(); });
        listeners.Add(callbacks, events.onLoadFailed,
                      [self](const std::string&, const ps::AdError& error) { self->OnLoadFailed(error); });
        listeners.Add(callbacks, events.onDisplayed,
                      [self](const std::string&, const ps::AdInfo&) { self->OnDisplayed(); });
    }

    ps::AdNetwork* network = ps::Current<ps::AdNetwork>();
    if (network && network->IsRewardedAdReady(adUnitId_Rewarded)) {
        const std::string placement = NetworkPlacement(placementName);
        ps::log::Error(placement);
        network->ShowRewardedAd(adUnitId_Rewarded, placement);
    } else {
        cb.OnError("NoAds");
        Dispose();  // nothing will be shown: stop listening
    }
    return {};
}

void AppLovinRewared::Dispose() {
    listeners.RemoveAll();
    cb.Forget();
}

void AppLovinRewared::OnDisplayed() {
    if (IsLatest()) LoadAppLovinRewardedVideo::StartLoad(adUnitId_Rewarded, true, {}, {});
}

void AppLovinRewared::OnDisplayFailed(const ps::AdError& error) {
    // Nothing reached the screen: no reward will come, so the requester must hear an end.
    if (!IsLatest()) return;
    cb.OnError(ErrorMessageAppLovin::From(error).ToJson());
    Dispose();
}

void AppLovinRewared::OnHidden() {
    cb.OnCompleted();
    Dispose();
}

void AppLovinRewared::OnReward(const ps::AdReward& reward, const ps::AdInfo& adInfo) {
    if (IsLatest()) {
        AdsEventAppLovin event;
        event.Initialized_AppLovin(AdsEvent::COMPLETED, placementName, reward.label, reward.amount,
                                   AdsRealtimeSinceStartup() - startTime, adInfo);
        cb.OnNext(event);
    }
    cb.OnCompleted();
    Dispose();
}

void AppLovinRewared::OnLoadFailed(const ps::AdError& error) {
    cb.OnError(ErrorMessageAppLovin::From(error).ToJson());
    Dispose();
}

}  // namespace ps
