#pragma once
// One tower: stacks its floors bottom first, hangs side floors beside their parent floor, and
// changes during play: the floors above a destroyed floor slide down (MoveFloorDown) and the hero's
// tower grows from below by a new floor that may carry weapon pickups (MoveFloorUp).
#include <memory>
#include <vector>

#include "foundation/game_prefab.h"
#include "model/controller_links.h"
#include "model/level.h"

namespace ps {

class Transform;

class FloorController;

class TowerController : public GamePrefab, public TowerControllerLink {
  public:
    static constexpr float kChildFloorOffset = 6.42f;  ///< side floors stand this far beside their parent
    static constexpr float kGrowHeight = 5;            ///< how far the hero's tower rises when it grows
    static constexpr float kMoveSeconds = 0.5f;

    // Set by the template.
    ps::Transform* floorsContainer = nullptr;
    ps::Transform* cameraPointStart = nullptr;
    ps::Transform* cameraPointNext = nullptr;
    ps::Transform* bossPosition = nullptr;
    ps::Transform* cameraHasBossPosition = nullptr;
    ps::Transform* cameraHasFightWithBossPosition = nullptr;
    ps::Transform* foundation = nullptr;  ///< top centre of the stone foundation under the floors
    float foundationWidth = 0;            ///< world units
    float foundationDepth = 0;            ///< how far it reaches down from its top, world units

    /// The floor of this tower the hero last landed on (kept by the drag input).
    FloorController* playerInFloor = nullptr;

    TowerController();
    ~TowerController() override;

    /// Returns the floors gained by earlier growth to the pool (a reused instance starts bare).
    void OnEnable() override;

    /// Links `data`, takes each floor (and side floor) from the pool and stacks them. A floor whose
    /// template is not registered is skipped with an error. A tower must have at least one floor.
    virtual void Init(Tower* data);

    float MaxWidth() const { return maxWidth; }
    float TotalHeight() const { return totalHeight; }
    Tower* Data() const { return data; }

    /// Top-level floors not destroyed (bottom first), then the side floors of those, parent by parent.
    std::vector<Floor*> GetFloors() const;
    /// Top-level floors not destroyed, bottom first.
    std::vector<Floor*> GetFloorsWithoutChilds() const;
    /// Every active, standing floor controller under the tower in hierarchy order: top-level floors,
    /// side floors and grown floors alike.
    std::vector<FloorController*> GetAllFloorInTower() const;

    /// Grows the tower from below: a new "normal_floor" takes the first standing floor's place while
    /// that floor (and a collapsed "top_floor" roof) rises by kGrowHeight. With `hasWeaponBonus`, each
    /// object of `weaponBonusData` is placed on a random slot of the new floor as a temporary pickup.
    void MoveFloorUp(bool hasWeaponBonus, const std::vector<InteractObj>& weaponBonusData);
    /// Closes the gap of the destroyed top-level floor `index`: it sinks onto the floor below and every
    /// floor above moves down to the next lower standing height; `index` is marked destroyed when a
    /// move ends (at once when nothing has to move).
    void MoveFloorDown(int index);

    /// Enemies not yet met on the top-level floors and their side floors.
    int GetEnemyAlives() const;
    /// Some top-level floor has a side floor.
    bool IsBigTower() const;
    /// Floors gained by MoveFloorUp since the tower was built.
    const std::vector<FloorController*>& FloorAddMore() const { return floorAddMore; }

  private:
    void ReturnAddedFloors();

    Tower* data = nullptr;
    float maxWidth = 0;
    float totalHeight = 0;
    std::vector<FloorController*> floorAddMore;
    std::vector<std::unique_ptr<Floor>> floorAddMoreRecords;  // the records of floorAddMore, same order
};

/// The tower controller linked to `tower`, or nullptr while it is not built.
TowerController* ControllerOf(const Tower& tower);

}  // namespace ps
