#pragma once
// One floor of a tower: places the floor's objects on its slots, shows its border lines, gate and
// highlight overlays, answers where the hero stands and what is left to meet, and collapses out of
// its tower when destroyed. A floor whose template identifier is "base_floor" (the hero's start
// floor) has no lines or highlights and no slot search.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/game_prefab.h"
#include "model/controller_links.h"
#include "model/level.h"
#include "platform/base/math.h"

namespace ps {

class BoxCollider;
class GameObject;
class Transform;

class CharacterPosition;
class GateController;
class InteractObjController;

class FloorController : public GamePrefab, public FloorControllerLink {
  public:
    static constexpr const char* kBaseFloorId = "base_floor";
    static constexpr const char* kNormalFloorId = "normal_floor";
    static constexpr const char* kTopFloorId = "top_floor";

    using FloorCallback = std::function<void(FloorController&)>;

    // Set by the template.
    ps::Vector2 worldSize{6.42f, 5};  ///< width and height in world units (tower layout)
    float roomWidth = 6.42f;          ///< width of the room the hero is dropped into
    CharacterPosition* slots = nullptr;
    ps::GameObject* lineBottom = nullptr;
    ps::GameObject* lineLeft = nullptr;
    ps::GameObject* lineRight = nullptr;
    ps::GameObject* linetop = nullptr;               ///< optional; shown on side floors
    ps::GameObject* roof = nullptr;                  ///< optional; the roof of a top floor
    std::array<ps::GameObject*, 2> floorSelected{};  ///< 0: drop overlay, 1: hover overlay
    ps::BoxCollider* boxCollider = nullptr;
    GateController* gate = nullptr;  ///< optional
    ps::Transform* body = nullptr;   ///< optional: the slab that shrinks away when the floor collapses

    // Run time.
    bool isDestroy = false;                             ///< collapsed out of its tower
    std::vector<InteractObjController*> weaponAddMore;  ///< pickups placed here by the tower's growth

    /// Links `data` (data->GO = this), shows lines, gate and collider, hides the overlays, spawns the
    /// objects onto their slots and returns pickups left from an earlier use. An object whose
    /// template is not registered, or whose slot does not exist, is skipped with an error.
    virtual void Init(Floor* data);

    ps::Vector2 WorldSize() const { return worldSize; }
    CharacterPosition* Slots() const { return slots; }
    Floor* Data() const { return data; }
    GateController* Gate() const { return gate; }
    bool IsBaseFloor() const { return Id() == kBaseFloorId; }
    /// The gate is still closed (its object is active).
    bool hasGate() const;

    /// Tweens the local y to `y` over `duration` seconds (default ease), then calls `onCompleted`.
    void MoveLocalTo(float y, float duration, FloorCallback onCompleted = {});
    /// Tweens the world position over `duration` seconds (default ease), then calls `onCompleted`.
    void MoveTo(ps::Vector3 worldPosition, float duration, FloorCallback onCompleted = {});

    /// Collapses this finished floor out of the current tower (never the tower's last standing floor)
    /// and grows the hero's tower by one floor carrying this floor's weapon bonus. Once per build:
    /// a floor already collapsing is left alone.
    virtual void DestroyFloor();
    /// Marks the floor destroyed (the end of its collapse).
    void MarkDestroyed() { isDestroy = true; }

    /// Shows or hides the hover overlay (hasPlayerIn) or the drop overlay; nothing on "base_floor".
    void HighlightFloor(bool hasPlayerIn, bool isHighLight);
    /// Where the hero stands on landing and what it meets first: (2, none) on "base_floor" or a floor
    /// without objects, (-1, none) when nothing is left, else the slot beside the last live object
    /// (one empty slot before an enemy or boss), never past the last slot.
    std::pair<int, InteractObj*> GetSlotForCharacter() const;

    /// Enemies not yet Interacted.
    int GetEnemyAliveCount() const;
    /// Enemies not Interacting.
    int GetEnemyBeHitCount() const;
    /// Objects on the floor.
    int GetObjectsInFloor() const;
    /// Objects of any type not yet Interacted.
    int GetAllAliveInFloorCount() const;
    /// GetAllAliveInFloorCount of this floor and of its child floors.
    int GetAllEnemyInFloors() const;
    /// The last active object under this floor that is neither Interacted nor temporary, or nullptr:
    /// whether the floor still has something to meet.
    InteractObjController* GetEnemy() const;
    void EnableBoxCollider();

  protected:
    void ShowLines(bool show);
    bool collapsing = false;  // DestroyFloor has run since Init
    void SpawnObjects();

    Floor* data = nullptr;
};

/// The floor controller linked to `floor`, or nullptr while it is not built.
FloorController* ControllerOf(const Floor& floor);

}  // namespace ps
