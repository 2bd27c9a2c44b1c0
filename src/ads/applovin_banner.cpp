#include "ads/applovin_banner.h"

#include "ads/error_message_applovin.h"
#include "platform/log/log.h"

namespace ps {

ObservableSubscription AppLovinBanner::Subscribe(Observer<AdsEvent> observer) {
    cb.Attach(std::move(observer));
    if (auto callbacks = network.callbacks()) {
        auto self = shared_from_this();
        listeners.Add(callbacks, callbacks->banner.onLoaded,
                      [self](const std::string&, const ps::AdInfo& info) { self->OnAdLoadedEvent(info); });
        listeners.Add(
            callbacks, callbacks->banner.onLoadFailed,
            [self](const std::string&, const ps::AdError& error) { self->OnAdLoadFailedEvent(error); });
    }
    if (ps::AdNetwork* live = network.get()) live->ShowBanner(bannerAdUnitId);
    return {};
}

void AppLovinBanner::Dispose() {
    listeners.RemoveAll();
}

void AppLovinBanner::OnAdLoadedEvent(const ps::AdInfo& info) {
    adInfo = info;
    // The completion's copy gets its room here, with the load, not when the banner completes.
    if (!completedEvent.adInfo_AppLovin) completedEvent.adInfo_AppLovin = info;
    ps::log::Error("OnBannerAdLoadedEvent");
    time = network.RealtimeSinceStartup();
    completed = false;
    AdsEventAppLovin event;
    event.Initialized_AppLovin(AdsEvent::OPENED, "", "", 0, 0, std::nullopt);
    cb.OnNext(event);
}

void AppLovinBanner::update(float) {
    if (completed) return;
    const float elapsed = network.RealtimeSinceStartup() - time;
    if (elapsed < kCompleteSeconds) return;
    completed = true;
    ps::log::Error("OnBannerComplete");
    // The info is copied into the room of the last event's (moves keep it), not into a new one.
    std::optional<ps::AdInfo> info = std::move(completedEvent.adInfo_AppLovin);
    if (info && adInfo)
        *info = *adInfo;
    else
        info = adInfo;
    completedEvent.Initialized_AppLovin(AdsEvent::COMPLETED, "", "", 0, elapsed, std::move(info));
    cb.OnNext(completedEvent);
}

void AppLovinBanner::OnAdLoadFailedEvent(const ps::AdError& error) {
    auto keep = shared_from_this();  // the error reaction may drop the last outside reference
    ps::log::Error("OnBannerAdLoadFailedEvent");
    cb.OnError(ErrorMessageAppLovin::From(error).ToJson());
    Dispose();
}

}  // namespace ps
