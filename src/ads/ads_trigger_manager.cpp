#include "ads/ads_trigger_manager.h"
#include "ads/launch_lobby.h"

#include <memory>

#include "ads/applovin_ads.h"
#include "analytics/firebase_manager.h"
#include "analytics/tracking_manager.h"
#include "data/game_data_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace ps {

namespace {

// Callers may pass no callback; calling an empty std::function would throw.
void Run(const std::function<void()>& step) {
    if (step) step();
}

// Does nothing when no screen controls are registered, as do the two helpers below.
void BlockTouch() {
    if (AdsScreenControls* controls = ps::Current<AdsScreenControls>()) controls->BlockTouch();
}

void UnblockTouch() {
    if (AdsScreenControls* controls = ps::Current<AdsScreenControls>()) controls->UnblockTouch();
}

void ShowNoAdsPanel() {
    if (AdsScreenControls* controls = ps::Current<AdsScreenControls>()) controls->ShowNoAdsPanel();
}

/// "Ads Error: " and the stream's message; "NoAds" (nothing to show at the moment of showing) also
/// tells the player.
void ReactToStreamError(const std::string& message) {
    ps::log::Error("Ads Error: " + message);
    if (message == "NoAds") ShowNoAdsPanel();
}

}  // namespace

LaunchLobby::~LaunchLobby() = default;

/// What one request keeps while its advertisement runs.
struct AdsTriggerManager::Request {
    std::string adPlacement;
    std::function<void()> callback;
    // Set once before the stream is subscribed to, so the start and completion reports carry the
    // same level even if the level changes meanwhile.
    int missionId = 0;
    TrackingManager* tracking = nullptr;
    ps::ObjectRef trackingObject;  // reports stop when the fan-out is gone

    TrackingManager* Tracking() const { return trackingObject.IsAlive() ? tracking : nullptr; }
};

AdsTriggerManager::RequestPtr AdsTriggerManager::NewRequest(const std::string& adPlacement,
                                                            std::function<void()> callback) const {
    // Shared because each observer callback copies the pointer; the request lives until the last
    // of them is released.
    auto request = std::make_shared<Request>();
    request->adPlacement = adPlacement;
    request->callback = std::move(callback);
    request->tracking = tracking;
    if (tracking) request->trackingObject = tracking->gameObject().Ref();
    return request;
}

void AdsTriggerManager::Awake() {
    if (ps::GameObject* toggle = enableAdsToggle.Get()) toggle->SetActive(false);
    asEconomyAds.Set(*this);
}

void AdsTriggerManager::Start() {
    // Each lookup may find nothing, so ads and tracking are tested before use.
    ads = scene().FindObjectOfType<AppLovinAds>();
    fb = scene().FindObjectOfType<FirebaseManager>();
    tracking = scene().FindObjectOfType<TrackingManager>();
    SetWaitingForInput(false);
}

void AdsTriggerManager::OnDestroy() {
    asEconomyAds.Reset();
}

void AdsTriggerManager::SetWaitingForInput(bool value) {
    // Listeners run before the field changes, so one that reads the field still sees the old
    // value.
    OnWaitingForInputUpdated.Invoke(value);
    _waitingForInput = value;
}

// A registered session decides; otherwise the saved level does, so level 1 is free of ads and
// level 2 is not. With neither available the answer is false.
bool AdsTriggerManager::IsNoAdsLevel() {
    if (const AdsSessionInfo* session = ps::Current<AdsSessionInfo>()) return session->IsNoAdsLevel();
    return GameDataManager::IsInitialized() && GameDataManager::Instance()->GetLevel() < 2;
}

int AdsTriggerManager::CurrentLevel() {
    if (const AdsSessionInfo* session = ps::Current<AdsSessionInfo>()) return session->CurrentLevel();
    return GameDataManager::IsInitialized() ? GameDataManager::Instance()->GetLevel() : 0;
}

void AdsTriggerManager::ReportStart(const Request& request) {
    if (TrackingManager* fanOut = request.Tracking())
        fanOut->LogAdStart.Invoke(request.adPlacement, TrackingManager::SessionText(), request.missionId);
}

