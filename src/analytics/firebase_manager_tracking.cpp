// FirebaseManager's part in the tracking fan-out: the analytics senders and the session-end events.
#include "analytics/firebase_manager.h"
#include "analytics/tracking_manager.h"
#include "data/privacy_consent.h"
#include "platform/core/container.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/services/preference_store.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"

namespace ps {

void FirebaseManager::Inject(ps::Container& container) {
    if (auto* t = container.TryResolve<TrackingManager>()) tracking = t;
    if (auto* sdk = container.TryResolve<ps::AnalyticsSdk>()) SetAnalytics(*sdk);
    if (auto* store = container.TryResolve<ps::PreferenceStore>()) preferences = store;
    if (auto* requests = container.TryResolve<ps::WebRequests>()) web = requests;
    consent = container.TryResolve<ps::PrivacyConsent>();
    if (auto* s = container.TryResolve<ps::Settings>()) {
        settings = s;
        settings->RegisterDefault(kLookupUrlSetting, "");
        settings->RegisterDefault(kLookupTokenSetting, "", ps::SettingVisibility::Secret);
        settings->RegisterDefault(kLookupTimeoutSetting, 20.0);
    }
}

void FirebaseManager::SetAnalytics(ps::AnalyticsSdk& sdk) {
    analytics = &sdk;
    analyticsEvents = std::make_unique<FirebaseEvents>(sdk);
    analyticsEvents->ListenToApplication(engine().input(), engine().time(), [this] { return isInitialized; });
}

// Connects the event sender to the tracking lists, called from InitFirebase. A manager received
// through Inject wins; the scene is searched only when there is none.
void FirebaseManager::JoinTracking() {
    if (!tracking) tracking = scene().FindObjectOfType<TrackingManager>();
    if (!tracking || !analyticsEvents) {
        ps::log::Error(
            tracking ? "FirebaseManager: no analytics SDK; analytics events are not sent"
                     : "FirebaseManager: no TrackingManager in the scene; analytics events are not sent");
        return;
    }
    if (joinedTracking == tracking) return;  // once per fan-out
    // Remembers the manager that was joined. Joining the same one again would subscribe the sender
    // twice and send each event twice.
    joinedTracking = tracking;
    analyticsEvents->Join(*tracking);
}

// Like the other Send methods, this passes the event straight to the sender without going through
// the tracking lists. With no SDK set, the call is dropped silently.
void FirebaseManager::SendAdPromote(const std::string& placement, const std::string& sessionId,
                                    int missionId) {
    if (analyticsEvents) analyticsEvents->SendAdPromote(placement, sessionId, missionId);
}

void FirebaseManager::SendAdStart(const std::string& placement, const std::string& sessionId, int missionId) {
    if (analyticsEvents) analyticsEvents->SendAdStart(placement, sessionId, missionId);
}

void FirebaseManager::SendAdCompleted(const std::string& placement, const std::string& sessionId,
                                      int missionId, const ps::AdInfo& adInfo) {
    if (analyticsEvents) analyticsEvents->SendAdCompleted(placement, sessionId, missionId, adInfo);
}

void FirebaseManager::SendMissionEnd(const std::string& missionMode, bool isWin, int missionId,
                                     int missionDuration) {
    if (analyticsEvents) analyticsEvents->SendMissionEnd(missionMode, isWin, missionId, missionDuration);
}

void FirebaseManager::SendBuyShopItem(const std::string& itemId) {
    if (analyticsEvents) analyticsEvents->SendBuyShopItem(itemId);
}

void FirebaseManager::SendEquipShopItem(const std::string& itemId) {
    if (analyticsEvents) analyticsEvents->SendEquipShopItem(itemId);
}

void FirebaseManager::SendMissionStart(const std::string& missionMode, int missionId) {
    if (analyticsEvents) analyticsEvents->SendMissionStart(missionMode, missionId);
}

void FirebaseManager::SendMissionSkip(const std::string& missionMode, int missionId) {
    if (analyticsEvents) analyticsEvents->SendMissionSkip(missionMode, missionId);
}

}  // namespace ps
