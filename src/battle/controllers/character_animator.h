#pragma once
// Turns the hero's steps into animator parameters, forwards the animation events of the hero's
// controller to Character ("OnEndAttack", "OnHitObj", "OnKillObj", "OnBlowBoss", "ExplosionFloor"),
// and runs the hero to a spot on a floor.
#include <cstdint>
#include <functional>

#include "platform/anim/animation_event_table.h"
#include "platform/base/math.h"
#include "platform/core/component.h"

namespace ps {

class Animator;

class Character;

class CharacterAnimator : public ps::Component, public ps::IAnimationEventReceiver {
  public:
    /// The engine animator (set by the template; else the one on this object).
    ps::Animator* animator = nullptr;

    /// Finds the Character on this object (and the animator when none was set).
    void Awake() override;
    /// Enables the engine animator.
    void OnEnable() override;
    /// Rebinds the engine animator, resets its triggers, evaluates it at 0 and disables it.
    void OnDisable() override;

    /// "GrabStart" while the hero is held.
    void Grab(bool isGrab);
    /// "AttackRandom" = a random variant below maxAttack, then "Attack".
    void Attack();
    /// "AllyNum" = `allyNum`, then "HitAlly".
    void HitAlly(int allyNum);
    /// "Speed" = 1 while running (velocity > 0), else 0.
    void SpeedAnim(float velocity);
    /// "Pickup".
    void Pickup();
    void OpenTreasure();
    /// "AttackBoss".
    void AttackBoss();
    /// "Hit".
    void Hit();
    /// "Get".
    void GetItem();
    void PowerUp();
    /// "Get", then "WeaponType" = `weaponType`.
    void ChangeWeapon(int weaponType);
    /// "ChangeSize".
    void ChangeSize();
    /// "Win".
    void Win();
    /// Animation event at the end of an attack or pickup: ends the encounter.
    void OnEndAttack();

    /// Runs to the world `position` at `time` units per second (default ease), "Speed" 1 on the way;
    /// then "Speed" 0 and `onCompleted`. A new run replaces the completion of one still on its way.
    void Run(ps::Vector3 position, float time, std::function<void()> onCompleted);

    void RegisterAnimationEvents(ps::AnimationEventTable& table) override;

    Character* GetCharacter() const { return character; }

  private:
    Character* character = nullptr;
    // The completion of the run on its way, kept here so the tween's callback stays small.
    std::function<void()> runDone;
    uint32_t runSerial = 0;
};

}  // namespace ps
