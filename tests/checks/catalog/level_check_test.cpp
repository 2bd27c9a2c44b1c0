// The catalog check: each kind of problem is named by its path; a sound catalog has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/catalog/level_check.h"
#include "model/level.h"
#include "platform/files/data_dir.h"

using namespace ps;

namespace {

CatalogTemplates SmallTemplates() {
    CatalogTemplates t;
    t.levels = {"level"};
    t.towers = {"tower"};
    t.interactables = {"enemy"};
    t.floorSlots = {{"base_floor", 3}, {"normal_floor", 3}, {"narrow_floor", 2}};
    return t;
}

InteractObj Enemy(const std::string& id = "enemy") {
    InteractObj obj;
    obj.PrefabId = id;
    obj.Type = InteractObjType::Enemy;
    return obj;
}

Floor MakeFloor(const std::string& id, std::vector<InteractObj> objs, std::vector<int32_t> required = {}) {
    Floor floor;
    floor.PrefabId = id;
    floor.Objs = std::move(objs);
    floor.RequiredFloorIndex = std::move(required);
    return floor;
}

// The hero's tower with its start floor, and one enemy tower of one enemy.
Level SoundLevel() {
    Level level;
    level.PrefabId = "level";
    level.Target = LevelTarget::Enemy;
    Tower home;
    home.PrefabId = "tower";
    home.Floors = {MakeFloor("base_floor", {})};
    Tower enemies;
    enemies.PrefabId = "tower";
    enemies.Floors = {MakeFloor("normal_floor", {Enemy()})};
    level.Towers = {home, enemies};
    return level;
}

std::vector<std::string> Lines(const std::vector<CatalogProblem>& problems) {
    std::vector<std::string> lines;
    lines.reserve(problems.size());
    for (const CatalogProblem& p : problems)
        lines.push_back(std::to_string(p.level) + " " + p.path + ": " + p.what);
    return lines;
}

Data::Config::GameData Catalog(std::vector<Level> levels) {
    Data::Config::GameData data;
    data.Levels = std::move(levels);
    return data;
}

TEST(LevelCheck, ASoundCatalogHasNoProblems) {
    EXPECT_TRUE(CheckLevelCatalog(Catalog({SoundLevel(), SoundLevel()}), SmallTemplates()).empty());
}

TEST(LevelCheck, AnEmptyCatalogIsAProblem) {
    EXPECT_EQ(Lines(CheckLevelCatalog(Catalog({}), SmallTemplates())),
              std::vector<std::string>{"-1 Levels: the catalog has no levels"});
}

TEST(LevelCheck, EachProblemIsNamedByItsPath) {
    struct Case {
        const char* name;
        void (*breakIt)(Level&);
        std::string expected;
    };
    const Case cases[] = {
        {"level template", [](Level& l) { l.PrefabId = "castle"; },
         "1 Levels[1].PrefabId: level template \"castle\" is not registered"},
        {"tower template", [](Level& l) { l.Towers[1].PrefabId = "spire"; },
         "1 Levels[1].Towers[1].PrefabId: tower template \"spire\" is not registered"},
        {"floor template", [](Level& l) { l.Towers[1].Floors[0].PrefabId = "attic"; },
         "1 Levels[1].Towers[1].Floors[0].PrefabId: floor template \"attic\" is not registered"},
        {"child floor template",
         [](Level& l) { l.Towers[1].Floors[0].floorChilds = {MakeFloor("attic", {Enemy()})}; },
         "1 Levels[1].Towers[1].Floors[0].floorChilds[0].PrefabId: floor template \"attic\" is not "
         "registered"},
        {"object template", [](Level& l) { l.Towers[1].Floors[0].Objs[0].PrefabId = "dragon"; },
         "1 Levels[1].Towers[1].Floors[0].Objs[0].PrefabId: interactable template \"dragon\" is not "
         "registered"},
        {"bonus object template", [](Level& l) { l.Towers[1].Floors[0].weaponBonus = {Enemy("sword")}; },
         "1 Levels[1].Towers[1].Floors[0].weaponBonus[0].PrefabId: interactable template \"sword\" is not "
         "registered"},
        {"boss template",
         [](Level& l) {
             l.boss.hasBoss = true;
             l.boss.bossObj = Enemy("ogre");
         },
         "1 Levels[1].boss.bossObj.PrefabId: interactable template \"ogre\" is not registered"},
        {"more objects than slots", [](Level& l) { l.Towers[1].Floors[0].Objs.assign(4, Enemy()); },
         "1 Levels[1].Towers[1].Floors[0].Objs: holds 4 objects but floor template \"normal_floor\" has 3 "
         "slots"},
        {"start floor too narrow", [](Level& l) { l.Towers[0].Floors[0].PrefabId = "narrow_floor"; },
         "1 Levels[1].Towers[0].Floors[0]: the hero's start floor \"narrow_floor\" has 2 slots, at least 3 "
         "are needed"},
        {"required floor outside the tower", [](Level& l) { l.Towers[1].Floors[0].RequiredFloorIndex = {1}; },
         "1 Levels[1].Towers[1].Floors[0].RequiredFloorIndex[0]: names floor 1 but the tower has 1 floors"},
        {"required floor never cleared",
         [](Level& l) {
             l.Towers[1].Floors.push_back(MakeFloor("normal_floor", {Enemy()}, {2}));
             l.Towers[1].Floors.push_back(MakeFloor("normal_floor", {}));
         },
         "1 Levels[1].Towers[1].Floors[1].RequiredFloorIndex[0]: names floor 2, which has no objects and so "
         "is never cleared"},
        {"nothing to meet", [](Level& l) { l.Towers[1].Floors[0].Objs.clear(); },
         "1 Levels[1]: has nothing to meet: no object on any floor and no boss"},
        {"no target", [](Level& l) { l.Target = LevelTarget{}; },
         "1 Levels[1]: has no target and no boss, so it is won before the first drop"},
        {"tower without floors",
         [](Level& l) {
             l.Towers.emplace_back();
             l.Towers.back().PrefabId = "tower";
         },
         "1 Levels[1].Towers[2]: has no floors"},
    };
    for (const Case& c : cases) {
        Level broken = SoundLevel();
        c.breakIt(broken);
        EXPECT_EQ(Lines(CheckLevelCatalog(Catalog({SoundLevel(), broken}), SmallTemplates())),
                  std::vector<std::string>{c.expected})
            << c.name;
    }
}

TEST(LevelCheck, FloorsThatWaitOnEachOtherAreNeverUnlocked) {
    Level level = SoundLevel();
    auto& floors = level.Towers[1].Floors;
    floors = {MakeFloor("normal_floor", {Enemy()}), MakeFloor("normal_floor", {Enemy()}, {2}),
              MakeFloor("normal_floor", {Enemy()}, {1}), MakeFloor("normal_floor", {Enemy()}, {0, 1})};
    floors[0].floorChilds = {MakeFloor("normal_floor", {Enemy()}, {2}),
                             MakeFloor("normal_floor", {Enemy()}, {0})};
    EXPECT_EQ(Lines(CheckLevelCatalog(Catalog({level}), SmallTemplates())),
              (std::vector<std::string>{
                  "0 Levels[0].Towers[1].Floors[0].floorChilds[0]: can never be unlocked: its required "
                  "floors wait, directly or not, on each other",
                  "0 Levels[0].Towers[1].Floors[1]: can never be unlocked: its required floors wait, "
                  "directly or not, on each other",
                  "0 Levels[0].Towers[1].Floors[2]: can never be unlocked: its required floors wait, "
                  "directly or not, on each other",
                  "0 Levels[0].Towers[1].Floors[3]: can never be unlocked: its required floors wait, "
                  "directly or not, on each other",
              }));
}

TEST(LevelCheck, TheBuiltInTemplatesRegisterWhatTheBuiltInCatalogNames) {
    const CatalogTemplates templates = ReadCatalogTemplates(ps::ResolveAssetsDir());
    EXPECT_TRUE(templates.levels.contains("level"));
    EXPECT_EQ(templates.floorSlots.at("base_floor"), 3);
    EXPECT_TRUE(templates.interactables.contains("enemy_melee"));
}

}  // namespace
