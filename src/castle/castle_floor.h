#pragma once
// One floor of a castle: slots for the figures, the lock and its price, and the floor's share of
// the gold tick. The hero figure unlocks it with gold or, behind a short bar, a rewarded
// advertisement. Main thread only.
#include <cstdint>
#include <vector>

#include "castle/castle_floor_data.h"
#include "model/castle_config.h"
#include "platform/core/component.h"

namespace ps {

class CastleController;
class DragCharacterDanceController;
class GameObject;
class GoldBurst;
class MoneyUIInCastle;

class CastleFloor : public Component {
  public:
    static constexpr int kUnlockVibrateMilliseconds = 100;

    // Set by the template.
    GameObject* lockImage = nullptr;
    MoneyUIInCastle* moneyUI = nullptr;
    GameObject* decor = nullptr;  ///< may be absent
    GoldBurst* goldBurst = nullptr;
    std::vector<Transform*> femalePosition;
    std::vector<Transform*> characterPosition;
    std::vector<Transform*> blackManPosition;

    CastleFloorData* Data() const { return data; }
    const Data::Config::CastleFloorConfigData* Config() const { return config; }
    CastleController* Parent() const { return parent; }

    /// Pairs the floor with its castle, configuration and saved state, and shows its lock and price.
    void Initialized(CastleController* castle, const Data::Config::CastleFloorConfigData* floorConfig,
                     CastleFloorData* floorData);
    /// Ally figures on the floor.
    int CollectFemale() const;
    /// The standing collector figures when the floor is productive; otherwise none.
    std::vector<DragCharacterDanceController*> CollectBlackMan() const;
    /// The floor's share of a gold tick: gold icons, the tower mark and the castle's gold.
    void CheckConditionsToCollectGold();
    /// Adds `gold` to the paid part of the price and saves.
    void ColletGold(int32_t gold);
    /// The hero figure has reached the floor.
    void CheckUnlockFloor();
    /// The hero figure has left the floor or was dropped on it.
    void StopUnlockFloor();
    /// The end of an unlock: by gold at once, or the advertisement of an advertisement floor.
    void OnProcessBarFinished();

    bool IsLocked() const { return data && data->isLock; }
    /// The floor number: the configuration Id as a decimal integer, or -1.
    int FloorNumber() const;

  private:
    /// Shared ending of both unlock paths.
    void Unlocked();

    const Data::Config::CastleFloorConfigData* config = nullptr;
    CastleFloorData* data = nullptr;
    CastleController* parent = nullptr;
};

}  // namespace ps
