#pragma once
// What listens to the lists of the tracking fan-out: the attribution manager, the analytics events
// and the remote configuration manager each send these facts to their own service.
#include <string>

#include "platform/sdk/ad_network_types.h"

namespace ps {

class ITrackingSender {
  public:
    virtual ~ITrackingSender() = default;
    /// An ad offer was shown: placement, session text, mission id.
    virtual void SendAdPromote(const std::string& placement, const std::string& sessionId, int missionId) = 0;
    /// An ad started showing.
    virtual void SendAdStart(const std::string& placement, const std::string& sessionId, int missionId) = 0;
    /// An ad finished, with the shown ad.
    virtual void SendAdCompleted(const std::string& placement, const std::string& sessionId, int missionId,
                                 const ps::AdInfo& adInfo) = 0;
    /// A level ended: "Challenge" or "Main", won, mission id, whole seconds played.
    virtual void SendMissionEnd(const std::string& missionMode, bool isWin, int missionId,
                                int missionDuration) = 0;
    /// A shop item purchase step completed.
    virtual void SendBuyShopItem(const std::string& itemId) = 0;
    /// A shop item was equipped.
    virtual void SendEquipShopItem(const std::string& itemId) = 0;
    /// A level began, or was skipped: "Challenge" or "Main", mission id. Only the analytics service
    /// hears of these (the level funnel); a sender for another service leaves them as they are.
    virtual void SendMissionStart(const std::string& missionMode, int missionId) {
        (void)missionMode, (void)missionId;
    }
    virtual void SendMissionSkip(const std::string& missionMode, int missionId) {
        (void)missionMode, (void)missionId;
    }
};

}  // namespace ps
