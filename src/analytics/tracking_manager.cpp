#include "analytics/tracking_manager.h"

#include <limits>

#include "analytics/tracking_sender.h"
#include "data/privacy_consent.h"
#include "platform/core/container.h"
#include "platform/log/log.h"
#include "platform/services/preference_store.h"

namespace ps {

namespace {

// Gives, for example, "Ads Start (placement: shop_sessionId: 4_missionId:12 )".
std::string AdLine(const char* what, const std::string& placement, const std::string& sessionId,
                   int missionId) {
    return std::string(what) + " (placement: " + placement + "_sessionId: " + sessionId +
           "_missionId:" + std::to_string(missionId) + " )";
}

}  // namespace

void TrackingManager::Inject(ps::Container& container) {
    if (auto* store = container.TryResolve<ps::PreferenceStore>()) preferences = store;
    consent = container.TryResolve<ps::PrivacyConsent>();
}

void TrackingManager::Start() {
    if (ps::ConsentGranted(consent)) {
        CountSession();
    } else {
        // Counted when the player allows recording later in this run.
        consentAnswered = consent->onAnswerChanged.Subscribe([this](ps::ConsentAnswer answer) {
            if (answer != ps::ConsentAnswer::Granted) return;
            consentAnswered.Reset();
            CountSession();
        });
    }
    AddDebugLines();
}

void TrackingManager::OnDestroy() {
    consentAnswered.Reset();
    session = 0;  // the run is over
}

void TrackingManager::CountSession() {
    // With no store the count still goes up, so a fresh process reports session 1 instead of 0.
    if (!preferences) {
        ps::log::Error("TrackingManager: no preference store is bound; the session counter is not kept");
        Increment();
        return;
    }
    // On the first run the key is missing and the counter keeps its 0, which becomes 1 below. A
    // stored 7 becomes 8.
    if (preferences->HasKey(KEY_SESSION)) session = preferences->GetInt(KEY_SESSION);
    Increment();
    preferences->SetInt(KEY_SESSION, session);
    // A failed save is only logged. This run keeps its number, but the next one may get the same
    // number again.
    if (!preferences->Save()) ps::log::Warning("TrackingManager: the session counter could not be saved");
}

void TrackingManager::Increment() {
    // A counter at the top of the range stays there rather than wrap to a negative session.
    if (session < std::numeric_limits<int>::max()) ++session;
}

void TrackingManager::AddSender(ITrackingSender& sender, const std::weak_ptr<bool>& alive) {
    ITrackingSender* to = &sender;
    LogAdPromote.Add([to, alive](const std::string& placement, const std::string& sessionId, int missionId) {
        if (!alive.expired()) to->SendAdPromote(placement, sessionId, missionId);
    });
    LogAdStart.Add([to, alive](const std::string& placement, const std::string& sessionId, int missionId) {
        if (!alive.expired()) to->SendAdStart(placement, sessionId, missionId);
    });
    LogAdCompleted.Add([to, alive](const std::string& placement, const std::string& sessionId, int missionId,
                                   const ps::AdInfo& adInfo) {
        if (!alive.expired()) to->SendAdCompleted(placement, sessionId, missionId, adInfo);
    });
    LogMissionEnd.Add([to, alive](const std::string& mode, bool isWin, int missionId, int duration) {
        if (!alive.expired()) to->SendMissionEnd(mode, isWin, missionId, duration);
    });
    LogBuyShopItem.Add([to, alive](const std::string& itemId) {
        if (!alive.expired()) to->SendBuyShopItem(itemId);
    });
    LogEquipShopItem.Add([to, alive](const std::string& itemId) {
        if (!alive.expired()) to->SendEquipShopItem(itemId);
    });
    LogMissionStart.Add([to, alive](const std::string& mode, int missionId) {
        if (!alive.expired()) to->SendMissionStart(mode, missionId);
    });
    LogMissionSkip.Add([to, alive](const std::string& mode, int missionId) {
        if (!alive.expired()) to->SendMissionSkip(mode, missionId);
    });
}

void TrackingManager::AddDebugLines() {
    LogAdPromote.Add([](const std::string& placement, const std::string& sessionId, int missionId) {
        if (ps::log::Enabled(ps::log::Level::Debug))
            ps::log::Debug(AdLine("Ads Promote", placement, sessionId, missionId));
    });
    LogAdStart.Add([](const std::string& placement, const std::string& sessionId, int missionId) {
        if (ps::log::Enabled(ps::log::Level::Debug))
            ps::log::Debug(AdLine("Ads Start", placement, sessionId, missionId));
    });
    LogAdCompleted.Add(
        [](const std::string& placement, const std::string& sessionId, int missionId, const ps::AdInfo&) {
            if (ps::log::Enabled(ps::log::Level::Debug))
                ps::log::Debug(AdLine("Ads Complete", placement, sessionId, missionId));
        });
    LogMissionEnd.Add([](const std::string& missionMode, bool isWin, int missionId, int missionDuration) {
        if (!ps::log::Enabled(ps::log::Level::Debug)) return;
        ps::log::Debug("Mission End (missionMode: " + missionMode + "_isWin: " + (isWin ? "True" : "False") +
                       "_missionId:" + std::to_string(missionId) +
                       "_missionDuration:" + std::to_string(missionDuration) + " )");
    });
    LogBuyShopItem.Add([](const std::string& itemId) {
        if (ps::log::Enabled(ps::log::Level::Debug)) ps::log::Debug("Buy Shop Item (\"" + itemId + "\")");
    });
    LogEquipShopItem.Add([](const std::string& itemId) {
        if (ps::log::Enabled(ps::log::Level::Debug)) ps::log::Debug("Equip Shop Item (\"" + itemId + "\")");
    });
    LogMissionStart.Add([](const std::string& missionMode, int missionId) {
        if (ps::log::Enabled(ps::log::Level::Debug))
            ps::log::Debug("Mission Start (missionMode: " + missionMode +
                           "_missionId:" + std::to_string(missionId) + " )");
    });
    LogMissionSkip.Add([](const std::string& missionMode, int missionId) {
        if (ps::log::Enabled(ps::log::Level::Debug))
            ps::log::Debug("Mission Skip (missionMode: " + missionMode +
                           "_missionId:" + std::to_string(missionId) + " )");
    });
}

}  // namespace ps
