#pragma once
// Local stand-in for the app-open ad SDK: loads that take `loadSeconds` of real time and fill or
// fail by the configured rates, and a full-screen house advertisement of its own (AppOpenHouseAd)
// for each showing, with the opened, impression, paid, failed and closed events. Independent of
// the ad mediation stand-in (AdNetwork). Callbacks run on the main thread in a later frame. Main
// thread only; it must not outlive its engine.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/object_ref.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/app_open_ad.h"

namespace ps {

class Engine;
class Settings;
class AppOpenHouseAd;

/// Behaviour of the stand-in.
struct AppOpenAdConfig {
    double fill = 1;                // chance that a load that did not fail has an advertisement, 0..1
    double loadSeconds = 1;         // real seconds a load takes
    double loadFailureRate = 0;     // chance that a load fails outright, 0..1
    double displayFailureRate = 0;  // chance that showing fails, 0..1
    double durationSeconds = 3;     // real seconds a self-playing showing stays up
};

namespace app_open_settings {
inline constexpr const char* kFill = "ads.app_open_fill";
inline constexpr const char* kLoadSeconds = "ads.app_open_load_seconds";
inline constexpr const char* kLoadFailureRate = "ads.app_open_load_failure_rate";
inline constexpr const char* kDisplayFailureRate = "ads.app_open_display_failure_rate";
inline constexpr const char* kDurationSeconds = "ads.app_open_duration_seconds";
inline constexpr const char* kUnitId = "ads.app_open_unit_id";  // secret
}  // namespace app_open_settings

class AppOpenAdSdk : public FrameSystem {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenAdError> error)>;

    AppOpenAdSdk(Engine& engine, AppOpenAdConfig config = {}, AdPlayMode mode = AdPlayMode::AutoPlay);
    ~AppOpenAdSdk() override;
    AppOpenAdSdk(const AppOpenAdSdk&) = delete;
    AppOpenAdSdk& operator=(const AppOpenAdSdk&) = delete;

    /// Registers the defaults of the ads.app_open_* keys and reads the behaviour (rates clamped,
    /// bad times replaced by their default, with a warning).
    static AppOpenAdConfig ReadConfig(Settings& settings);
    /// Registers the defaults and reads the ad unit id (a secret).
    static std::string ReadUnitId(Settings& settings);
    /// Whether `id` has the published form: "ca-app-pub-", 16 digits, "/", 10 digits.
    static bool IsWellFormedUnitId(const std::string& id);

    const AppOpenAdConfig& config() const { return config_; }
    void SetConfig(const AppOpenAdConfig& config) { config_ = config; }

    /// Starts a load; `done` gets the advertisement or the error once it resolves. An ad unit id of
    /// the wrong form fails the load.
    void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
              LoadCallback done);
    /// Loads asked for since construction.
    int LoadCount() const { return loads_; }
    /// The app-open advertisement on screen, or nullptr.
    AppOpenHouseAd* showingAd() const;

    void Tick(Engine& engine, FramePhase phase) override;

  private:
    struct PendingLoad {
        std::string adUnitId;
        bool firstVisit = false;
        double left = 0;
        LoadCallback done;
    };
    void Resolve(PendingLoad& load);
    void Show(std::shared_ptr<AppOpenAd> ad);
    template <class F>
    void Post(F task);
    static bool Chance(double probability);

    Engine& engine_;
    AppOpenAdConfig config_;
    AdPlayMode mode_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<PendingLoad> pending_;
    std::vector<PendingLoad> resolving_;
    ObjectRef showing_;
    int loads_ = 0;
    int titleIndex_ = 0;
};

}  // namespace ps
