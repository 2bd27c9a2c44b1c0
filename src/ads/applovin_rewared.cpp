#include "ads/applovin_rewared.h"

namespace ps {

AppLovinRewared::AppLovinRewared(std::string placement, std::string adUnitId, AdNetworkLink adNetwork)
    : FullscreenAdShowing(std::move(placement), std::move(adNetwork)),
      adUnitId_Rewarded(std::move(adUnitId)) {}

void AppLovinRewared::ListenToFormat(const std::shared_ptr<ps::AdNetworkCallbacks>& callbacks,
                                     SdkListeners& into) {
    auto self = shared_from_this();
    into.Add(callbacks, callbacks->rewarded.onReceivedReward,
             [self](const std::string&, const ps::AdReward& reward, const ps::AdInfo& info) {
                 self->OnReward(reward, info);
             });
}

void AppLovinRewared::OnDisplayFailed(const ps::AdError& error) {
    // Nothing reached the screen: no reward will come, so the requester must hear an end.
    if (!IsLatest()) return;
    // The error goes first: once Dispose has forgotten the subscriber, OnError would do nothing.
    cb.OnError(ErrorMessageAppLovin::From(error).ToJson());
    Dispose();
}

void AppLovinRewared::OnHidden(const ps::AdInfo&) {
    cb.OnCompleted();
    Dispose();
}

void AppLovinRewared::OnReward(const ps::AdReward& reward, const ps::AdInfo& adInfo) {
    if (IsLatest()) SendSinceStart(AdsEvent::COMPLETED, reward.label, reward.amount, adInfo);
    cb.OnCompleted();
    Dispose();
}

}  // namespace ps
