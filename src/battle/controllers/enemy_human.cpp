/*
 * Writes the weapon type from a routine that waits for the animator, because the base Init, called
 * after the routine starts, is what enables it.
 */
#include "battle/controllers/enemy_human.h"

#include "platform/anim/animator.h"

namespace ps {

void EnemyHuman::Init(InteractObj* record) {
    if (isActiveAndEnabled()) StartRoutine(SetWeaponTypeWhenAnimating());
    EnemyController::Init(record);
}

ps::Routine EnemyHuman::SetWeaponTypeWhenAnimating() {
    co_await ps::WaitUntil([this] { return animator && animator->isActiveAndEnabled(); });
    animator->SetFloat("WeaponType", static_cast<float>(weaponType));
}

}  // namespace ps
