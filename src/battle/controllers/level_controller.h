#pragma once
// A whole level on screen: lays the towers out left to right with no gap, places the boss beside
// the last tower, and tracks the hero's tower (the base tower) and the tower under attack (the
// current tower).
#include "battle/looks/backdrop_extent.h"
#include "foundation/game_prefab.h"
#include "model/controller_links.h"
#include "model/level.h"

namespace ps {

class GameObject;
class Transform;

class TowerController;

class LevelController : public GamePrefab, public LevelControllerLink {
  public:
    static constexpr float kExplosionTowerOffsetX =
        10;  ///< the tower-explosion effect stands this far right of the boss

    /// Set by the template: parent of the towers.
    ps::Transform* towersContainer = nullptr;
    /// How far the level's sky and ground reach, in its own space (set by the template).
    BackdropExtent backdrop;
    /// Set by the template: the clouds and the top of the highest one, in their own space.
    ps::Transform* clouds = nullptr;
    float cloudsTop = 0;

    /// Moves the clouds up or down so the highest one ends at world height `top`.
    void KeepCloudsBelow(float top);

    /// Links `data`, takes each tower from the pool and lays it out, then places the boss and the
    /// tower-explosion effect. A tower whose template is not registered is skipped with an error.
    virtual void Init(Level* data);

    /// The tower under attack; in a one-tower level the hero's own; nullptr once every tower is passed.
    TowerController* GetCurrentTower() const;
    /// The hero's tower.
    TowerController* GetCurrentBaseTower() const;
    /// Both towers move one to the right.
    void NextTowerIndex();

    Level* Data() const { return data; }
    float TotalWidth() const { return totalWidth; }
    int CurrentTowerIndex() const { return currentTowerIndex; }
    int CurrentTowerBaseIndex() const { return currentTowerBaseIndex; }
    /// The tower-explosion effect beside the boss, or nullptr.
    ps::GameObject* ExplosionTower() const;

  private:
    TowerController* TowerAt(int index) const;
    void PlaceBoss();

    Level* data = nullptr;
    float totalWidth = 0;
    int currentTowerBaseIndex = 0;
    int currentTowerIndex = 1;
    ps::Transform* explosionTower = nullptr;
};

/// The level controller linked to `level`, or nullptr while it is not built.
LevelController* ControllerOf(const Level& level);

}  // namespace ps
