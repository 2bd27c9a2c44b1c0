#include "checks/catalog/level_check.h"

#include <cstdint>

#include "battle/templates/battle_templates.h"
#include "battle/templates/interactable_templates.h"

namespace ps {

namespace {

// The hero is placed on slot 2 of the first floor of the first tower.
constexpr int kStartFloorSlots = 3;

std::string Quoted(const std::string& id) {
    return "\"" + id + "\"";
}
std::string Index(const std::string& path, const char* member, size_t i) {
    return path + "." + member + "[" + std::to_string(i) + "]";
}

class CatalogChecker {
  public:
    CatalogChecker(const CatalogTemplates& t, std::vector<CatalogProblem>& out)
        : templates(t), problems(out) {}

    void CheckLevel(const Level& level, int index) {
        levelIndex = index;
        const std::string path = "Levels[" + std::to_string(index) + "]";
        if (!templates.levels.contains(level.PrefabId))
            Report(path + ".PrefabId", "level template " + Quoted(level.PrefabId) + " is not registered");
        if (level.Towers.empty()) Report(path, "has no towers");
        if (level.boss.hasBoss) CheckObject(level.boss.bossObj, path + ".boss.bossObj");
        bool anything = level.boss.hasBoss;
        for (size_t j = 0; j < level.Towers.size(); ++j)
            anything |= CheckTower(level.Towers[j], Index(path, "Towers", j));
        if (!anything)
            Report(path, "has nothing to meet: no object on any floor and no boss");
        else if (static_cast<int32_t>(level.Target) == 0 && !level.boss.hasBoss)
            Report(path, "has no target and no boss, so it is won before the first drop");
        if (!level.Towers.empty() && !level.Towers[0].Floors.empty()) {
            const Floor& start = level.Towers[0].Floors[0];
            const auto slots = templates.floorSlots.find(start.PrefabId);
            if (slots != templates.floorSlots.end() && slots->second < kStartFloorSlots)
                Report(path + ".Towers[0].Floors[0]", "the hero's start floor " + Quoted(start.PrefabId) +
                                                          " has " + std::to_string(slots->second) +
                                                          " slots, at least " +
                                                          std::to_string(kStartFloorSlots) + " are needed");
        }
    }

  private:
    void Report(const std::string& path, std::string what) {
        problems.push_back({levelIndex, path, std::move(what)});
    }

    void CheckObject(const InteractObj& obj, const std::string& path) {
        if (!templates.interactables.contains(obj.PrefabId))
            Report(path + ".PrefabId",
                   "interactable template " + Quoted(obj.PrefabId) + " is not registered");
    }

    // True when the tower holds at least one object.
    bool CheckTower(const Tower& tower, const std::string& path) {
        if (!templates.towers.contains(tower.PrefabId))
            Report(path + ".PrefabId", "tower template " + Quoted(tower.PrefabId) + " is not registered");
        if (tower.Floors.empty()) Report(path, "has no floors");
        bool anything = false;
        for (size_t k = 0; k < tower.Floors.size(); ++k) {
            const Floor& floor = tower.Floors[k];
            const std::string floorPath = Index(path, "Floors", k);
            anything |= CheckFloor(floor, tower, floorPath);
            for (size_t l = 0; l < floor.floorChilds.size(); ++l)
                anything |= CheckFloor(floor.floorChilds[l], tower, Index(floorPath, "floorChilds", l));
        }
        CheckUnlockable(tower, path);
        return anything;
    }

