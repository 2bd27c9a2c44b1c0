#pragma once
// One event of an advertisement showing, as the ad streams deliver it.
#include <optional>
#include <string>

#include "platform/sdk/ad_network_types.h"

namespace ps {

class AdsEvent {
  public:
    static constexpr const char* OPENED = "ads_opened";
    static constexpr const char* COMPLETED = "ads_completed";

    std::string eventName;  // OPENED or COMPLETED
    std::string placement;  // the network placement
    std::string rewardName;
    int rewardAmount = 0;
    float duration = 0;                         // seconds from the subscription to the completion
    std::optional<ps::AdInfo> adInfo_AppLovin;  // the network's loaded-ad record, if any

    virtual ~AdsEvent() = default;
    /// Sets the six fields in order.
    virtual void Initialized_AppLovin(std::string name, std::string place, std::string reward, int amount,
                                      float d, std::optional<ps::AdInfo> adInfo);
};

/// The record the ad network's streams make.
class AdsEventAppLovin : public AdsEvent {
  public:
    void Initialized_AppLovin(std::string name, std::string place, std::string reward, int amount, float d,
                              std::optional<ps::AdInfo> adInfo) override;
};

}  // namespace ps