void AdsTriggerManager::ReportCompleted(const Request& request, const AdsEvent& event) {
    // The fan-out takes a plain record, so a completion without one reports an empty AdInfo.
    if (TrackingManager* fanOut = request.Tracking())
        fanOut->LogAdCompleted.Invoke(request.adPlacement, TrackingManager::SessionText(), request.missionId,
                                      event.adInfo_AppLovin.value_or(ps::AdInfo{}));
}

// The callback lets the game go on, so it runs however the request ends: skipped, not ready,
// without a stream, failed or completed.
void AdsTriggerManager::ShowInterstitialAds(const std::string& adPlacement, std::function<void()> onCompleted,
                                            bool checkForNoAdsLevel, const std::string& adsType) {
    RequestPtr request = NewRequest(adPlacement, std::move(onCompleted));
    if (!ads || (checkForNoAdsLevel && IsNoAdsLevel())) {
        Run(request->callback);
        return;
    }
    SetWaitingForInput(false);
    if (!ads->IsInterstitialAdsReady()) {
        ps::log::Error("Interstitial Ads for continue not ready");
        Run(request->callback);
        return;
    }
    BlockTouch();
    // Must come before Subscribe, since a stream may deliver its first event during that call.
    request->missionId = CurrentLevel();
    AdsStream stream = ads->ShowInterstitialAds(adsType);
    if (!stream) {  // an adapter without a stream can never end the showing
        ReactToStreamError("no advertisement stream");
        UnblockTouch();
        Run(request->callback);
        return;
    }
    stream->Subscribe(Observer<AdsEvent>{
        .onNext =
            [request](const AdsEvent& event) {
                if (event.eventName == AdsEvent::OPENED)
                    ReportStart(*request);
                else if (event.eventName == AdsEvent::COMPLETED)
                    ReportCompleted(*request, event);
            },
        .onError =
            [request](const std::string& message) {
                ReactToStreamError(message);
                UnblockTouch();
                Run(request->callback);
            },
        .onCompleted =
            [request] {
                // Touch is released before the callback runs: if the callback starts another
                // advertisement, its new block is not undone here.
                UnblockTouch();
                Run(request->callback);
            },
    });
}

// Here the completion callback grants the reward, so unlike an interstitial it does not run when
// nothing is ready or the stream fails.
void AdsTriggerManager::ShowRewardedAds(const std::string& adPlacement,
                                        std::function<void()> onAdsCompletedEvent,
                                        std::function<void()> onErrorEvent, const std::string& placement,
                                        bool checkForNoAdsLevel) {
    RequestPtr request = NewRequest(adPlacement, std::move(onAdsCompletedEvent));
    if (checkForNoAdsLevel && IsNoAdsLevel()) {
        // On a no-ads level the player gets the reward at once, without a showing.
        Run(request->callback);
        return;
    }
    SetWaitingForInput(false);
    // Without an adapter nothing can be shown: the same as none ready.
    if (!ads || !ads->IsRewardedAdsReady()) {
        ps::log::Error("Rewarded ads not ready");
        Run(onErrorEvent);
        ShowNoAdsPanel();
        return;
    }
    BlockTouch();
    request->missionId = CurrentLevel();
    AdsStream stream = ads->ShowRewaredAds(placement);
    if (!stream) {
        ReactToStreamError("no advertisement stream");
        UnblockTouch();
        return;
    }
    stream->Subscribe(Observer<AdsEvent>{
        .onNext =
            [request](const AdsEvent& event) {
                if (event.eventName == AdsEvent::OPENED) {
                    ReportStart(*request);
                } else if (event.eventName == AdsEvent::COMPLETED) {
                    ReportCompleted(*request, event);
                    // The reward hangs on the COMPLETED event and not on the end of the stream, so
                    // a stream that ends without that event gives none.
                    Run(request->callback);
                }
            },
        // A failed load or showing ends the stream without a reward; the blocker must not stay up.
        .onError =
            [](const std::string& message) {
                ReactToStreamError(message);
                UnblockTouch();
            },
        .onCompleted = [] { UnblockTouch(); },
    });
}

// Without a tracking fan-out in the scene the report is dropped.
void AdsTriggerManager::LogBuyShopItem(const std::string& itemId) {
    if (tracking) tracking->LogBuyShopItem.Invoke(itemId);
}

void AdsTriggerManager::LogEquipShopItem(const std::string& itemId) {
    if (tracking) tracking->LogEquipShopItem.Invoke(itemId);
}

}  // namespace ps
