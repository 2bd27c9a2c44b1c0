#pragma once
// The tracking fan-out: every analytics fact of the game is raised on one of the lists here, and the
// attribution and analytics senders listen to them. Also owns the session counter, kept in the
// preference store under "af_session" and carried by every event. Main thread only.
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/sdk/ad_network_types.h"

namespace ps {

class PrivacyConsent;

class Container;
class ITrackingSender;
class PreferenceStore;

class TrackingManager : public ps::Component {
  public:
    static constexpr const char* KEY_SESSION = "af_session";
    static constexpr const char* KEY_LAST_SESSION = "af_last_session";
    static constexpr const char* KEY_LAST_SESSION_DURATION = "af_last_session_duration";

    /// The session counter of this run (1 on the first run); set when the manager starts.
    inline static int session = 0;
    /// The attribution SDK's device id; empty until AppsFlyerManager fills it.
    std::string appsflyerId;

    /// An ad offer was shown: placement, session text, mission id.
    ps::Event<const std::string&, const std::string&, int> LogAdPromote;
    /// An ad started showing: placement, session text, mission id.
    ps::Event<const std::string&, const std::string&, int> LogAdStart;
    /// An ad finished (closed, or reward granted): placement, session text, mission id, the shown ad.
    ps::Event<const std::string&, const std::string&, int, const ps::AdInfo&> LogAdCompleted;
    /// A level ended: "Challenge" or "Main", won, mission id, whole seconds played.
    ps::Event<const std::string&, bool, int, int> LogMissionEnd;
    /// A shop item purchase step completed: item id.
    ps::Event<const std::string&> LogBuyShopItem;
    /// A shop item was equipped: item id.
    ps::Event<const std::string&> LogEquipShopItem;
    /// A level began (loaded for play, a restart too): "Challenge" or "Main", mission id.
    ps::Event<const std::string&, int> LogMissionStart;
    /// A level was skipped: "Challenge" or "Main", mission id.
    ps::Event<const std::string&, int> LogMissionSkip;

    /// Appends the senders of `sender` to the lists, in the order promote, start, completed, mission
    /// end, buy, equip, mission start, mission skip. Once `alive` has expired they do nothing (`sender` may
    /// then be gone).
    void AddSender(ITrackingSender& sender, const std::weak_ptr<bool>& alive);

    /// Takes the preference store bound in the container (as ps::PreferenceStore).
    void Inject(ps::Container& container);
    /// Uses `store` for the session counter (it must outlive this manager).
    void SetPreferences(ps::PreferenceStore& store) { preferences = &store; }

    /// Counts the session (read "af_session", add one, write it back and save; once the player allows
    /// recording, when they have not yet) and subscribes the debug line of each list.
    void Start() override;
    void OnDestroy() override;

    /// The decimal text of the session counter, as passed for `sessionId`.
    static std::string SessionText() { return std::to_string(session); }

  private:
    void CountSession();
    static void Increment();
    void AddDebugLines();

    ps::PreferenceStore* preferences = nullptr;
    ps::PrivacyConsent* consent = nullptr;
    ps::ScopedSubscription consentAnswered;
};

}  // namespace ps
