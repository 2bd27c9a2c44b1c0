#include "battle/controllers/floor_controller.h"

#include <string>

#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_label_layout.h"
#include "battle/controllers/gate_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/battle_pool.h"
#include "data/game_data_manager.h"
#include "platform/log/log.h"
#include "platform/physics/shape_colliders.h"
#include "platform/tween/tween_targets.h"

namespace ps {

namespace {
constexpr float kCollapseSeconds = 0.5f;

void Show(ps::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

bool IsFighter(InteractObjType type) {
    return type == InteractObjType::Enemy || type == InteractObjType::Boss;
}
}  // namespace

FloorController* ControllerOf(const Floor& floor) {
    // The cast relies on Init having stored a FloorController in GO; a floor that has not been
    // built gives nullptr.
    return static_cast<FloorController*>(floor.GO);
}

void FloorController::Init(Floor* record) {
    data = record;
    data->GO = this;
    isDestroy = false;
    collapsing = false;
    if (body) body->SetLocalScale(ps::Vector3::One());

    if (!IsBaseFloor()) {
        if (boxCollider) boxCollider->SetEnabled(true);
        Show(lineBottom, true);
        Show(lineRight, true);
        Show(lineLeft, true);
        if (data->location != FloorLocation::Center) Show(linetop, true);
    }
    if (gate) {
        gate->gameObject().SetActive(data->hasGate);
        if (data->hasGate && boxCollider) boxCollider->SetEnabled(false);
    }
    HighlightFloor(false, false);
    HighlightFloor(true, false);
    SpawnObjects();
    LayOutFloorLabels(*this);

    // Only pickups still standing here: one already taken went back to the pool and may be in use elsewhere.
    for (InteractObjController* pickup : weaponAddMore)
        if (engine().pool().IsSpawned(pickup->gameObject()) && pickup->transform().IsChildOf(transform()))
            ReturnToPool(pickup->gameObject());
    weaponAddMore.clear();
}

void FloorController::SpawnObjects() {
    GameDataManager* templates = GameDataManager::Instance();
    for (InteractObj& obj : data->Objs) {
        const ps::Prefab* prefab = templates ? templates->GetInteractObjPrefab(obj.PrefabId) : nullptr;
        ps::Transform* slot = slots ? slots->Slot(obj.Index) : nullptr;
        if (!prefab || !slot) {
            ps::log::Error("Floor \"" + Id() + "\": object " + std::to_string(obj.Index) + " skipped: " +
                           (!prefab ? "no interact obj template with Id \"" + obj.PrefabId + "\""
                                    : "the floor has no slot " + std::to_string(obj.Index)));
            obj.GO = nullptr;
            continue;
        }
        ps::GameObject& instance = engine().pool().Spawn(*prefab, {}, {}, nullptr);
        auto* controller = instance.GetComponent<InteractObjController>();
        if (!controller) {
            ps::log::Error("Interact obj template \"" + obj.PrefabId + "\" has no InteractObjController");
            ReturnToPool(instance);
            obj.GO = nullptr;
            continue;
        }
        instance.transform().SetParent(slot, false);
        instance.transform().SetLocalPositionAndRotation({}, {});
        obj.GO = controller;
        controller->Init(&obj);
    }
}

bool FloorController::hasGate() const {
    return gate && gate->gameObject().activeSelf();
}

void FloorController::MoveLocalTo(float y, float duration, FloorCallback onCompleted) {
    auto tween = ps::tween::LocalMoveY(transform(), y, duration);
    // The callback holds a plain pointer to this floor, so the floor has to outlive the tween.
    if (onCompleted) tween.OnComplete([this, done = std::move(onCompleted)] { done(*this); });
}

void FloorController::MoveTo(ps::Vector3 worldPosition, float duration, FloorCallback onCompleted) {
    auto tween = ps::tween::MoveTo(transform(), worldPosition, duration);
    if (onCompleted) tween.OnComplete([this, done = std::move(onCompleted)] { done(*this); });
}

void FloorController::DestroyFloor() {
    Tower* towerRecord = data ? data->Parent : nullptr;
    auto* level =
        towerRecord && towerRecord->Parent ? static_cast<LevelController*>(towerRecord->Parent->GO) : nullptr;
    if (!level) {
        ps::log::Error("Floor \"" + Id() + "\" cannot collapse: it belongs to no built level");
        return;
    }
    TowerController* current = level->GetCurrentTower();
    TowerController* base = level->GetCurrentBaseTower();
    // The last floor of the current tower never collapses, and a second call during a collapse
    // does nothing.
    if (collapsing || isDestroy || !current || current->GetFloors().size() <= 1) return;
    collapsing = true;

    ShowLines(false);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (body) ps::tween::ScaleTo(*body, ps::Vector3{1, 0, 1}, kCollapseSeconds);

    const auto& floors = current->Data()->Floors;
    // The address is compared as well as the index, because a side floor can carry an Index that
    // is also valid in Floors. A side floor with Index 1 is not &floors[1], and so does not make
    // the tower close up around the wrong floor.
    const bool topLevel = data->Index >= 0 && static_cast<size_t>(data->Index) < floors.size() &&
                          &floors[static_cast<size_t>(data->Index)] == data;
    if (topLevel) {
        current->MoveFloorDown(data->Index);
    } else {
        // A side floor has no floors above it to close up: it collapses where it stands.
        MarkDestroyed();
    }
    if (base) base->MoveFloorUp(!data->weaponBonus.empty(), data->weaponBonus);
}

void FloorController::ShowLines(bool show) {
    Show(lineBottom, show);
    Show(lineRight, show);
    Show(lineLeft, show);
    Show(linetop, show && data && data->location != FloorLocation::Center);
}

void FloorController::HighlightFloor(bool hasPlayerIn, bool isHighLight) {
    // Base floors carry no markers, so callers may pass any floor without checking.
    if (IsBaseFloor()) return;
    Show(floorSelected[hasPlayerIn ? 1 : 0], isHighLight);
}

// Searches from the last object to the first and places the hero just beyond the first one still
// to be met. Slot 2 without an object means a base or empty floor; -1 means everything has been
// met. The position k serves as the slot number, so Objs has to be in slot order.
std::pair<int, InteractObj*> FloorController::GetSlotForCharacter() const {
    if (IsBaseFloor() || !data || data->Objs.empty()) return {2, nullptr};
    const int slotCount = slots ? slots->Count() : 0;
    for (int k = static_cast<int>(data->Objs.size()) - 1; k >= 0; --k) {
        InteractObj& obj = data->Objs[static_cast<size_t>(k)];
        const InteractObjController* controller = ControllerOf(obj);
        if (!controller || !controller->gameObject().activeInHierarchy() || controller->Interacted())
            continue;
        // Keeps the hero on the floor: with three slots and k = 1, slot 3 does not exist, so the
        // last one, 2, is used.
        if (k + 2 >= slotCount) return {slotCount - 1, &obj};
        // A fighter gets one free slot between it and the hero. With four slots and k = 1, an
        // enemy puts the hero on slot 3 and a pickup on slot 2.
        return {IsFighter(obj.Type) ? k + 2 : k + 1, &obj};
    }
    return {-1, nullptr};
}

namespace {
template <class Pred>
int CountObjs(const Floor* floor, Pred pred) {
    if (!floor) return 0;
    int count = 0;
    for (const InteractObj& obj : floor->Objs)
        if (pred(obj)) ++count;
    return count;
}
}  // namespace

int FloorController::GetEnemyAliveCount() const {
    // Only the type Enemy counts here, not Boss. An enemy without a controller counts as alive.
    return CountObjs(data, [](const InteractObj& o) {
        return o.Type == InteractObjType::Enemy && !(o.GO && o.GO->Interacted());
    });
}

int FloorController::GetEnemyBeHitCount() const {
    // Leaves out only enemies whose controller reports Interacting; whether they have been met is
    // not looked at.
    return CountObjs(data, [](const InteractObj& o) {
        const InteractObjController* c = ControllerOf(o);
        return o.Type == InteractObjType::Enemy && !(c && c->Interacting());
    });
}

int FloorController::GetObjectsInFloor() const {
    return data ? static_cast<int>(data->Objs.size()) : 0;
}

int FloorController::GetAllAliveInFloorCount() const {
    return CountObjs(data, [](const InteractObj& o) { return !(o.GO && o.GO->Interacted()); });
}

// Counts unmet objects of every type, pickups included, on this floor and its side floors: one
// here plus two and none beside it give 3.
int FloorController::GetAllEnemyInFloors() const {
    int count = GetAllAliveInFloorCount();
    if (data)
        for (const Floor& child : data->floorChilds)
            if (const FloorController* c = ControllerOf(child)) count += c->GetAllEnemyInFloors();
    return count;
}

namespace {
// The last active interactable under `object` (depth first, itself first) still to be met; no allocation,
// since the drag input asks every frame.
void FindLastToMeet(const ps::GameObject& object, InteractObjController*& last) {
    // An inactive object ends the search for its whole branch.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (auto* c = dynamic_cast<InteractObjController*>(component.get());
            c && !c->Interacted() && !c->isTempObj)
            last = c;
    const ps::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) FindLastToMeet(t.GetChild(i)->gameObject(), last);
}
}  // namespace

// Returns any kind of interactable, not just fighters. Because the hierarchy is read, an object
// that has been parented elsewhere no longer keeps the floor open.
InteractObjController* FloorController::GetEnemy() const {
    InteractObjController* last = nullptr;
    FindLastToMeet(gameObject(), last);
    return last;
}

// Makes a floor reachable for the drag's ray again after Init switched its collider off for a
// gate.
void FloorController::EnableBoxCollider() {
    if (boxCollider) boxCollider->SetEnabled(true);
}

}  // namespace ps
