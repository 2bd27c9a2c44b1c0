#pragma once
// The remote configuration manager, as far as the data service reads it: whether the fetch has
// finished and the two remote catalog documents. Reached through Instance().
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "analytics/firebase_events.h"
#include "data/remote_document_source.h"
#include "foundation/global_reference.h"

namespace ps {

class AnalyticsSdk;
class Container;
class TrackingManager;

class FirebaseManager : public GlobalReference<FirebaseManager>, public RemoteDocumentSource {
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
    /// Whether the running version `current` is older than "latest_version".
    bool GetUpdateVersionCheck(const std::string& current) const;
    /// Compares dotted versions component by component ("1.4.9" is older than "1.5.0").
    static bool IsOlderVersion(const std::string& running, const std::string& latest);

    // ---- tracking (firebase_manager_tracking.cpp) ----
    /// The tracking fan-out whose lists the analytics senders join (else found in the scene).
    TrackingManager* tracking = nullptr;
    /// Takes TrackingManager and ps::AnalyticsSdk from the container when bound.
    void Inject(ps::Container& container);
    /// Makes the analytics senders write to `sdk` (it must outlive this manager) and sends the
    /// session-end events on the app's pause and quit notifications.
    void SetAnalytics(ps::AnalyticsSdk& sdk);
    /// Appends the six senders to the tracking lists (promote, start, completed, mission end, buy,
    /// equip); done once the analytics SDK is ready. Joining the same fan-out again does nothing.
    void JoinTracking();
    void SendAdPromote(const std::string& placement, const std::string& sessionId, int missionId);
    void SendAdStart(const std::string& placement, const std::string& sessionId, int missionId);
    void SendAdCompleted(const std::string& placement, const std::string& sessionId, int missionId,
                         const ps::AdInfo& adInfo);
    void SendMissionEnd(const std::string& missionMode, bool isWin, int missionId, int missionDuration);
    void SendBuyShopItem(const std::string& itemId);
    void SendEquipShopItem(const std::string& itemId);

private:
    void InitFirebase();
    void FinishFetch();
    std::unique_ptr<FirebaseEvents> analyticsEvents;  // null until an analytics SDK is given
    ps::AnalyticsSdk* analytics = nullptr;
    TrackingManager* joinedTracking = nullptr;
    bool isReady = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // SDK callbacks check it

    std::optional<std::string> ValueText(const std::string& key) const;
};

}  // namespace ps
