#pragma once
// An armed enemy: its animator holds its weapon kind ("WeaponType").
#include "battle/controllers/enemy_controller.h"
#include "platform/core/routine.h"

namespace ps {

/// Weapon kind of an armed enemy (also the hero's weapon kinds).
enum class EnemyHasWeaponType : int { Melee = 0, Light = 1, Heavy = 2 };

class EnemyHuman : public EnemyController {
  public:
    /// Set by the template.
    EnemyHasWeaponType weaponType = EnemyHasWeaponType::Melee;

    /// Sets "WeaponType" once the animator runs (checked each frame), then the enemy Init.
    void Init(InteractObj* data) override;

  private:
    ps::Routine SetWeaponTypeWhenAnimating();
};

}  // namespace ps