    // True when the floor holds at least one object.
    bool CheckFloor(const Floor& floor, const Tower& tower, const std::string& path) {
        const auto slots = templates.floorSlots.find(floor.PrefabId);
        if (slots == templates.floorSlots.end())
            Report(path + ".PrefabId", "floor template " + Quoted(floor.PrefabId) + " is not registered");
        else if (static_cast<int>(floor.Objs.size()) > slots->second)
            Report(path + ".Objs", "holds " + std::to_string(floor.Objs.size()) +
                                       " objects but floor template " + Quoted(floor.PrefabId) + " has " +
                                       std::to_string(slots->second) + " slots");
        for (size_t a = 0; a < floor.Objs.size(); ++a) CheckObject(floor.Objs[a], Index(path, "Objs", a));
        for (size_t b = 0; b < floor.weaponBonus.size(); ++b)
            CheckObject(floor.weaponBonus[b], Index(path, "weaponBonus", b));
        for (size_t n = 0; n < floor.RequiredFloorIndex.size(); ++n) {
            const int32_t r = floor.RequiredFloorIndex[n];
            if (r < 0 || r >= static_cast<int32_t>(tower.Floors.size()))
                Report(Index(path, "RequiredFloorIndex", n),
                       "names floor " + std::to_string(r) + " but the tower has " +
                           std::to_string(tower.Floors.size()) + " floors");
            else if (tower.Floors[static_cast<size_t>(r)].Objs.empty())
                Report(Index(path, "RequiredFloorIndex", n),
                       "names floor " + std::to_string(r) + ", which has no objects and so is never cleared");
        }
        return !floor.Objs.empty();
    }

    // A floor opens once every floor it requires is cleared; floors that wait on each other never do.
    void CheckUnlockable(const Tower& tower, const std::string& path) {
        const size_t count = tower.Floors.size();
        auto clearable = [&](const std::vector<bool>& open, int32_t r) {
            return r >= 0 && r < static_cast<int32_t>(count) && open[static_cast<size_t>(r)] &&
                   !tower.Floors[static_cast<size_t>(r)].Objs.empty();
        };
        auto opens = [&](const Floor& floor, const std::vector<bool>& open) {
            for (int32_t r : floor.RequiredFloorIndex)
                if (!clearable(open, r)) return false;
            return true;
        };
        std::vector<bool> open(count, false);
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t k = 0; k < count; ++k)
                if (!open[k] && opens(tower.Floors[k], open)) open[k] = changed = true;
        }
        // Floors whose own requirement is broken were reported by CheckFloor; name only the ones
        // that are closed by others.
        auto brokenItself = [&](const Floor& floor) {
            for (int32_t r : floor.RequiredFloorIndex)
                if (r < 0 || r >= static_cast<int32_t>(count) ||
                    tower.Floors[static_cast<size_t>(r)].Objs.empty())
                    return true;
            return false;
        };
        for (size_t k = 0; k < count; ++k) {
            const Floor& floor = tower.Floors[k];
            const std::string floorPath = Index(path, "Floors", k);
            if (!open[k] && !brokenItself(floor))
                Report(floorPath,
                       "can never be unlocked: its required floors wait, directly or not, on each other");
            for (size_t l = 0; l < floor.floorChilds.size(); ++l) {
                const Floor& child = floor.floorChilds[l];
                if (!brokenItself(child) && !opens(child, open))
                    Report(Index(floorPath, "floorChilds", l),
                           "can never be unlocked: its required floors wait, directly or not, on each other");
            }
        }
    }

    const CatalogTemplates& templates;
    std::vector<CatalogProblem>& problems;
    int levelIndex = -1;
};

}  // namespace

CatalogTemplates ReadCatalogTemplates(const std::filesystem::path& assetsDir) {
    CatalogTemplates templates;
    const BattleTemplateSet battle = LoadBattleTemplates(assetsDir / "templates");
    for (const LevelTemplate& t : battle.levels) templates.levels.insert(t.Id);
    for (const TowerTemplate& t : battle.towers) templates.towers.insert(t.Id);
    for (const FloorTemplate& t : battle.floors)
        templates.floorSlots.emplace(t.Id, t.slots);  // the first one wins
    for (const ps::Prefab& p : LoadInteractablePrefabs(assetsDir).prefabs)
        templates.interactables.insert(p.id);
    return templates;
}

std::vector<CatalogProblem> CheckLevelCatalog(const Data::Config::GameData& data,
                                              const CatalogTemplates& templates) {
    std::vector<CatalogProblem> problems;
    if (data.Levels.empty()) problems.push_back({-1, "Levels", "the catalog has no levels"});
    CatalogChecker checker(templates, problems);
    for (size_t i = 0; i < data.Levels.size(); ++i) checker.CheckLevel(data.Levels[i], static_cast<int>(i));
    return problems;
}

}  // namespace ps
