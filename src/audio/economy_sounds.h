#pragma once
// The audio's side of the data service: put beside GameDataManager on its object, it lets
// AudioSwitches read the player's music and effects settings, forwards music changes, and plays
// "Purchase" when a shop item is paid for in gold.
#include "platform/base/event.h"
#include "platform/core/component.h"

namespace ps {

class GameDataManager;

class EconomySounds : public ps::Component {
  public:
    static constexpr float kPurchaseVolume = 0.7f;

    /// Connects to the GameDataManager on this object; without one it does nothing.
    void Awake() override;
    /// Drops the connection; the switches read as on again.
    void OnDestroy() override;

  private:
    GameDataManager* data = nullptr;
    ps::ScopedSubscription musicChange;
    ps::ScopedSubscription purchase;
};

}  // namespace ps
