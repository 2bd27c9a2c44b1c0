#pragma once
// Real time for the ad streams, which are not components.
#include "platform/core/engine.h"

namespace ps {

/// Seconds of real time since start-up of the running engine (0 without one).
inline float AdsRealtimeSinceStartup() {
    ps::Engine* engine = ps::Current<ps::Engine>();
    return engine ? engine->time().realtimeSinceStartup : 0.0f;
}

}  // namespace ps
