#include "battle/templates/battle_assets.h"

#include <exception>
#include <memory>

#include "battle/templates/battle_prefabs.h"
#include "battle/templates/explosion_templates.h"
#include "battle/templates/hero_templates.h"
#include "battle/templates/interactable_templates.h"
#include "data/game_data_assets.h"
#include "platform/log/log.h"

namespace ps {

bool LoadBattleAssets(GameDataAssets& assets, const std::filesystem::path& assetsDir,
                      const std::function<void(ps::GameObject&)>& dressHero) {
    try {
        DefineBattleLayers();
        BattlePrefabs battle = LoadBattlePrefabs(assetsDir);
        auto interactables = std::make_shared<InteractablePrefabs>(LoadInteractablePrefabs(assetsDir));
        auto heroes = LoadHeroPrefabs(assetsDir, dressHero);
        ExplosionPrefabs explosions = LoadExplosionPrefabs(assetsDir);

        assets.floorPrefabs = std::move(battle.floors);
        assets.towerPrefabs = std::move(battle.towers);
        assets.levelPrefabs = std::move(battle.levels);
        assets.interactObjPrefabs = interactables->prefabs;
        assets.isWeaponPickup = [interactables](const ps::Prefab& p) {
            return interactables->IsWeaponPickup(p);
        };
        assets.characterPrefabs = std::move(heroes);
        assets.explosionFloorPrefab = std::move(explosions.floor);
        assets.explosionTowersPrefab = std::move(explosions.towers);
        return true;
    } catch (const std::exception& e) {
        ps::log::Error(std::string("The battle templates cannot be loaded: ") + e.what());
        return false;
    }
}

}  // namespace ps
