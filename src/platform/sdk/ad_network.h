#pragma once
// Local stand-in for the ad mediation SDK: initialisation with a key and a user id; interstitial,
// rewarded and banner ad units; loads that take `loadSeconds` of real time and fill or fail as the
// configuration says; readiness per unit; full-screen house advertisements drawn on the UI canvas; a
// banner at the bottom of the screen; and a mediation debugger screen.
//
// Every callback (AdNetworkCallbacks) is posted to the engine's main-thread queue, so it runs in a
// later frame and never inside the call that caused it. Load timers tick in the engine's
// BeforeUpdate phase on real time. Main thread only; the network must not outlive its engine. The
// game scene binds it in the engine's container for the ad code.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/object_ref.h"
#include "platform/sdk/ad_network_callbacks.h"
#include "platform/sdk/ad_network_settings.h"

namespace ps {

class Engine;
class HouseAd;

/// How a shown advertisement ends: by itself after its duration (headless runs and tests), or when
/// a person closes it.
enum class AdPlayMode { AutoPlay, Interactive };

enum class AdUnitState { Idle, Loading, Ready, Showing, Failed };

/// "Idle", "Loading", "Ready", "Showing" or "Failed".
std::string_view AdUnitStateName(AdUnitState state);

enum class BannerPosition { BottomCenter, TopCenter };

/// What the debugger lists for one ad unit.
struct AdUnitStatus {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    AdUnitState state = AdUnitState::Idle;
    std::string lastError;  // code name of the last failure, empty when none
};

class AdNetwork : public FrameSystem {
  public:
    /// Registers its load timers with `engine`.
    explicit AdNetwork(Engine& engine, AdNetworkConfig config = {}, AdPlayMode mode = AdPlayMode::AutoPlay);
    /// Removes its overlays; callbacks still queued are dropped.
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const AdNetworkConfig& config() const { return config_; }
    /// Applies at once: a running load resolves by the new fill and failure rates.
    void SetConfig(const AdNetworkConfig& config) { config_ = config; }
    AdPlayMode mode() const { return mode_; }
    /// The engine it runs on.
    Engine& engine() const { return engine_; }

    AdNetworkCallbacks& callbacks() { return *callbacks_; }
    /// The callbacks as a weak reference, for listeners that may outlive the network.
    std::weak_ptr<AdNetworkCallbacks> callbacksRef() const { return callbacks_; }

    // --- start-up ---
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void SetUserId(std::string id) { userId_ = std::move(id); }
    const std::string& userId() const { return userId_; }
    /// Posts onSdkInitialized. Without an SDK key it logs an error and stays uninitialised (loads then fail).
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    // --- full-screen advertisements ---
    /// Starts a load of the unit; a load already running for it is left alone. Posts onLoaded or
    /// onLoadFailed.
    void LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, AdFormat::Interstitial); }
    void LoadRewardedAd(const std::string& adUnitId) { Load(adUnitId, AdFormat::Rewarded); }
    bool IsInterstitialReady(const std::string& adUnitId) const {
        return IsReady(adUnitId, AdFormat::Interstitial);
    }
    bool IsRewardedAdReady(const std::string& adUnitId) const {
        return IsReady(adUnitId, AdFormat::Rewarded);
    }
    /// Shows the unit's loaded advertisement (it is used up). Posts onDisplayed, later onHidden (and
    /// onReceivedReward first for a rewarded one watched to the end); or onDisplayFailed when nothing
    /// is ready, another advertisement is on screen, or the display fails.
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                          const std::string& customData = {}) {
        Show(adUnitId, AdFormat::Interstitial, placement, customData);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {}) {
        Show(adUnitId, AdFormat::Rewarded, placement, customData);
    }
    /// The full-screen advertisement on screen, or nullptr.
    HouseAd* showingAd() const;
    /// Placement passed with the latest showing request ("" when none was given).
    const std::string& lastShowPlacement() const { return lastShowPlacement_; }

    // --- banner ---
    /// Declares a banner unit at `position` (hidden until ShowBanner).
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    /// "ad_refresh_seconds" (seconds between reloads while shown, default 30) and "adaptive_banner" are
    /// understood; other keys are kept.
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value);
    /// Shows the banner and loads it when it has nothing loaded and no load running. Posts the banner
    /// callbacks; a shown banner reloads every refresh period.
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    /// Height of the banner strip in reference pixels; 0 for an unknown unit.
    float GetBannerHeight(const std::string& adUnitId) const;
    /// A banner's extra parameter, or "" when unset.
    std::string BannerExtraParameter(const std::string& adUnitId, const std::string& key) const;
    bool IsBannerShown(const std::string& adUnitId) const;

    // --- debugging ---
    /// Opens the screen that lists every ad unit and its state (once; a second call leaves it open).
    void ShowMediationDebugger();
    bool IsMediationDebuggerShown() const { return debugger_.IsAlive(); }
    /// Load requests received for `adUnitId` (including ones ignored because a load was running).
    int LoadRequestCount(const std::string& adUnitId) const;
    /// Every unit seen so far, in id order.
    std::vector<AdUnitStatus> Units() const;

    void Tick(Engine& engine, FramePhase phase) override;

  private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        AdUnitState state = AdUnitState::Idle;
        double loadLeft = 0;        // real seconds until the running load resolves
        double loadTook = 0;        // real seconds the running load takes
        bool loading = false;       // a load is running
        bool loadedBehind = false;  // a load finished while the unit's advertisement was on screen
        int loadRequests = 0;
        std::string lastError;
        // banner only
        BannerPosition position = BannerPosition::BottomCenter;
        bool bannerShown = false;
        double refreshLeft = 0;  // real seconds until a shown, loaded banner reloads
        std::map<std::string, std::string, std::less<>> extras;
        ObjectRef bannerView;
        AdInfo info;        // what a load of this unit reports, made once
        AdError loadError;  // the last failed load, refilled in place
    };

    Unit& UnitOf(const std::string& adUnitId, AdFormat format);
    const Unit* FindUnit(const std::string& adUnitId) const;
    void Load(const std::string& adUnitId, AdFormat format);
    bool IsReady(const std::string& adUnitId, AdFormat format) const;
    void Show(const std::string& adUnitId, AdFormat format, const std::string& placement,
              const std::string& customData);
    void ResolveLoad(const std::string& adUnitId, Unit& unit);
    void OnFullscreenClosed(const std::string& adUnitId, AdFormat format, bool watched);
    void ShowBannerView(const std::string& adUnitId, Unit& unit);
    double BannerRefreshSeconds(const Unit& unit) const;
    AdInfo InfoFor(const std::string& adUnitId, AdFormat format) const;
    const char* NextTitle();
    /// Queues `task` for the main-thread queue; it is dropped if the network is gone by then.
    template <class F>
    void Post(F task);
    bool Chance(double probability);

    Engine& engine_;
    AdNetworkConfig config_;
    AdPlayMode mode_;
    std::shared_ptr<AdNetworkCallbacks> callbacks_ = std::make_shared<AdNetworkCallbacks>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string sdkKey_;
    std::string userId_;
    bool initialized_ = false;
    std::map<std::string, Unit, std::less<>> units_;
    ObjectRef showing_;
    std::string showingUnit_;
    std::string lastShowPlacement_;
    ObjectRef debugger_;
    int titleIndex_ = 0;
};

}  // namespace ps
