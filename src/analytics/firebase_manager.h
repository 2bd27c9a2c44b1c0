#pragma once
// The remote configuration manager: start-up of the analytics SDK, the fetch-and-activate chain,
// typed questions about the remote values, the analytics senders of the tracking fan-out and the
// conversion-data lookup of marked installs. Reached through Instance().
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "analytics/firebase_events.h"
#include "data/remote_document_source.h"
#include "foundation/global_reference.h"
#include "platform/core/exit_grace.h"
#include "platform/core/routine.h"

namespace ps {

class AnalyticsSdk;
class AppOpenStarter;
class Container;
class PreferenceStore;
class PrivacyConsent;
class Settings;
class WebRequests;
struct WebResponse;
class TrackingManager;

class FirebaseManager : public GlobalReference<FirebaseManager>,
                        public RemoteDocumentSource,
                        public ITrackingSender {
  public:
    /// The SDK dependencies were found and the defaults registered.
    bool isInitialized = false;
    /// Fetch and activation of the remote values have finished.
    bool configFetched = false;
    /// Activated remote values by key, as texts (filled by the fetch chain).
    std::map<std::string, std::string> activatedValues;

    /// "game_data": none before initialisation, else its text (empty when there is no value).
    std::optional<std::string> GetGameData() const override;
    /// "shop_data": as GetGameData.
    std::optional<std::string> GetShopData() const override;
    bool IsConfigFetched() const override { return configFetched; }

    void Awake() override;
    void OnDestroy() override;

    // ---- start-up and remote values (firebase_manager_startup.cpp) ----
    /// Checks the SDK's dependencies, then registers the defaults, joins the tracking fan-out and
    /// fetches and activates the remote values once; configFetched marks the end of that chain.
    void Start() override;
    /// Set with isInitialized once the tracking lists are joined.
    bool IsReady() const { return isReady; }
    /// "banner_interval" in seconds (30 unless the remote configuration says otherwise).
    double GetBannerRefreshTime() const;
    /// The app's store page ("store_link"; the built-in address before initialisation).
    std::string GetStoreLink() const;
    /// "force_update"; false before initialisation.
    bool CanForceUpdate() const;
    /// "continue_interval" in seconds; 30 before initialisation or when the value is empty.
    float GetContinueAdInterval() const;
    /// "swap_interval" in seconds; 30 before initialisation or when the value is empty.
    float GetSwapAdInterval() const;
    /// "items_ads_required" as item id to count; none before initialisation or when the value is
    /// empty. A value that is not a JSON object gives none and a member whose value does not read as
    /// a 32-bit integer is left out, each with a warning.
    std::optional<std::map<std::string, int32_t>> GetItemsAdsRequired() const;
    /// "app_open_ads_from_session": the launch of the day from which app-open ads show (no
    /// initialisation check; values past 32 bits are held at the nearest 32-bit bound).
    int32_t GetAppOpenFromSession() const;
    /// Whether the running program's version is older than "latest_version"; logs both.
    bool GetUpdateVersionCheck() const;
    /// Compares dotted versions component by component ("1.4.9" is older than "1.5.0").
    static bool IsOlderVersion(const std::string& running, const std::string& latest);

    /// The app-open advertisement starter, called when the remote values are in (it sets itself).
    ps::AppOpenStarter* googleMobileAds = nullptr;

    // ---- conversion data (firebase_manager_conversion.cpp) ----
    static constexpr const char* kLookupUrlSetting = "conversion.lookup_url";
    static constexpr const char* kLookupTokenSetting = "conversion.lookup_token";  // secret
    static constexpr const char* kLookupTimeoutSetting = "conversion.lookup_timeout_seconds";
    /// Once per launch: waits for the SDK and the attribution device id, sets "device_model", then
    /// either re-applies stored campaign facts or asks the lookup server once and stores its answer.
    ps::Routine UpdateConversionData();
    /// Sets the "target_*" user property of every stored campaign fact, then "target_user".
    void SetConversionDataProperties();
    /// The preference keys that hold the campaign facts ("appsflyerMediaSource", ...).
    static std::vector<std::string> CampaignPreferenceKeys();

    // ---- tracking (firebase_manager_tracking.cpp) ----
    /// The tracking fan-out whose lists the analytics senders join (else found in the scene).
    TrackingManager* tracking = nullptr;
    /// Takes TrackingManager, ps::AnalyticsSdk, ps::PreferenceStore, ps::WebRequests, ps::Settings
    /// and the player's PrivacyConsent from the container when bound.
    void Inject(ps::Container& container);
    /// Makes the analytics senders write to `sdk` (it must outlive this manager) and sends the
    /// session-end events on the app's pause and quit notifications.
    void SetAnalytics(ps::AnalyticsSdk& sdk);
    /// Appends the six senders to the tracking lists (promote, start, completed, mission end, buy,
    /// equip); done once the analytics SDK is ready. Joining the same fan-out again does nothing.
    void JoinTracking();
    void SendAdPromote(const std::string& placement, const std::string& sessionId, int missionId) override;
    void SendAdStart(const std::string& placement, const std::string& sessionId, int missionId) override;
    void SendAdCompleted(const std::string& placement, const std::string& sessionId, int missionId,
                         const ps::AdInfo& adInfo) override;
    void SendMissionEnd(const std::string& missionMode, bool isWin, int missionId,
                        int missionDuration) override;
    void SendBuyShopItem(const std::string& itemId) override;
    void SendEquipShopItem(const std::string& itemId) override;
    void SendMissionStart(const std::string& missionMode, int missionId) override;
    void SendMissionSkip(const std::string& missionMode, int missionId) override;

  private:
    void InitFirebase();
    void FinishFetch();
    /// The fetch chain stopped before its end (a step was cancelled): nothing is waited for any more.
    void AbandonFetch();
    /// Held from the start of the fetch chain to its end, so a normal exit waits for the answer.
    ps::ExitGrace::Work fetchInFlight;
    double FetchTimeoutSeconds() const;
    std::unique_ptr<FirebaseEvents> analyticsEvents;  // null until an analytics SDK is given
    ps::AnalyticsSdk* analytics = nullptr;
    ps::PreferenceStore* preferences = nullptr;
    ps::WebRequests* web = nullptr;
    ps::Settings* settings = nullptr;
    const ps::PrivacyConsent* consent = nullptr;  // no lookup, and no app-open ad, before the answer
    bool IsMarkedUser() const;
    ps::Routine StartAppOpenAfterTheAnswer();
    void SendLookup(const std::string& body, std::shared_ptr<std::optional<ps::WebResponse>> reply);
    void StoreConversionData(const std::string& text);
    double LookupTimeoutSeconds() const;
    TrackingManager* joinedTracking = nullptr;
    bool isReady = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // SDK callbacks check it
    ps::CurrentInstance<RemoteDocumentSource> asDocumentSource;

    std::optional<std::string> ValueText(const std::string& key) const;
};

}  // namespace ps
