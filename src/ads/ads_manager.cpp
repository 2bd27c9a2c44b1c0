/*
 * Forwards the engine's pause events to the component while it is enabled; the listener captures
 * this, so OnDisable must remove it.
 */
#include "ads/ads_manager.h"

#include "platform/core/engine.h"

namespace ps {

void AdsManager::OnEnable() {
    if (ps::Engine* engine = ps::Current<ps::Engine>())
        pauseListener = engine->input().onPause.Add([this](bool paused) { OnApplicationPause(paused); });
}

void AdsManager::OnDisable() {
    if (ps::Engine* engine = ps::Current<ps::Engine>()) engine->input().onPause.Remove(pauseListener);
    pauseListener = {};
}

}  // namespace ps
