/*
 * Fills an event's fields by moving the arguments in; the ad network's event type forwards to the
 * base and adds nothing.
 */
#include "ads/ads_event.h"

namespace ps {

void AdsEvent::Initialized_AppLovin(std::string name, std::string place, std::string reward, int amount,
                                    float d, std::optional<ps::AdInfo> adInfo) {
    eventName = std::move(name);
    placement = std::move(place);
    rewardName = std::move(reward);
    rewardAmount = amount;
    duration = d;
    adInfo_AppLovin = std::move(adInfo);
}

void AdsEventAppLovin::Initialized_AppLovin(std::string name, std::string place, std::string reward,
                                            int amount, float d, std::optional<ps::AdInfo> adInfo) {
    // The qualified name skips virtual dispatch; a plain call would enter this override again
    // without end.
    AdsEvent::Initialized_AppLovin(std::move(name), std::move(place), std::move(reward), amount, d,
                                   std::move(adInfo));
}

}  // namespace ps
