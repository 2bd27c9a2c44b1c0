#include "battle/controllers/level_controller.h"

#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/battle_pool.h"
#include "data/game_data_manager.h"
#include "platform/log/log.h"

namespace ps {

LevelController* ControllerOf(const Level& level) {
    return static_cast<LevelController*>(level.GO);
}

void LevelController::Init(Level* record) {
    currentTowerBaseIndex = 0;
    currentTowerIndex = 1;
    data = record;
    data->GO = this;
    totalWidth = 0;
    explosionTower = nullptr;

    GameDataManager* templates = GameDataManager::Instance();
    for (Tower& tower : data->Towers) {
        const ps::Prefab* prefab = templates ? templates->GetTowerPrefab(tower.PrefabId) : nullptr;
        if (!prefab) {
            ps::log::Error("No tower template with Id \"" + tower.PrefabId + "\"; the tower is left out");
            tower.GO = nullptr;
            continue;
        }
        ps::GameObject& instance = engine().pool().Spawn(*prefab, {}, {}, nullptr);
        auto* controller = instance.GetComponent<TowerController>();
        if (!controller) {
            ps::log::Error("Tower template \"" + tower.PrefabId + "\" has no TowerController");
            ReturnToPool(instance);
            tower.GO = nullptr;
            continue;
        }
        tower.GO = controller;
        controller->Init(&tower);
        instance.transform().SetParent(towersContainer, false);
        instance.transform().SetLocalPositionAndRotation({totalWidth, 0, 0}, {});
        totalWidth += controller->MaxWidth();
    }
    if (data->boss.hasBoss) PlaceBoss();
}

void LevelController::PlaceBoss() {
    GameDataManager* templates = GameDataManager::Instance();
    InteractObj& boss = data->boss.bossObj;
    const ps::Prefab* prefab = templates ? templates->GetInteractObjPrefab(boss.PrefabId) : nullptr;
    TowerController* last = data->Towers.empty() ? nullptr : ControllerOf(data->Towers.back());
    if (!prefab || !last || !last->bossPosition) {
        ps::log::Error(
            "The boss \"" + boss.PrefabId + "\" cannot be placed: " +
            (!prefab ? "no interact obj template with that Id" : "the last tower has no boss position"));
        boss.GO = nullptr;
        return;
    }
    ps::GameObject& instance = engine().pool().Spawn(*prefab, {}, {}, nullptr);
    auto* controller = instance.GetComponent<InteractObjController>();
    if (!controller) {
        ps::log::Error("Interact obj template \"" + boss.PrefabId + "\" has no InteractObjController");
        ReturnToPool(instance);
        boss.GO = nullptr;
        return;
    }
    boss.GO = controller;
    controller->ScaleToBoss();
    controller->Init(&boss);
    instance.transform().SetPosition(last->bossPosition->position());

    // The boss fight's floor explosion is built with the level, not in a frame of the fight.
    const ps::Prefab& floorEffect = templates->ExplosionFloorPrefab();
    if (!floorEffect.id.empty() && engine().pool().AvailableCount(floorEffect.id) == 0 &&
        engine().pool().SpawnedCount(floorEffect.id) == 0)
        engine().pool().Prewarm(floorEffect, 1);

    const ps::Prefab& effect = templates->ExplosionTowersPrefab();
    if (effect.id.empty()) {
        ps::log::Warning("No tower explosion template; the boss stands without one");
        return;
    }
    ps::GameObject& explosion = engine().pool().Spawn(effect, {}, {}, nullptr);
    explosionTower = &explosion.transform();
    explosionTower->SetPosition(instance.transform().position() + ps::Vector3{kExplosionTowerOffsetX, 0, 0});
}

TowerController* LevelController::TowerAt(int index) const {
    if (!data || index < 0 || static_cast<size_t>(index) >= data->Towers.size()) return nullptr;
    return ControllerOf(data->Towers[static_cast<size_t>(index)]);
}

// With three towers the index runs 1, 2, then 3, which is past the end and gives nullptr. With one
// tower, index 1 is past the end from the start, so the base index 0 is used instead.
TowerController* LevelController::GetCurrentTower() const {
    if (!data) return nullptr;
    const int count = static_cast<int>(data->Towers.size());
    if (currentTowerIndex < count) return TowerAt(currentTowerIndex);
    if (count == 1) return TowerAt(currentTowerBaseIndex);
    return nullptr;
}

TowerController* LevelController::GetCurrentBaseTower() const {
    return TowerAt(currentTowerBaseIndex);
}

// Moving both keeps the attacked tower directly after the hero's. Neither index is capped here;
// the getters check the range.
void LevelController::NextTowerIndex() {
    ++currentTowerBaseIndex;
    ++currentTowerIndex;
}

ps::GameObject* LevelController::ExplosionTower() const {
    return explosionTower ? &explosionTower->gameObject() : nullptr;
}

}  // namespace ps

namespace ps {

void LevelController::KeepCloudsBelow(float top) {
    if (!clouds) return;
    const ps::Vector3 at = clouds->position();
    const float shift = top - (at.y + cloudsTop);
    clouds->SetPosition({at.x, at.y + shift, at.z});
}

}  // namespace ps
