#include "ads/ads_manager.h"

#include "platform/core/engine.h"

namespace ps {

void AdsManager::OnEnable() {
    pauseListener = engine().input().onPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void AdsManager::OnDisable() {
    pauseListener.Reset();
}

}  // namespace ps
