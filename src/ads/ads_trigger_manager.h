#pragma once
// The trigger policy every interstitial and rewarded advertisement goes through. It applies the
// no-ads rule of the first levels, asks the adapter whether an advertisement is ready, raises the
// touch blocker while one is on screen, reports "ads_opened" / "ads_completed" to the tracking
// fan-out and calls the requester back. It keeps no list of requests and never serialises them.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "ads/ads_event.h"
#include "data/economy_ads.h"
#include "platform/base/current.h"
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class AppLovinAds;
class FirebaseManager;
class TrackingManager;

/// The touch blocker and the no-ads notice as the policy drives them; UIManager registers itself as
/// Current<AdsScreenControls>().
class AdsScreenControls {
  public:
    static constexpr bool kReachedAsCurrent = true;
    virtual ~AdsScreenControls() = default;
    /// Raises the full-screen touch blocker.
    virtual void BlockTouch() = 0;
    /// Lowers it (nothing happens when it is down).
    virtual void UnblockTouch() = 0;
    /// Tells the player that no advertisement is available.
    virtual void ShowNoAdsPanel() = 0;
};

/// What the policy reads from the session flow; GameManager registers itself as Current<AdsSessionInfo>().
/// Without one, the rule is read as for a session with no level loaded: the player's level below 2 is
/// a no-ads level.
class AdsSessionInfo {
  public:
    static constexpr bool kReachedAsCurrent = true;
    virtual ~AdsSessionInfo() = default;
    /// The player is on one of the first levels of normal mode.
    virtual bool IsNoAdsLevel() const = 0;
    /// The level number reported as the mission id.
    virtual int CurrentLevel() const = 0;
};

class AdsTriggerManager : public ps::Component, public EconomyAds {
  public:
    /// The level number reported as the mission id (see AdsSessionInfo); the player's level without one.
    static int CurrentLevel();
    /// Hides the toggle and becomes the economy's trigger policy.
    void Awake() override;
    /// Finds the adapter, the remote configuration and the tracking fan-out; waitingForInput = false.
    void Start() override;
    void OnDestroy() override;

    /// Shows an interstitial at the network placement `adsType`, tracked as `adPlacement`. `onCompleted`
    /// runs once whenever the flow may go on: after the advertisement, after an error, or at once when
    /// none is shown (no adapter, a no-ads level with `checkForNoAdsLevel`, or none ready).
    void ShowInterstitialAds(const std::string& adPlacement, std::function<void()> onCompleted,
                             bool checkForNoAdsLevel, const std::string& adsType) override;
    /// Shows a rewarded advertisement at the network placement `placement` (empty: the adapter's
    /// default). `onAdsCompletedEvent` runs once when it was watched to the end, before the blocker
    /// goes, or at once on a no-ads level with `checkForNoAdsLevel`. When none is ready (or there is no
    /// adapter) `onErrorEvent` runs, then the no-ads panel opens; the reward is not granted.
    void ShowRewardedAds(const std::string& adPlacement, std::function<void()> onAdsCompletedEvent,
                         std::function<void()> onErrorEvent, const std::string& placement,
                         bool checkForNoAdsLevel) override;
    void LogBuyShopItem(const std::string& itemId) override;
    void LogEquipShopItem(const std::string& itemId) override;

    bool waitingForInput() const { return _waitingForInput; }
    /// Always false.
    bool NoAds() const { return false; }

    /// Raised with the new value before waitingForInput changes.
    ps::Event<bool> OnWaitingForInputUpdated;

    /// The "enable ads" toggle of the scene; hidden at creation, read by nothing.
    ps::ObjectRef enableAdsToggle;
    AppLovinAds* ads = nullptr;
    FirebaseManager* fb = nullptr;
    TrackingManager* tracking = nullptr;

  private:
    struct Request;
    using RequestPtr = std::shared_ptr<Request>;

    /// A request's context; it reaches the tracking fan-out only while that is alive.
    RequestPtr NewRequest(const std::string& adPlacement, std::function<void()> callback) const;
    void SetWaitingForInput(bool value);
    /// The session's no-ads rule and mission id (see AdsSessionInfo).
    static bool IsNoAdsLevel();
    static void ReportStart(const Request& request);
    static void ReportCompleted(const Request& request, const AdsEvent& event);

    bool _waitingForInput = false;
    ps::CurrentInstance<EconomyAds> asEconomyAds;
};

}  // namespace ps
