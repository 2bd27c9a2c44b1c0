#pragma once
// The clock the ad streams time their showings on: real time since start-up.
#include "platform/core/engine.h"
#include "platform/sdk/ad_network.h"

namespace ps {

/// Seconds of real time since start-up of the engine the running ad network is on (0 without one).
inline float AdsRealtimeSinceStartup() {
    ps::AdNetwork* network = ps::Current<ps::AdNetwork>();
    return network ? network->engine().time().realtimeSinceStartup : 0.0f;
}

}  // namespace ps
