#include "model/generator_kit.h"

namespace ps {

std::vector<const KitTower*> GeneratorKit::Looks(TowerKind kind) const {
    std::vector<const KitTower*> looks;
    for (const KitTower& t : towers)
        if (t.kind == kind) looks.push_back(&t);
    return looks;
}

GeneratorKit ReadGeneratorKit(std::string_view text) {
    GeneratorKit kit = ps::json::Read<GeneratorKit>(text);
    auto require = [](bool ok, const char* member, const char* what) {
        if (!ok) throw ps::json::JsonReadError(member, what);
    };
    require(!kit.themes.empty(), "themes", "names no level template");
    for (int k = 0; k < kTowerKindCount; ++k)
        require(!kit.Looks(static_cast<TowerKind>(k)).empty(), "towers",
                "lacks a look of some tower kind (0 to 3)");
    for (size_t i = 0; i < kit.towers.size(); ++i) {
        const KitTower& t = kit.towers[i];
        const std::string path = "towers[" + std::to_string(i) + "]";
        if (t.tower.empty() || t.floor.empty() || t.top.empty())
            throw ps::json::JsonReadError(path, "needs a tower, a floor and a top template");
        if (t.kind == TowerKind::Big && t.side.empty())
            throw ps::json::JsonReadError(path, "a big tower needs a side floor template");
        if (t.slots < 3 || t.maxFloors < 1)
            throw ps::json::JsonReadError(path, "needs at least 3 slots and 1 floor");
    }
    require(!kit.enemies.empty(), "enemies", "names no enemy template");
    require(!kit.bosses.empty(), "bosses", "names no boss template");
    require(!kit.allies.empty(), "allies", "names no ally template");
    require(!kit.treasures.empty(), "treasures", "names no treasure template");
    require(!kit.keys.empty(), "keys", "names no key template");
    require(!kit.traps.empty(), "traps", "names no trap template");
    require(!kit.potions.empty(), "potions", "names no potion template");
    require(!kit.weapons.empty(), "weapons", "names no weapon template");
    return kit;
}

}  // namespace ps
