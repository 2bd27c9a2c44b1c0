#pragma once
// What the game's authors give the data service: the built-in catalogs and the scene templates.
#include <functional>
#include <string>
#include <vector>

#include "model/castle_config.h"
#include "model/challenge_data.h"
#include "model/game_data.h"
#include "model/shop_data.h"
#include "platform/core/prefab.h"

namespace ps {

struct GameDataAssets {
    Data::Config::GameData gameData;
    Data::Config::ShopData shopData;
    Data::Config::ChallengeData challengeData;
    CastleSOData castleData;

    std::vector<ps::Prefab> interactObjPrefabs;
    std::vector<ps::Prefab> floorPrefabs;
    std::vector<ps::Prefab> towerPrefabs;
    std::vector<ps::Prefab> levelPrefabs;
    std::vector<ps::Prefab> characterPrefabs;
    /// Whether an interactable template carries a weapon-pickup component (fills AllWeapons); none: no
    /// weapons.
    std::function<bool(const ps::Prefab&)> isWeaponPickup;
    /// The first problem of a remote level catalog against the templates ("" when it is sound); none:
    /// only the catalog's shape is checked (levels, towers and floors present). A fetched catalog is
    /// checked on a worker, so it must be safe to call beside the main thread.
    std::function<std::string(const Data::Config::GameData&)> checkLevelCatalog;

    ps::Prefab explosionFloorPrefab;
    ps::Prefab explosionTowersPrefab;
    ps::Prefab castlePrefab;
    ps::Prefab allyInCastle;
    ps::Prefab characterDancePrefab;
    ps::Prefab characterBlackMan;
};

}  // namespace ps
