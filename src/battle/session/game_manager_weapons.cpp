#include "battle/session/game_manager_weapons.h"

#include "battle/controllers/weapon_obj_controller.h"
#include "battle/session/battle_pool.h"
#include "platform/core/prefab.h"

namespace ps {

std::optional<StartWeaponTemplate> ReadStartWeaponTemplate(ps::ObjectPool& pool, const ps::Prefab& prefab) {
    // Templates are factories: the settings exist only on an instance.
    ps::GameObject& instance = pool.Spawn(prefab, {}, ps::Quaternion::Identity());
    std::optional<StartWeaponTemplate> result;
    if (const auto* weapon = instance.GetComponent<WeaponObjController>())
        result = StartWeaponTemplate{weapon->Icon(), weapon->WeaponType(), weapon->WeaponId(),
                                     weapon->MaxAttack()};
    ReturnToPool(instance);
    return result;
}

}  // namespace ps
