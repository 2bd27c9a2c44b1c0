#include "checks/play/stop_items.h"

#include <algorithm>

#include "battle/controllers/character.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/tower_controller.h"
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

    // The foundation under the tower's floors (what reaches out beside them may leave the view).
    void Foundation(const ps::Tower& tower, const std::string& path) {
        const TowerController* controller = ControllerOf(tower);
        if (!controller) return;
        WorldRect rect = FoundationRect(*controller), floors;
        for (const FloorController* floor : controller->GetAllFloorInTower()) floors.Add(FloorRect(*floor));
        if (rect.Empty() || floors.Empty()) return;
        rect.left = std::max(rect.left, floors.left);
        rect.right = std::min(rect.right, floors.right);
        items.push_back({path + " foundation", rect});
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
        collect.Foundation(tower, towerPath);
    }
    if (stop.heroStart && !level.Towers.empty() && !level.Towers[0].Floors.empty()) {
        collect.Floor(level.Towers[0].Floors[0], levelPath + ".Towers[0].Floors[0]");
        if (stop.tower != 0) collect.Foundation(level.Towers[0], levelPath + ".Towers[0]");
    }
    if (stop.heroStart)
        if (const Character* hero = GameManager::Character(); hero && hero->pointText)
            items.push_back({levelPath + " hero label \"" + hero->pointText->text() + "\"",
                             LabelRect(*hero->pointText), hero->pointText});
    if (stop.boss && level.boss.hasBoss) collect.Object(level.boss.bossObj, levelPath + ".boss.bossObj");
    return items;
}

}  // namespace ps
