#pragma once
// Every castle figure carries one: pick it up with a touch, drag it over the castle, drop it on a
// floor. The hero figure starts and stops the unlocking of the locked floors it passes; ally and
// collector figures take free slots, recorded in the castle save. Also plays the figure's grab,
// dance, fall and walk. Each figure tests the same pointer events in its own frame step; the grab
// ray decides which figure is taken. Main thread only.
#include "castle/person.h"
#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/physics/physics_layers.h"

namespace ps {

class Animator;
class Camera;
class CastleFloor;
class GameObject;

class DragCharacterDanceController : public Component {
  public:
    static constexpr float kRayLength = 1000;
    static constexpr float kSoundVolume = 0.7f;
    static constexpr float kFallSeconds = 1;
    static constexpr float kWaitBeforeWalk = 1.3f;
    static constexpr float kGoldIconSeconds = 2;

    // Set by the template.
    LayerMask playerMask;
    LayerMask towerMask;
    ps::Animator* animChar = nullptr;  ///< its object is the visible model
    Person person = Person::Character;
    GameObject* goldIcon = nullptr;  ///< may be absent

    Camera* mainCamera = nullptr;
    bool isDrag = false;
    Vector3 startScreenPoint{};
    Vector3 startCharacterPoint{};
    CastleFloor* floorDetect = nullptr;
    int index = 0;
    CastleFloor* floorParent = nullptr;
    bool isFalling = false;
    float delta = 0;
    int currentDance = 0;

    ps::Animator* Animator() const { return animChar; }

    void Awake() override;
    /// Resets the figure (a collector still on its way is sent back to the pool).
    void OnEnable() override;
    void OnDisable() override;
    /// Grab, drag and drop.
    void Update() override;

    /// The drop; also runs when the app loses focus during a drag.
    void EndDragCharacter();
    /// A new dance, never the one before.
    void Dancing();
    /// The collector figure leaves the castle: falls, waits, walks out and goes back to the pool.
    void FallDown();
    /// The coin above the figure for two seconds.
    void ShowGoldIcon();
    /// Removes the figure's slot number from its floor's saved list.
    void RemoveOldIndex();
    void PlaySoundAlly();
    /// Faces the model along the walk: 90 to the right, -90 to the left (degrees about the up axis).
    void TurnModel(float yawDegrees);

  private:
    void OnPress(Vector2 pointer);
    void OnHold(Vector2 pointer);
    CastleFloor* FloorUnder(Vector2 pointer) const;
    Routine GoldIconRoutine();

    RoutineHandle goldIconRoutine;
    ScopedSubscription focusListener;
};

/// Plays a castle figure sound at the figures' volume.
void PlayCastleSound(const char* name);

}  // namespace ps
