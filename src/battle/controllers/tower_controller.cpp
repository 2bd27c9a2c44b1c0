#include "battle/controllers/tower_controller.h"

#include <algorithm>
#include <string>

#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/session/battle_pool.h"
#include "data/game_data_manager.h"
#include "platform/base/random.h"
#include "platform/log/log.h"
#include "platform/tween/tween_targets.h"

namespace ps {

TowerController* ControllerOf(const Tower& tower) {
    return static_cast<TowerController*>(tower.GO);
}

TowerController::TowerController() = default;
TowerController::~TowerController() = default;

void TowerController::OnEnable() {
    ReturnAddedFloors();
}

void TowerController::ReturnAddedFloors() {
    for (FloorController* floor : floorAddMore)
        if (engine().pool().IsSpawned(floor->gameObject())) ReturnToPool(floor->gameObject());
    floorAddMore.clear();
    floorAddMoreRecords.clear();
}

namespace {
FloorController* SpawnFloor(ps::ObjectPool& pool, Floor& floor, ps::Transform* container,
                            ps::Vector3 localPosition) {
    GameDataManager* templates = GameDataManager::Instance();
    const ps::Prefab* prefab = templates ? templates->GetFloorPrefab(floor.PrefabId) : nullptr;
    if (!prefab) {
        ps::log::Error("No floor template with Id \"" + floor.PrefabId + "\"; the floor is left out");
        floor.GO = nullptr;
        return nullptr;
    }
    ps::GameObject& instance = pool.Spawn(*prefab, {}, {}, nullptr);
    auto* controller = instance.GetComponent<FloorController>();
    if (!controller) {
        ps::log::Error("Floor template \"" + floor.PrefabId + "\" has no FloorController");
        ReturnToPool(instance);
        floor.GO = nullptr;
        return nullptr;
    }
    floor.GO = controller;
    controller->Init(&floor);
    instance.transform().SetParent(container, false);
    instance.transform().SetLocalPositionAndRotation(localPosition, {});
    return controller;
}

// Side floors shift by kChildFloorOffset either way from the centre; a value outside the enum
// throws instead of giving a made-up position.
float SideOffset(FloorLocation location) {
    switch (location) {
        case FloorLocation::Left:
            return -TowerController::kChildFloorOffset;
        case FloorLocation::Right:
            return TowerController::kChildFloorOffset;
        case FloorLocation::Center:
            return 0;
    }
    throw std::out_of_range("FloorLocation " + std::to_string(static_cast<int>(location)));
}
}  // namespace

void TowerController::Init(Tower* record) {
    data = record;
    data->GO = this;
    totalHeight = 0;
    maxWidth = 0;
    if (data->Floors.empty()) ps::log::Error("Tower \"" + data->PrefabId + "\" has no floors");
    for (Floor& floor : data->Floors) {
        FloorController* controller =
            SpawnFloor(engine().pool(), floor, floorsContainer, {0, totalHeight, 0});
        if (!controller) continue;
        const float height = controller->WorldSize().y;
        totalHeight += height;
        maxWidth = std::max(maxWidth, controller->WorldSize().x);
        for (Floor& child : floor.floorChilds)
            SpawnFloor(engine().pool(), child, floorsContainer,
                       {SideOffset(child.location), totalHeight - height, 0});
    }
    playerInFloor = nullptr;
}

// Standing top-level floors come first, then their children. The loop uses the count taken before
// it began, because push_back grows the vector it reads.
std::vector<Floor*> TowerController::GetFloors() const {
    std::vector<Floor*> standing = GetFloorsWithoutChilds();
    const size_t topLevel = standing.size();
    for (size_t i = 0; i < topLevel; ++i)
        for (Floor& child : standing[i]->floorChilds) standing.push_back(&child);
    return standing;
}

std::vector<Floor*> TowerController::GetFloorsWithoutChilds() const {
    std::vector<Floor*> standing;
    if (!data) return standing;
    for (Floor& floor : data->Floors)
        if (const FloorController* c = ControllerOf(floor); c && !c->isDestroy) standing.push_back(&floor);
    return standing;
}

std::vector<FloorController*> TowerController::GetAllFloorInTower() const {
    std::vector<FloorController*> floors = GetComponentsInChildren<FloorController>();
    std::erase_if(floors, [](const FloorController* f) { return f->isDestroy; });
    return floors;
}

void TowerController::MoveFloorUp(bool hasWeaponBonus, const std::vector<InteractObj>& weaponBonusData) {
    const std::vector<FloorController*> standing = GetAllFloorInTower();
    FloorController* baseFloor = standing.empty() ? nullptr : standing.front();
    FloorController* topFloor = nullptr;
    for (FloorController* f : GetComponentsInChildren<FloorController>())
        if (f->isDestroy && f->Id() == FloorController::kTopFloorId) {
            topFloor = f;
            break;
        }

    GameDataManager* templates = GameDataManager::Instance();
    const ps::Prefab* prefab =
        templates ? templates->GetFloorPrefab(FloorController::kNormalFloorId) : nullptr;
    if (!prefab) {
        ps::log::Error("No floor template with Id \"normal_floor\"; the tower cannot grow");
        return;
    }
    auto record = std::make_unique<Floor>();
    record->PrefabId = FloorController::kNormalFloorId;
    record->Index = -1;  // not one of the tower's Floors
    record->Parent = data;
    ps::GameObject& instance = engine().pool().Spawn(*prefab, {}, {}, nullptr);
    auto* floor = instance.GetComponent<FloorController>();
    if (!floor) {
        ps::log::Error("Floor template \"normal_floor\" has no FloorController");
        ReturnToPool(instance);
        return;
    }
    floor->Init(record.get());
    instance.transform().SetParent(floorsContainer, false);
    instance.transform().SetLocalPositionAndRotation(
        baseFloor ? baseFloor->transform().localPosition() : ps::Vector3{}, {});
    if (floor->body) {  // the new floor rises out of the ground as the floors above are pushed up
        floor->body->SetLocalScale({1, 0, 1});
        ps::tween::ScaleTo(*floor->body, ps::Vector3::One(), kMoveSeconds);
    }

    if (hasWeaponBonus) {
        record->Objs = weaponBonusData;  // the floor's own records; the catalog's stay unlinked
        const int slotCount = floor->Slots() ? floor->Slots()->Count() : 0;
        for (size_t i = 0; i < record->Objs.size(); ++i) {
            InteractObj& obj = record->Objs[i];
            obj.Index = static_cast<int32_t>(i);
            obj.Parent = record.get();
            obj.GO = nullptr;
            const ps::Prefab* objPrefab = templates->GetInteractObjPrefab(obj.PrefabId);
            if (!objPrefab || slotCount == 0) {
                ps::log::Error("Weapon bonus \"" + obj.PrefabId + "\" skipped: " +
                               (!objPrefab ? std::string("no interact obj template with that Id")
                                           : "the floor has no slots"));
                continue;
            }
            ps::Transform* slot = floor->Slots()->Slot(ps::Random::Shared().Range(0, slotCount));
            ps::GameObject& pickup = engine().pool().Spawn(*objPrefab, {}, {}, nullptr);
            auto* controller = pickup.GetComponent<InteractObjController>();
            if (!controller) {
                ps::log::Error("Interact obj template \"" + obj.PrefabId + "\" has no InteractObjController");
                ReturnToPool(pickup);
                continue;
            }
            pickup.transform().SetParent(slot, false);
            pickup.transform().SetLocalPositionAndRotation({}, {});
            obj.GO = controller;
            controller->isTempObj = true;
            controller->Init(&obj);
            floor->weaponAddMore.push_back(controller);
        }
    }

    if (baseFloor) {
        const ps::Vector3 raised = baseFloor->transform().position() + ps::Vector3{0, kGrowHeight, 0};
        baseFloor->MoveTo(raised, kMoveSeconds);
        if (topFloor) topFloor->MoveTo(raised, kMoveSeconds);
    }
    floorAddMore.push_back(floor);
    floorAddMoreRecords.push_back(std::move(record));
}

// Each built floor from index up moves to the height of the nearest standing floor below it that
// is at another height. With floors at y 0, 5 and 10 and index 1, floor 2 goes to 5 and the
// collapsing floor 1 goes to 0. Floor 0 has nothing below it, so the loop starts at 1 at the
// earliest.
void TowerController::MoveFloorDown(int index) {
    if (!data || index < 0 || static_cast<size_t>(index) >= data->Floors.size()) {
        ps::log::Error("MoveFloorDown: no floor " + std::to_string(index) + " in this tower");
        return;
    }
    FloorController* destroyed = ControllerOf(data->Floors[static_cast<size_t>(index)]);
    if (!destroyed) return;
    bool moved = false;
    for (size_t i = std::max<size_t>(static_cast<size_t>(index), 1); i < data->Floors.size(); ++i) {
        FloorController* floor = ControllerOf(data->Floors[i]);
        if (!floor) continue;
        const float y = floor->transform().localPosition().y;
        for (size_t j = i; j-- > 0;) {
            const FloorController* below = ControllerOf(data->Floors[j]);
            if (!below || below->isDestroy || below->transform().localPosition().y == y) continue;
            // Marking waits for the end of a move, because the search skips destroyed floors:
            // marked at once, floor 1 in the example would be passed over and floor 2 would drop
            // to 0.
            floor->MoveLocalTo(below->transform().localPosition().y, kMoveSeconds,
                               [destroyed](FloorController&) { destroyed->MarkDestroyed(); });
            moved = true;
            break;
        }
    }
    // With no move there is no callback to set the mark, for instance when the tower's only floor
    // collapses.
    if (!moved) destroyed->MarkDestroyed();
}

int TowerController::GetEnemyAlives() const {
    int count = 0;
    if (!data) return 0;
    for (const Floor& floor : data->Floors) {
        if (const FloorController* c = ControllerOf(floor)) count += c->GetEnemyAliveCount();
        for (const Floor& child : floor.floorChilds)
            if (const FloorController* c = ControllerOf(child)) count += c->GetEnemyAliveCount();
    }
    return count;
}

bool TowerController::IsBigTower() const {
    if (!data) return false;
    return std::any_of(data->Floors.begin(), data->Floors.end(),
                       [](const Floor& f) { return !f.floorChilds.empty(); });
}

}  // namespace ps
