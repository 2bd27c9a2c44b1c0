#include "ads/applovin_interstitial.h"

#include <limits>

#include "ads/ads_clock.h"
#include "ads/error_message_applovin.h"
#include "ads/load_applovin_interstitial.h"
#include "ads/network_placement.h"
#include "platform/base/random.h"
#include "platform/log/log.h"

namespace ps {

using Core::Ads::LoadAppLovinInterstitial;

AppLovinInterstitial::AppLovinInterstitial(std::string placement, std::string adUnitId)
    : placementName(std::move(placement)), adUnitId_Interstitial(std::move(adUnitId)) {
    ObservableId =
        ps::Random::Shared().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    LatestObservableId = ObservableId;
}

ObservableSubscription AppLovinInterstitial::Subscribe(Observer<AdsEvent> observer) {
    LoadAppLovinInterstitial::StartLoad(adUnitId_Interstitial, true, {}, {});

    if (auto callbacks = CurrentAdCallbacks()) {
        // The listeners keep the stream alive until it is disposed.
        auto self = shared_from_this();
        ps::FullscreenAdCallbacks& events = callbacks->interstitial;
        listeners.Add(callbacks, events.onLoadFailed,
                      [self](const std::string&, const ps::AdError& error) { self->OnLoadFailed(error); });
        listeners.Add(callbacks, events.onHidden,
                      [self](const std::string&, const ps::AdInfo& info) { self->OnHidden(info); });
        listeners.Add(
            callbacks, events.onDisplayFailed,
            [self](const std::string&, const ps::AdError&, const ps::AdInfo&) { self->OnDisplayFailed(); });
        listeners.Add(callbacks, events.onDisplayed,
                      [self](const std::string&, const ps::AdInfo&) { self->OnDisplayed(); });
    }

    cb.Attach(std::move(observer));
    startTime = AdsRealtimeSinceStartup();
    Send(AdsEvent::OPENED, 0, std::nullopt);

    ps::AdNetwork* network = ps::Current<ps::AdNetwork>();
    if (network && network->IsInterstitialReady(adUnitId_Interstitial)) {
        const std::string placement = NetworkPlacement(placementName);
        ps::log::Error(placement);
        network->ShowInterstitial(adUnitId_Interstitial, placement);
    } else {
        cb.OnError("NoAds");
        Dispose();  // nothing will be shown: stop listening
    }
    return {};
}

void AppLovinInterstitial::Dispose() {
    listeners.RemoveAll();
}

void AppLovinInterstitial::Send(const std::string& name, float duration, std::optional<ps::AdInfo> adInfo) {
    AdsEventAppLovin event;
    event.Initialized_AppLovin(name, placementName, "", 0, duration, std::move(adInfo));
    cb.OnNext(event);
}

void AppLovinInterstitial::OnDisplayed() {
    if (IsLatest()) LoadAppLovinInterstitial::StartLoad(adUnitId_Interstitial, true, {}, {});
}

void AppLovinInterstitial::OnDisplayFailed() {
    // Nothing reached the screen: let the requester go on, as after a showing.
    if (!IsLatest()) return;
    cb.OnCompleted();
    Dispose();
}

void AppLovinInterstitial::OnHidden(const ps::AdInfo& adInfo) {
    if (IsLatest()) {
        AdsEventAppLovin event;
        event.Initialized_AppLovin(AdsEvent::COMPLETED, placementName, "", 0,
                                   AdsRealtimeSinceStartup() - startTime, adInfo);
        LoadAppLovinInterstitial::StartLoad(adUnitId_Interstitial, true, {}, {});
        cb.OnNext(event);
    }
    cb.OnCompleted();
    Dispose();
}

void AppLovinInterstitial::OnLoadFailed(const ps::AdError& error) {
    cb.OnError(ErrorMessageAppLovin::From(error).ToJson());
    Dispose();
}

}  // namespace ps
