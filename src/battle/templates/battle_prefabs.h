#pragma once
// Turns the battle templates into prefabs for the data service's registries: a floor prefab builds
// its FloorController with slots, lines, overlays, collider and gate; a tower prefab its
// TowerController with the floors' container and the five markers; a level prefab its
// LevelController with the towers' container, sky and ground.
#include <filesystem>
#include <memory>
#include <vector>

#include "battle/templates/battle_templates.h"
#include "platform/core/prefab.h"

namespace ps {

/// Physics layer of the floors' colliders, named "Floor" (what the drag input's ray looks for).
inline constexpr int kFloorPhysicsLayer = 8;
/// Names the battle's physics layers ("Floor").
void DefineBattleLayers();

struct BattlePrefabs {
    std::vector<ps::Prefab> floors;
    std::vector<ps::Prefab> towers;
    std::vector<ps::Prefab> levels;
};

/// A prefab (id = t.Id) building a floor: origin at the slab's bottom centre, WorldSize (footprint,
/// height); a trigger box over the slab on the "Floor" layer and a solid board on the default layer.
ps::Prefab MakeFloorPrefab(const FloorTemplate& t,
                           const std::shared_ptr<const ps::AnimatorController>& gateAnimator);
/// A prefab building a tower: origin at its left edge on the ground.
ps::Prefab MakeTowerPrefab(const TowerTemplate& t);
/// A prefab building a level with its backdrop.
ps::Prefab MakeLevelPrefab(const LevelTemplate& t);
/// Prefabs of every template of `set`, in file order.
BattlePrefabs MakeBattlePrefabs(const BattleTemplateSet& set);
/// Reads `assetsDir`/templates and makes the prefabs; throws std::runtime_error like LoadBattleTemplates.
BattlePrefabs LoadBattlePrefabs(const std::filesystem::path& assetsDir);

}  // namespace ps
