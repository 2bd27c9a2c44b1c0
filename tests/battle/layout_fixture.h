#pragma once
// A headless engine with tweens and a data service holding the real battle templates plus small
// stand-in interactables, and helpers to write level records.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/templates/battle_prefabs.h"
#include "data/catalog_files.h"
#include "data/game_data_manager.h"
#include "platform/core/scene.h"
#include "platform/files/data_dir.h"
#include "platform/physics/physics_world.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/text_label.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "support/harness.h"
#include "support/level_records.h"

using namespace ps;

namespace layout_test {

/// An interactable whose encounter a test ends by hand (it stays in the scene).
class StandInObj : public InteractObjController {
  public:
    // Sets only the flag. Nothing is despawned, so the object can still be inspected after its
    // encounter has ended.
    void Finish() { interacted = true; }
};

/// A stand-in figure: a body, a head and the power label above.
inline ps::Prefab StandInPrefab(const std::string& id, ps::Color body, bool withLabel = true) {
    // The colour and the label flag are captured by value because the build function is stored in
    // the prefab and runs long after this call has returned.
    return ps::Prefab{
        id, [body, withLabel](ps::GameObject& root) {
            auto& obj = root.AddComponent<StandInObj>();
            obj.SetId(root.name);
            root.AddComponent<ps::ShapeRenderer>(ps::ShapeDef{.kind = ps::ShapeKind::Capsule,
                                                              .size = {1.0f, 1.6f},
                                                              .offset = {0, 0.8f},
                                                              .color = body,
                                                              .sortingLayer = 10});
            root.AddComponent<ps::ShapeRenderer>(ps::ShapeDef{.kind = ps::ShapeKind::Circle,
                                                              .size = {0.8f, 0.8f},
                                                              .offset = {0, 1.95f},
                                                              .color = ps::Color::Hex(0xF1C7A0),
                                                              .sortingLayer = 10,
                                                              .orderInLayer = 1});
            if (!withLabel) return;  // keys carry no power text
            ps::GameObject& label = root.scene().CreateObject("Label", &root.transform());
            label.transform().SetLocalPosition({0, 3.0f, 0});
            obj.hpText = &label.AddComponent<ps::TextLabel>(ps::TextLabelDef{
                .fontSize = 0.9f, .shadowColor = ps::Color::Black().WithAlpha(0.6f), .sortingLayer = 20});
            obj.positiveColor = ps::Color::Hex(0x2F7BFF);
            obj.negativeColor = ps::Color::Hex(0xFF3B3B);
        }};
}

using ps::test::FloorOf;
using ps::test::Obj;
using ps::test::TowerOf;

class LayoutTest : public ps::test::HarnessTest {
  protected:
    void SetUp() override {
        GameDataAssets assets;
        BattlePrefabs prefabs = LoadBattlePrefabs(ps::ResolveAssetsDir());
        assets.floorPrefabs = std::move(prefabs.floors);
        assets.towerPrefabs = std::move(prefabs.towers);
        assets.levelPrefabs = std::move(prefabs.levels);
        for (auto& extra : extraFloors) assets.floorPrefabs.push_back(extra);
        assets.interactObjPrefabs = {StandInPrefab("enemy", ps::Color::Hex(0xD23C3C)),
                                     StandInPrefab("weapon", ps::Color::Hex(0x4C8DF6)),
                                     StandInPrefab("treasure", ps::Color::Hex(0xE9B63B))};
        // Stand-ins for every interactable the level catalog names.
        LoadCatalogFiles(shipped, ps::ResolveAssetsDir() / "catalog");
        std::map<std::string, bool> named;  // id -> carries a label
        for (Level& level : shipped.gameData.Levels) {
            named[level.boss.bossObj.PrefabId] = true;
            for (Tower& tower : level.Towers)
                for (Floor& floor : tower.Floors) {
                    for (const InteractObj& o : floor.Objs)
                        named[o.PrefabId] = o.Type != InteractObjType::Key;
                    for (const InteractObj& o : floor.weaponBonus) named[o.PrefabId] = true;
                    for (Floor& child : floor.floorChilds)
                        for (const InteractObj& o : child.Objs)
                            named[o.PrefabId] = o.Type != InteractObjType::Key;
                }
        }
        for (const auto& [id, label] : named)
            if (!id.empty())
                assets.interactObjPrefabs.push_back(StandInPrefab(id, ps::Color::Hex(0xC04040), label));
        assets.explosionTowersPrefab = ps::Prefab{"explosion_towers", {}};
        scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            o.AddComponent<GameDataManager>().Configure(std::move(assets), &prefs);
        });
        ASSERT_NE(GameDataManager::Instance(), nullptr);
    }

    /// Keeps `level` in the fixture's catalog (records stay in place) and returns it.
    Level& Add(Level level) {
        // Room for 16 levels up front keeps the vector from moving its elements, so references
        // returned by earlier calls stay valid. A 17th level would reallocate and leave them
        // dangling.
        catalog.reserve(16);
        catalog.push_back(std::move(level));
        return catalog.back();
    }

    /// Links the catalog and builds `level` (one of it) from its level template.
    LevelController& Build(Level& level) {
        // Links the whole catalog, not just this level, so a level has to be stored with Add
        // before it is built.
        LinkLevels(catalog);
        const ps::Prefab* prefab = GameDataManager::Instance()->GetLevelPrefab(level.PrefabId);
        EXPECT_NE(prefab, nullptr);
        ps::GameObject& instance = engine().pool().Spawn(*prefab, {}, {});
        auto* controller = instance.GetComponent<LevelController>();
        // The record is linked to its controller before Init, so code run by Init can already find
        // the controller through the record.
        level.GO = controller;
        controller->Init(&level);
        return *controller;
    }

    /// Runs frames for `seconds` of game time.
    void Run(float seconds) { runner.RunFor(seconds); }

    std::vector<Level> catalog;
    GameDataAssets shipped;               ///< the authored catalogs (levels in shipped.gameData.Levels)
    // SetUp copies this list into the assets, so a floor added in a test body would come too late
    // to be found.
    std::vector<ps::Prefab> extraFloors;  ///< set before SetUp runs (in a derived fixture's constructor)
    ps::MemoryPreferences prefs;
    ps::TweenManager tweens{engine()};
    ps::PhysicsWorld physics{engine()};
};

/// Equal within float rounding of world-space sums.
inline ::testing::AssertionResult Near(ps::Vector3 a, ps::Vector3 b) {
    // The three axis errors are summed against one limit: 0.00005 on each axis adds up to 0.00015
    // and fails.
    const float d = std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
    if (d < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Gives null both when the record has no live object and when the object is of another type, so
// tests can assert on the result.
inline StandInObj* StandIn(const InteractObj& obj) {
    return dynamic_cast<StandInObj*>(obj.GO);
}

}  // namespace layout_test
