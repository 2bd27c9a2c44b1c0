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
}  // namespace ps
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

    // ---- tracking (firebase_manager_tracking.cpp) ----
    /// The tracking fan-out whose lists the analytics senders join (else found in the scene).
    TrackingManager* tracking = nullptr;
    /// Takes TrackingManager and ps::AnalyticsSdk from the container when bound.
    void Inject(ps::Container& container);
    /// Makes the analytics senders write to `sdk` (it must outlive this manager) and sends the
    /// session-end events on the app's pause and quit notifications.
    void SetAnalytics(ps::AnalyticsSdk& sdk);
    /// Appends the six senders to the tracking lists (promote, start, completed, mission end, buy,
    /// equip); done once the analytics SDK is ready.
    void JoinTracking();
    void SendAdPromote(const std::string& placement, const std::string& sessionId, int missionId);
    void SendAdStart(const std::string& placement, const std::string& sessionId, int missionId);
    void SendAdCompleted(const std::string& placement, const std::string& sessionId, int missionId,
                         const ps::AdInfo& adInfo);
    void SendMissionEnd(const std::string& missionMode, bool isWin, int missionId, int missionDuration);
    void SendBuyShopItem(const std::string& itemId);
    void SendEquipShopItem(const std::string& itemId);

private:
    std::unique_ptr<FirebaseEvents> analyticsEvents;  // null until an analytics SDK is given

    std::optional<std::string> ValueText(const std::string& key) const;
};
