#pragma once
// The hero: carries the power number, meets one floor object at a time, chains into the rest of the
// floor by itself, collects weapons, grows for the boss and falls as a ragdoll when its power drops
// to zero or below. The fight itself is played by the animation events of CharacterAnimator.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/game_prefab.h"
#include "model/level.h"
#include "platform/core/routine.h"
#include "platform/ui/sprite.h"

namespace ps {

class GameObject;
class Rigidbody;
class TextLabel;
class Transform;

class CharacterAnimator;
class FigureFade;
class FloorExplosion;
class FloorController;
class InteractObjController;

class Character : public GamePrefab {
  public:
    // Set by the template.
    ps::TextLabel* pointText = nullptr;         ///< the power above the hero
    ps::Transform* dieForcePosition = nullptr;  ///< centre of the push that throws the dead body
    float dieForce = 0;                         ///< strength of that push
    /// A dead hero lies this long, then fades out over the second time, before the lose screen.
    static constexpr float kDeathSeconds = 0.9f;
    static constexpr float kDeathFadeSeconds = 0.7f;
    /// How far a roof (or a floor above) rises away while the hero grows for the boss.
    static constexpr float kLiftHeight = 9;
    float dieForceRadius = 0;                 ///< radius of that push
    float runTime = 1;                        ///< run speed: a run lasts distance ÷ runTime seconds
    ps::ui::Sprite icon;                      ///< picture of the hero
    std::vector<ps::GameObject*> equipments;  ///< weapon models, each named by its weapon id

    /// Number of attack variants of the current weapon.
    int32_t maxAttack = 4;

    /// Finds the CharacterAnimator among the children and every ragdoll body.
    void Awake() override;

    /// Level start: scale 1, power `startPoint`, label on, draggable, animator on, bodies
    /// kinematic, the player's selected weapon shown.
    void Init(float startPoint);
    /// Starts the encounter with `slotInteractObj` (its controller is told in every case).
    void StartInteract(InteractObj* slotInteractObj);
    /// Ends the current encounter: applies the result, dies or chains into the floor's next object.
    void OnInteractAnimCompleted();

    /// Animation events of the attacks.
    void OnHitObj();
    void OnKillObj();
    void OnBlowBoss();
    /// The object's attack hits the hero (flinch) or kills it (ends the encounter when it dies).
    void ObjHitCharacter();
    void ObjKillCharacter();

    /// Grows for the boss (scale 3, then 3.5), then attacks the level's boss.
    void ChangeSize(FloorExplosion* explosionFloor);
    /// Animation event: leaves the floors, hides the last tower and sets off the explosion.
    void ExplosionFloor();
    /// A key was taken.
    void GetKey();
    /// Shows the weapon `weaponId` (when the hero carries one by that name) with its kind and variants.
    void CollectWeapon(int32_t weaponType, const std::string& weaponId, int32_t maxAttack);
    /// Doubles the power.
    void PowerUp();

    float Point() const { return point; }
    /// Stores the power, shows it (hidden on bonus levels) and makes it the target too.
    void SetPoint(float value);
    CharacterAnimator* animChar() const { return characterAnimator; }
    bool Dragable() const { return dragable; }
    /// Also switches the drag handler.
    void SetDragable(bool value);
    bool IsDead() const { return point <= 0; }
    bool WillDie() const { return targetPoint <= 0; }
    bool Interacting() const { return interacting; }
    const ps::ui::Sprite& Icon() const { return icon; }

    /// The component that drags the hero; enabled exactly while draggable. The drag handler calls
    /// this when it is created.
    void SetDragHandler(ps::Component* handler);
    /// Power after the current encounter.
    float TargetPoint() const { return targetPoint; }
    InteractObj* CurrentObj() const { return interactObj; }
    const std::string& CurrentWeaponId() const { return currentWeaponId; }
    int32_t CurrentWeaponType() const { return currentWeaponType; }
    const std::vector<ps::Rigidbody*>& Ragdoll() const { return rigidbodies; }

  private:
    /// The roof over the hero and the floors above him rise away over `seconds`.
    void ClearRoomToGrow(float seconds);
    /// The controller of `obj` while it still exists, else nullptr.
    static InteractObjController* ControllerOf(const InteractObj* obj);
    bool IsBonusLevel() const;
    /// Gathers the run of allies or treasures ending at `obj` (bonus levels) or just `obj`.
    void Gather(std::vector<InteractObj*>& list, InteractObj* obj);
    void RunToHeroSpot(InteractObj* obj, bool openTreasureAfter);
    /// Removes `obj` from `list` and makes the first remaining entry current.
    void NextOf(std::vector<InteractObj*>& list);
    void ChainIntoFloor();
    void Die();
    /// The power number pops when it changes.
    void PopLabel();
    ps::Routine DiePush();

    CharacterAnimator* characterAnimator = nullptr;
    ps::Component* dragCharacterController = nullptr;
    std::vector<ps::Rigidbody*> rigidbodies;
    FigureFade* fade = nullptr;
    InteractObj* interactObj = nullptr;
    std::vector<InteractObj*> allies;
    std::vector<InteractObj*> treasures;
    std::vector<FloorController*> towerFloors;  ///< room to look over the tower when growing
    float point = 0;
    float targetPoint = 0;
    FloorExplosion* explosionFloor = nullptr;
    bool dragable = false;
    bool interacting = false;
    std::string currentWeaponId;
    int32_t currentWeaponType = 0;
};

}  // namespace ps
