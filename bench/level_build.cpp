// Building and unloading the largest level (and a far larger synthetic one) through the object pool: time per
// build-and-unload and heap allocations once the pool is warm (global operator new is replaced by a counting
// one).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/session/level_teardown.h"
#include "battle/templates/battle_prefabs.h"
#include "data/catalog_files.h"
#include "data/game_data_manager.h"
#include "platform/core/headless_runner.h"
#include "platform/core/scene.h"
#include "platform/files/data_dir.h"
#include "platform/render/text_label.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"

#include "counting_new.h"

using namespace ps;

namespace {

// Stands in for the interactables: a controller with a power label.
class BenchObj : public InteractObjController {};

// Keys carry no power text.
ps::Prefab BenchObjPrefab(const std::string& id, bool withLabel) {
    // withLabel is captured by value because the prefab keeps this builder and runs it after the
    // function has returned.
    return ps::Prefab{id, [withLabel](ps::GameObject& root) {
                          auto& obj = root.AddComponent<BenchObj>();
                          obj.SetId(root.name);
                          if (!withLabel) return;
                          // The label becomes a child of the object's root, so the two belong to
                          // one hierarchy, and hpText points into it. A prefab without a label
                          // returns before this and leaves hpText untouched.
                          ps::GameObject& label = root.scene().CreateObject("Label", &root.transform());
                          obj.hpText = &label.AddComponent<ps::TextLabel>();
                      }};
}

// An Enemy gets the id "enemy" and every other type shares "pickup", so a synthetic level needs
// just two object prefabs.
InteractObj Obj(InteractObjType type, float point) {
    InteractObj o;
    o.PrefabId = type == InteractObjType::Enemy ? "enemy" : "pickup";
    o.Type = type;
    o.GamePoint = {GamePointMath::Add, point};
    return o;
}

// Five towers of six floors of up to five objects, side floors and a boss.
Level SyntheticLevel() {
    Level level;
    level.PrefabId = "level";
    Tower hero;
    hero.PrefabId = "tower";
    Floor start;
    start.PrefabId = "base_floor";
    hero.Floors = {start};
    level.Towers.push_back(hero);
    for (int t = 0; t < 4; ++t) {
        Tower tower;
        tower.PrefabId = t == 3 ? "big_tower" : "grand_tower";
        for (int f = 0; f < 6; ++f) {
            Floor floor;
            floor.PrefabId =
                t == 3 ? (f == 5 ? "big_top_floor" : "big_floor") : (f == 5 ? "top_floor" : "grand_floor");
            const int count = (t == 3 || f == 5) ? 3 : 5;
            for (int o = 0; o < count; ++o)
                floor.Objs.push_back(Obj(o % 2 ? InteractObjType::Weapon : InteractObjType::Enemy,
                                         3.f + static_cast<float>(o)));
            if (t == 3)
                for (FloorLocation side : {FloorLocation::Left, FloorLocation::Right}) {
                    Floor child;
                    child.PrefabId = "side_floor";
                    child.location = side;
                    child.Objs = {Obj(InteractObjType::Enemy, 7), Obj(InteractObjType::Enemy, 8)};
                    floor.floorChilds.push_back(child);
                }
            tower.Floors.push_back(floor);
        }
        level.Towers.push_back(tower);
    }
    level.boss.hasBoss = true;
    level.boss.bossObj = Obj(InteractObjType::Enemy, 900);
    return level;
}

// Counts floors as well as objects, and goes one level down into side floors; the boss and
// weaponBonus are left out. For the synthetic level this is 1 for the hero's tower, 3 x 34 for the
// grand towers and 60 for the big one: 163.
size_t Size(const Level& level) {
    size_t n = 0;
    for (const Tower& t : level.Towers)
        for (const Floor& f : t.Floors) {
            n += 1 + f.Objs.size();
            for (const Floor& c : f.floorChilds) n += 1 + c.Objs.size();
        }
    return n;
}

// The catalog's largest level when there is a level catalog, else the synthetic one.
Level CatalogLargestLevel() {
    GameDataAssets catalog;
    ps::log::SetLevel(ps::log::Level::Error);
    // Levels that did load are used even if the call's result is false. An empty catalog leaves
    // best null and falls through to the synthetic level.
    if (LoadCatalogFiles(catalog, ps::ResolveAssetsDir() / "catalog") || !catalog.gameData.Levels.empty()) {
        const Level* best = nullptr;
        for (const Level& l : catalog.gameData.Levels)
            if (!best || Size(l) > Size(*best)) best = &l;
        // best points into the local catalog, so the level has to be returned as a copy. Among
        // equal sizes the earliest level wins, and a level of size 0 is refused.
        if (best && Size(*best) > 0) return *best;
    }
    return SyntheticLevel();
}

void RunBuildAndUnload(benchmark::State& state, Level source) {
    ps::HeadlessRunner runner;
    ps::TweenManager tweens(runner.engine());
    ps::MemoryPreferences prefs;

    std::vector<Level> levels{std::move(source)};
    LinkLevels(levels);
    Level& level = levels.front();

    GameDataAssets assets;
    BattlePrefabs prefabs = LoadBattlePrefabs(ps::ResolveAssetsDir());
    assets.floorPrefabs = std::move(prefabs.floors);
    assets.towerPrefabs = std::move(prefabs.towers);
    assets.levelPrefabs = std::move(prefabs.levels);
    std::map<std::string, bool> objectIds{{level.boss.bossObj.PrefabId, true}};  // id -> has a label
    auto note = [&](const InteractObj& o) { objectIds[o.PrefabId] = o.Type != InteractObjType::Key; };
    for (const Tower& t : level.Towers)
        for (const Floor& f : t.Floors) {
            for (const InteractObj& o : f.Objs) note(o);
            for (const InteractObj& o : f.weaponBonus) note(o);
            for (const Floor& c : f.floorChilds)
                for (const InteractObj& o : c.Objs) note(o);
        }
    for (const auto& [id, label] : objectIds) assets.interactObjPrefabs.push_back(BenchObjPrefab(id, label));
    runner.scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
        o.AddComponent<GameDataManager>().Configure(std::move(assets), &prefs);
    });
    GameDataManager* data = GameDataManager::Instance();
    const ps::Prefab* levelPrefab = data->GetLevelPrefab(level.PrefabId);
    if (!levelPrefab) {
        state.SkipWithError("the level's template is not registered");
        return;
    }

    auto buildAndUnload = [&] {
        ps::GameObject& instance = runner.engine().pool().Spawn(*levelPrefab, {}, {});
        auto* controller = instance.GetComponent<LevelController>();
        level.GO = controller;
        controller->Init(&level);
        ReturnLevelToPool(level);
    };
    buildAndUnload();  // the first build fills the pool
    runner.Step();

    long long allocations = 0;
    long long builds = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        buildAndUnload();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++builds;
    }
    state.counters["objects"] = static_cast<double>(Size(level));
    state.counters["allocs_per_build"] =
        builds ? static_cast<double>(allocations) / static_cast<double>(builds) : 0;
}
void BM_BuildAndUnloadLargestLevel(benchmark::State& state) {
    RunBuildAndUnload(state, CatalogLargestLevel());
}
BENCHMARK(BM_BuildAndUnloadLargestLevel)->Unit(benchmark::kMicrosecond);

// Far beyond any authored level: five towers, side floors, a boss.
void BM_BuildAndUnloadStressLevel(benchmark::State& state) {
    RunBuildAndUnload(state, SyntheticLevel());
}
BENCHMARK(BM_BuildAndUnloadStressLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
