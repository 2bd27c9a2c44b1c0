#pragma once
// What the start-weapon choice needs to know of a weapon-pickup template.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/object_pool.h"
#include "platform/ui/sprite.h"

namespace ps {

struct Prefab;

struct StartWeaponTemplate {
    ps::ui::Sprite icon;
    int32_t weaponType = 1;
    std::string weaponId;
    int32_t maxAttack = 3;
};

/// The weapon settings of `prefab`, read from a pooled instance (taken and given back at once), or
/// none when the template carries no weapon pickup.
std::optional<StartWeaponTemplate> ReadStartWeaponTemplate(ps::ObjectPool& pool, const ps::Prefab& prefab);

}  // namespace ps
