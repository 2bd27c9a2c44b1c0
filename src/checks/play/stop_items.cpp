#include "checks/play/stop_items.h"

#include "battle/controllers/character.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/session/game_manager.h"
#include "model/level.h"
#include "platform/render/text_label.h"

namespace ps {

namespace {

class Collector {
  public:
    explicit Collector(std::vector<StopItem>& out) : items(out) {}

    void Object(const InteractObj& obj, const std::string& path) {
        const InteractObjController* object = ControllerOf(obj);
        if (!object || !object->gameObject().activeInHierarchy()) return;
        items.push_back({path, ObjectRect(*object)});
        if (const TextLabel* label = object->NumberLabel())
            items.push_back({path + " label \"" + label->text() + "\"", LabelRect(*label), label,
                             dynamic_cast<const TreasureGoldController*>(object) != nullptr});
    }

    void Floor(const ps::Floor& floor, const std::string& path) {
        const FloorController* controller = ControllerOf(floor);
        if (!controller) return;
        items.push_back({path, FloorRect(*controller)});
        for (size_t o = 0; o < floor.Objs.size(); ++o)
            Object(floor.Objs[o], path + ".Objs[" + std::to_string(o) + "]");
    }

  private:
    std::vector<StopItem>& items;
};

}  // namespace

std::vector<StopItem> StopItems(const Level& level, const std::string& levelPath, const CameraStop& stop) {
    std::vector<StopItem> items;
    Collector collect(items);
    if (stop.tower >= 0 && stop.tower < static_cast<int>(level.Towers.size())) {
        const Tower& tower = level.Towers[static_cast<size_t>(stop.tower)];
        const std::string towerPath = levelPath + ".Towers[" + std::to_string(stop.tower) + "]";
        for (size_t f = 0; f < tower.Floors.size(); ++f) {
            const std::string floorPath = towerPath + ".Floors[" + std::to_string(f) + "]";
            collect.Floor(tower.Floors[f], floorPath);
            for (size_t c = 0; c < tower.Floors[f].floorChilds.size(); ++c)
                collect.Floor(tower.Floors[f].floorChilds[c],
                              floorPath + ".floorChilds[" + std::to_string(c) + "]");
        }
    }
    if (stop.heroStart && !level.Towers.empty() && !level.Towers[0].Floors.empty())
        collect.Floor(level.Towers[0].Floors[0], levelPath + ".Towers[0].Floors[0]");
    if (stop.heroStart)
        if (const Character* hero = GameManager::Character(); hero && hero->pointText)
            items.push_back({levelPath + " hero label \"" + hero->pointText->text() + "\"",
                             LabelRect(*hero->pointText), hero->pointText});
    if (stop.boss && level.boss.hasBoss) collect.Object(level.boss.bossObj, levelPath + ".boss.bossObj");
    return items;
}

}  // namespace ps
