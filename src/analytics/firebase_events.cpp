#include "analytics/firebase_events.h"

#include <algorithm>
#include <cmath>

#include "analytics/double_text.h"
#include "analytics/tracking_manager.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_sdk.h"

namespace ps {

using ps::EventParam;

namespace {

// Whole seconds, cut toward zero (and kept inside 64 bits).
int64_t WholeSeconds(double seconds) {
    // Clamping lets NaN through, and casting NaN or a value outside 64 bits is undefined, so
    // non-finite input becomes 0 first. The bound 9.2e18 lies just inside the int64_t limit of
    // about 9.22e18. Example: 12.9 gives 12.
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int64_t>(std::clamp(seconds, -9.2e18, 9.2e18));
}

}  // namespace

// Shared by the prompt and start events, which differ only in name; the completed event builds its
// own list because it carries three more parameters.
void FirebaseEvents::SendAd(const char* eventName, const std::string& placement, const std::string& sessionId,
                            int missionId) {
    sdk.LogEvent(eventName, {EventParam::String("fb_ad_placement", placement),
                             EventParam::String("fb_session_id", sessionId),
                             EventParam::String("fb_mission_id", std::to_string(missionId))});
}

void FirebaseEvents::SendAdPromote(const std::string& placement, const std::string& sessionId,
                                   int missionId) {
    SendAd("fb_ad_prompt", placement, sessionId, missionId);
}

void FirebaseEvents::SendAdStart(const std::string& placement, const std::string& sessionId, int missionId) {
    SendAd("fb_ad_start", placement, sessionId, missionId);
}

void FirebaseEvents::SendAdCompleted(const std::string& placement, const std::string& sessionId,
                                     int missionId, const ps::AdInfo& adInfo) {
    sdk.LogEvent("fb_ad_complete", {EventParam::String("fb_ad_placement", placement),
                                    EventParam::String("fb_session_id", sessionId),
                                    EventParam::String("fb_mission_id", std::to_string(missionId)),
                                    EventParam::String("fb_ad_revenue", DoubleText(adInfo.revenue)),
                                    EventParam::String("fb_ad_network", adInfo.networkName),
                                    EventParam::String("fb_ad_unit", adInfo.adUnitId)});
}

void FirebaseEvents::SendMissionEnd(const std::string& missionMode, bool isWin, int missionId,
                                    int missionDuration) {
    sdk.LogEvent("fb_mission_end",
                 {EventParam::String("fb_mission_mode", missionMode),
                  EventParam::String("fb_mission_result", isWin ? "WIN" : "LOSE"),
                  EventParam::String("fb_mission_id", std::to_string(missionId)),
                  EventParam::String("fb_mission_duration", std::to_string(missionDuration))});
}

void FirebaseEvents::SendBuyShopItem(const std::string& itemId) {
    sdk.LogEvent("fb_buy_shop_item", {EventParam::String("fb_item_id", itemId)});
}

void FirebaseEvents::SendEquipShopItem(const std::string& itemId) {
    sdk.LogEvent("fb_equip_shop_item", {EventParam::String("fb_item_id", itemId)});
}

void FirebaseEvents::SendMissionStart(const std::string& missionMode, int missionId) {
    sdk.LogEvent("fb_mission_start", {EventParam::String("fb_mission_mode", missionMode),
                                      EventParam::String("fb_mission_id", std::to_string(missionId))});
}

void FirebaseEvents::SendMissionSkip(const std::string& missionMode, int missionId) {
    sdk.LogEvent("fb_mission_skip", {EventParam::String("fb_mission_mode", missionMode),
                                     EventParam::String("fb_mission_id", std::to_string(missionId))});
}

void FirebaseEvents::Join(TrackingManager& tracking) {
    tracking.AddSender(*this, alive);
}

void FirebaseEvents::OnApplicationPause(bool paused, bool isReady, double secondsSinceStart) {
    ps::log::Debug(std::string("On Pause ") + (paused ? "True" : "False"));
    // The debug line above is written for every change, but an event goes out only on the way into
    // the background and once the SDK is ready.
    if (!paused || !isReady) return;
    sdk.LogEvent("fb_session_result",
                 {EventParam::Long("fb_session", TrackingManager::session),
                  EventParam::Long("fb_session_duration", WholeSeconds(secondsSinceStart))});
}

void FirebaseEvents::OnApplicationQuit(double secondsSinceStart) {
    sdk.LogEvent("fb_session_result", {EventParam::Long("fb_session_id", TrackingManager::session),
                                       EventParam::Double("fb_session_duration", secondsSinceStart)});
}

void FirebaseEvents::ListenToApplication(ps::Input& input_, const ps::Time& time,
                                         std::function<bool()> isReady) {
    pauseSubscription = input_.onPause.Subscribe([this, &time, isReady = std::move(isReady)](bool paused) {
        OnApplicationPause(paused, isReady && isReady(), time.realtimeSinceStartup);
    });
    quitSubscription = input_.onQuitRequested.Subscribe([this, &time] {
        if (quitSent) return;
        quitSent = true;
        OnApplicationQuit(time.realtimeSinceStartup);
    });
}

FirebaseEvents::~FirebaseEvents() {
    *alive = false;
}

}  // namespace ps
