#pragma once
// The analytics half of the tracking fan-out: each tracking list mapped to its analytics event
// ("fb_ad_prompt", "fb_mission_end", ...), plus the session-end events. FirebaseManager owns one and
// joins it to the tracking lists once the analytics SDK is ready. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "analytics/tracking_sender.h"
#include "platform/base/event.h"
#include "platform/sdk/ad_network_types.h"

namespace ps {

class AnalyticsSdk;
class Input;
struct Time;
class TrackingManager;

class FirebaseEvents final : public ITrackingSender {
  public:
    /// `analytics` must outlive this object.
    explicit FirebaseEvents(ps::AnalyticsSdk& analytics) : sdk(analytics) {}
    /// Ends the subscriptions of ListenToApplication.
    ~FirebaseEvents();
    FirebaseEvents(const FirebaseEvents&) = delete;
    FirebaseEvents& operator=(const FirebaseEvents&) = delete;

    /// "fb_ad_prompt": fb_ad_placement, fb_session_id, fb_mission_id (all texts).
    void SendAdPromote(const std::string& placement, const std::string& sessionId, int missionId) override;
    /// "fb_ad_start": as for the prompt.
    void SendAdStart(const std::string& placement, const std::string& sessionId, int missionId) override;
    /// "fb_ad_complete": as for the prompt, then fb_ad_revenue, fb_ad_network and fb_ad_unit (the ad
    /// unit id), all texts.
    void SendAdCompleted(const std::string& placement, const std::string& sessionId, int missionId,
                         const ps::AdInfo& adInfo) override;
    /// "fb_mission_end": fb_mission_mode, fb_mission_result ("WIN"/"LOSE"), fb_mission_id,
    /// fb_mission_duration (all texts).
    void SendMissionEnd(const std::string& missionMode, bool isWin, int missionId,
                        int missionDuration) override;
    /// "fb_buy_shop_item": fb_item_id.
    void SendBuyShopItem(const std::string& itemId) override;
    /// "fb_equip_shop_item": fb_item_id.
    void SendEquipShopItem(const std::string& itemId) override;
    void SendMissionStart(const std::string& missionMode, int missionId) override;
    void SendMissionSkip(const std::string& missionMode, int missionId) override;

    /// Appends the six senders to the six lists of `tracking`, in the order promote, start,
    /// completed, mission end, buy, equip. Once this object is gone its senders do nothing.
    void Join(TrackingManager& tracking);

    /// Writes "On Pause True"/"On Pause False"; when paused and `isReady`, sends "fb_session_result"
    /// with the whole numbers fb_session (the session counter) and fb_session_duration (seconds since
    /// start, cut toward zero).
    void OnApplicationPause(bool paused, bool isReady, double secondsSinceStart);
    /// Sends "fb_session_result" with the whole number fb_session_id (the session counter) and the
    /// fraction fb_session_duration (seconds since start), ready or not.
    void OnApplicationQuit(double secondsSinceStart);
    /// Calls OnApplicationPause on each pause notification of `input` (ready when `isReady` says so)
    /// and OnApplicationQuit on its first quit request, with the real seconds of `time`. `input` and
    /// `time` must outlive this object.
    void ListenToApplication(ps::Input& input, const ps::Time& time, std::function<bool()> isReady);

  private:
    void SendAd(const char* eventName, const std::string& placement, const std::string& sessionId,
                int missionId);

    ps::AnalyticsSdk& sdk;
    ps::ScopedSubscription pauseSubscription, quitSubscription;
    bool quitSent = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace ps
