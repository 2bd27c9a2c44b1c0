#pragma once
// The attribution half of the tracking fan-out. On its first frame it initialises and starts the
// attribution SDK, joins its six senders to the tracking lists and hands the SDK's device id to
// TrackingManager; on every pause it reports the session's length. The SDK's conversion callbacks
// only write to its debug log. Main thread only.
#include <memory>
#include <string>

#include "analytics/tracking_sender.h"
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/sdk/ad_network_types.h"
#include "platform/sdk/attribution_sdk.h"

namespace ps {

class PrivacyConsent;

class Container;
class Input;
class Settings;
class TrackingManager;

class AppsFlyerManager : public ps::Component, public ps::AttributionListener, public ITrackingSender {
  public:
    static constexpr const char* kDevKeySetting = "appsflyer.dev_key";  // secret
    static constexpr const char* kAppIdSetting = "appsflyer.app_id";
    static constexpr const char* kDefaultDevKey = "PowerspireLocalDevKey0";

    /// The tracking fan-out (from the container; else the one in the scene when this starts).
    TrackingManager* tracking = nullptr;

    /// Takes TrackingManager, ps::AttributionSdk and ps::Settings from the container when bound.
    void Inject(ps::Container& container);
    /// Uses `attribution` (it must outlive this manager); for a set-up without the container.
    void SetSdk(ps::AttributionSdk& attribution) { sdk = &attribution; }

    /// Starts the start-up routine (each step ends at the end of a frame): initialise the SDK with
    /// the developer key and app id, start it and join the senders, then fill tracking->appsflyerId.
    void Start() override;
    void OnDestroy() override;

    /// "af_session_result" with af_session_id and af_session_duration (whole seconds since start)
    /// when `paused`; nothing on resume.
    void OnApplicationPause(bool paused);
    /// The attribution SDK's device id; empty without an SDK.
    std::string GetAppsFlyerId() const;

    /// "af_ad_prompt": af_ad_placement, af_session_id, af_mission_id.
    void SendAdPromote(const std::string& placement, const std::string& sessionId, int missionId) override;
    /// "af_ad_start": as for the prompt.
    void SendAdStart(const std::string& placement, const std::string& sessionId, int missionId) override;
    /// "af_ad_complete": as for the prompt, then af_ad_revenue, af_ad_network, af_ad_unit (the ad format).
    void SendAdCompleted(const std::string& placement, const std::string& sessionId, int missionId,
                         const ps::AdInfo& adInfo) override;
    /// "af_mission_end": af_mission_mode, af_mission_result ("WIN"/"LOSE"), af_mission_id,
    /// af_mission_duration.
    void SendMissionEnd(const std::string& missionMode, bool isWin, int missionId,
                        int missionDuration) override;
    /// "af_buy_shop_item": af_item_id.
    void SendBuyShopItem(const std::string& itemId) override;
    /// "af_equip_shop_item": af_item_id.
    void SendEquipShopItem(const std::string& itemId) override;

    // Attribution SDK callbacks: each writes its label and the text to the SDK's debug log.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

  private:
    ps::Routine StartUp();
    void JoinTracking();
    void SendAd(const char* eventName, const std::string& placement, const std::string& sessionId,
                int missionId);

    ps::AttributionSdk* sdk = nullptr;
    ps::Settings* settings = nullptr;
    const ps::PrivacyConsent* consent = nullptr;  // the SDK starts once the player allows it
    ps::ScopedSubscription pauseSubscription;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace ps
