#include "analytics/apps_flyer_manager.h"

#include <cmath>

#include "analytics/double_text.h"
#include "analytics/tracking_manager.h"
#include "data/privacy_consent.h"
#include "platform/core/container.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/device.h"
#include "platform/settings/settings.h"

namespace ps {

void AppsFlyerManager::Inject(ps::Container& container) {
    if (auto* t = container.TryResolve<TrackingManager>()) tracking = t;
    if (auto* s = container.TryResolve<ps::AttributionSdk>()) sdk = s;
    if (auto* s = container.TryResolve<ps::Settings>()) settings = s;
    consent = container.TryResolve<ps::PrivacyConsent>();
}

void AppsFlyerManager::Start() {
    if (!tracking) tracking = scene().FindObjectOfType<TrackingManager>();
    pauseSubscription =
        engine().input().onPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    if (!sdk) {
        ps::log::Error("AppsFlyerManager: no attribution SDK is bound; attribution events are not sent");
        return;
    }
    StartRoutine(StartUp());
}

void AppsFlyerManager::OnDestroy() {
    pauseSubscription.Reset();
    *alive = false;
}

ps::Routine AppsFlyerManager::StartUp() {
    // No device id is made or looked up before the player allows it.
    if (!ps::ConsentGranted(consent)) co_await ps::WaitUntil([this] { return ps::ConsentGranted(consent); });
    std::string devKey = kDefaultDevKey;
    std::string appId = ps::Device::PackageIdentifier();
    if (settings) {
        settings->RegisterDefault(kDevKeySetting, kDefaultDevKey, ps::SettingVisibility::Secret);
        settings->RegisterDefault(kAppIdSetting, appId);
        devKey = settings->GetString(kDevKeySetting, kDefaultDevKey);
        appId = settings->GetString(kAppIdSetting, appId);
    }
    sdk->InitSDK(devKey, appId, this);
    co_await ps::EndOfFrame();

    sdk->StartSDK();
    JoinTracking();
    co_await ps::EndOfFrame();

    if (tracking) tracking->appsflyerId = sdk->GetAppsFlyerId();
    co_await ps::EndOfFrame();
}

void AppsFlyerManager::JoinTracking() {
    if (!tracking) {
        ps::log::Error("AppsFlyerManager: no TrackingManager in the scene; attribution events are not sent");
        return;
    }
    tracking->AddSender(*this, alive);
}

std::string AppsFlyerManager::GetAppsFlyerId() const {
    return sdk ? sdk->GetAppsFlyerId() : std::string();
}

// Shared by the prompt and start events, which differ only in name. Numbers travel as decimal
// text: mission 12 becomes "12".
void AppsFlyerManager::SendAd(const char* eventName, const std::string& placement,
                              const std::string& sessionId, int missionId) {
    if (sdk)
        sdk->SendEvent(eventName, {{"af_ad_placement", placement},
                                   {"af_session_id", sessionId},
                                   {"af_mission_id", std::to_string(missionId)}});
}

void AppsFlyerManager::SendAdPromote(const std::string& placement, const std::string& sessionId,
                                     int missionId) {
    // The name sent is "af_ad_prompt", although the method and the tracking event say "promote".
    SendAd("af_ad_prompt", placement, sessionId, missionId);
}

void AppsFlyerManager::SendAdStart(const std::string& placement, const std::string& sessionId,
                                   int missionId) {
    SendAd("af_ad_start", placement, sessionId, missionId);
}

// Carries the three parameters of SendAd plus revenue, network and format from adInfo; the format
// goes under the key "af_ad_unit".
void AppsFlyerManager::SendAdCompleted(const std::string& placement, const std::string& sessionId,
                                       int missionId, const ps::AdInfo& adInfo) {
    if (sdk)
        sdk->SendEvent("af_ad_complete", {{"af_ad_placement", placement},
                                          {"af_session_id", sessionId},
                                          {"af_mission_id", std::to_string(missionId)},
                                          {"af_ad_revenue", DoubleText(adInfo.revenue)},
                                          {"af_ad_network", adInfo.networkName},
                                          {"af_ad_unit", ps::AdFormatName(adInfo.format)}});
}

// A win on mission 7 with duration 95 sends "WIN", "7" and "95".
void AppsFlyerManager::SendMissionEnd(const std::string& missionMode, bool isWin, int missionId,
                                      int missionDuration) {
    if (sdk)
        sdk->SendEvent("af_mission_end", {{"af_mission_mode", missionMode},
                                          {"af_mission_result", isWin ? "WIN" : "LOSE"},
                                          {"af_mission_id", std::to_string(missionId)},
                                          {"af_mission_duration", std::to_string(missionDuration)}});
}

void AppsFlyerManager::SendBuyShopItem(const std::string& itemId) {
    if (sdk) sdk->SendEvent("af_buy_shop_item", {{"af_item_id", itemId}});
}

void AppsFlyerManager::SendEquipShopItem(const std::string& itemId) {
    if (sdk) sdk->SendEvent("af_equip_shop_item", {{"af_item_id", itemId}});
}

void AppsFlyerManager::OnApplicationPause(bool paused) {
    // Only the change into pause is reported. The duration counts from application start, not from
    // the last resume, so pauses at 75.9 s and 200.2 s send "75" and "200".
    if (!paused || !sdk) return;
    const double seconds = time().realtimeSinceStartup;
    // A NaN or infinite time is replaced by 0 first, because converting it to int64_t would be
    // undefined behaviour.
    sdk->SendEvent("af_session_result",
                   {{"af_session_id", TrackingManager::SessionText()},
                    {"af_session_duration",
                     std::to_string(static_cast<int64_t>(std::isfinite(seconds) ? seconds : 0.0))}});
}

// This callback and the three below only hand their text to AFLog; they change no state of the
// manager.
void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    ps::AttributionSdk::AFLog("didReceiveConversionData", conversionData);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    ps::AttributionSdk::AFLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    ps::AttributionSdk::AFLog("onAppOpenAttribution", attributionData);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    ps::AttributionSdk::AFLog("onAppOpenAttributionFailure", error);
}

}  // namespace ps
