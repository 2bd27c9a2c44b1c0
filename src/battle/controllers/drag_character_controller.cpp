#include "battle/controllers/drag_character_controller.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "battle/controllers/character.h"
#include "battle/controllers/character_animator.h"
#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/looks/figure_builder.h"
#include "battle/session/battle_pool.h"
#include "battle/session/hero_session.h"
#include "battle/templates/battle_prefabs.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace ps {

ps::Event<FloorController&> DragCharacterController::onNextFloor;

namespace {
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(name, DragCharacterController::kSoundVolume);
}

void Grab(Character* character, bool isGrab) {
    if (character && character->animChar()) character->animChar()->Grab(isGrab);
}

ps::Vector3 ScreenPoint(ps::Vector2 p) {
    return {p.x, p.y, 0};
}
}  // namespace

void DragCharacterController::Awake() {
    mainCamera = ps::Camera::MainOf(scene());
    character = GetComponent<Character>();
    if (character) character->SetDragHandler(this);
}

void DragCharacterController::Update() {
    const ps::Input& input = engine().input();
    if (heldPress && !isDrag && !input.GetPointerDown()) {
        heldPress = false;
        // The finger that pressed on the hero during the pan is still down: the drag begins now.
        if (input.GetPointer() && !ps::ui::PointerTakenByUI(engine()) &&
            (heldPressOnHero || HitsHero(input.pointerPosition())))
            BeginDrag();
    }
    heldPress = false;
    if (input.GetPointerDown() && !OnPress()) return;
    if (input.GetPointer() && isDrag) OnHold();
    if (input.GetPointerUp() && isDrag) OnRelease();
}

void DragCharacterController::OnDisable() {
    // Still active in the hierarchy means only this component was switched off, as can happen in
    // mid-level, so the floor pointers remain usable.
    if (gameObject().activeInHierarchy()) return;
    isDrag = false;
    isTower = false;
    floorPlayerIn = nullptr;
    floors.clear();
    floorsSelected.clear();
}

LevelController* DragCharacterController::Level() const {
    HeroSession* session = SessionOf(engine());
    ps::Level* level = session ? session->LoadedLevel() : nullptr;
    return level ? ControllerOf(*level) : nullptr;
}

FloorController* DragCharacterController::CastAt(ps::Vector2 screen, ps::LayerMask mask, bool& hit) const {
    hit = false;
    ps::PhysicsWorld* physics = engine().physics();
    if (!physics || !mainCamera) return nullptr;
    const auto result = physics->ScreenPointRaycast(
        [this](ps::Vector2 s) { return mainCamera->ScreenPointToRay(s); }, screen, kRayLength, mask);
    if (!result || !result->collider) return nullptr;
    hit = true;
    return result->collider->gameObject().GetComponentInParent<FloorController>();
}

bool DragCharacterController::HitsHero(ps::Vector2 screen) const {
    bool hit = false;
    CastAt(screen, playerMask, hit);
    return hit;
}

bool DragCharacterController::OnPress() {
    if (!mainCamera) mainCamera = ps::Camera::MainOf(scene());
    if (ps::ui::PointerTakenByUI(engine())) return false;
    if (!HitsHero(engine().input().pointerPosition())) return false;
    BeginDrag();
    return true;
}

void DragCharacterController::BeginDrag() {
    if (!mainCamera) mainCamera = ps::Camera::MainOf(scene());
    const ps::Vector2 pointer = engine().input().pointerPosition();
    PlaySound("Grab");
    startScreenPoint = ScreenPoint(pointer);
    startCharacterPoint = transform().position();
    Grab(character, true);

    LevelController* level = Level();
    TowerController* current = level ? level->GetCurrentTower() : nullptr;
    TowerController* base = level ? level->GetCurrentBaseTower() : nullptr;
    floors = current ? current->GetFloorsWithoutChilds() : std::vector<Floor*>{};
    floorsSelected.clear();

    // Without a floor of this level to fall back on, a release over a floor that is not offered
    // would leave the hero hanging in the air: its own floor takes it back instead.
    if (!floorPlayerIn || !floorPlayerIn->gameObject().activeInHierarchy() ||
        floorPlayerIn->GetComponentInParent<LevelController>() != level)
        floorPlayerIn = HeroFloor();

    const bool bigTower = current && current->IsBigTower();
    if (base) {
        for (FloorController* own : base->GetAllFloorInTower())
            if (!bigTower || own->GetAllAliveInFloorCount() == 0) Select(own);
    }
    for (Floor* record : floors) {
        FloorController* floor = ControllerOf(*record);
        if (!floor) continue;
        OfferEnemyFloor(*floor);
        if (!bigTower || floor->GetAllEnemyInFloors() <= 0) continue;
        // The lowest unfinished floor of a big tower: its side floors, and nothing above it.
        for (Floor& child : record->floorChilds)
            if (FloorController* side = ControllerOf(child)) OfferEnemyFloor(*side);
        break;
    }
    isDrag = true;
}

void DragCharacterController::OfferEnemyFloor(FloorController& floor) {
    if (!floor.GetEnemy() || floor.hasGate()) return;
    Select(&floor);
    // Marker 0 lights a floor that may be entered; marker 1 is kept for the floor under the
    // pointer.
    floor.HighlightFloor(false, true);
}

void DragCharacterController::Select(FloorController* floor) {
    // Keeps a floor that is offered twice, for example through both towers, from being listed
    // twice.
    if (std::find(floorsSelected.begin(), floorsSelected.end(), floor) == floorsSelected.end())
        floorsSelected.push_back(floor);
}

FloorController* DragCharacterController::HeroFloor() const {
    // A seated hero is a child of a slot, so the floor is looked up from the parent. Dragging
    // changes only the position, which leaves this answer at the floor the drag began on.
    ps::Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<FloorController>() : nullptr;
}

void DragCharacterController::OnHold() {
    const ps::Vector2 pointer = engine().input().pointerPosition();
    bool hit = false;
    FloorController* under = CastAt(pointer, towerMask, hit);
    isTower = hit;
    if (hit) {
        if (floorPlayerIn) floorPlayerIn->HighlightFloor(true, false);
        if (under && std::find(floorsSelected.begin(), floorsSelected.end(), under) != floorsSelected.end()) {
            floorPlayerIn = under;
            if (under->GetEnemy()) under->HighlightFloor(true, true);
        }
    } else if (floorPlayerIn) {
        floorPlayerIn->HighlightFloor(true, false);
        floorPlayerIn = HeroFloor();
    }

    if (mainCamera) {
        const ps::Vector3 now = ScreenPoint(pointer);
        const ps::Vector3 delta =
            mainCamera->ScreenToWorldPoint(now) - mainCamera->ScreenToWorldPoint(startScreenPoint);
        transform().SetPosition(transform().position() + delta);
        startScreenPoint = now;
    }
}

void DragCharacterController::OnRelease() {
    PlaySound("Release");
    isDrag = false;
    Grab(character, false);

    LevelController* level = Level();
    TowerController* current = level ? level->GetCurrentTower() : nullptr;
    TowerController* base = level ? level->GetCurrentBaseTower() : nullptr;

    if (floorPlayerIn) {
        FloorController& target = *floorPlayerIn;
        const auto [slot, object] = target.GetSlotForCharacter();
        // Has to come before playerInFloor is overwritten below. Dropping the hero on the floor it
        // already occupies leaves that floor alone.
        if (current && current->playerInFloor && current->playerInFloor != &target)
            LeaveFloor(*current->playerInFloor, base);

        // Everything on the target has been met: the hero just stands on slot 2, and playerInFloor
        // keeps its value.
        if (slot == -1) {
            if (current && !current->GetFloors().empty())
                Seat(target, 2);
            else
                transform().SetPosition(startCharacterPoint);
        } else {
            // Listeners run before the hero is parented to the new slot, so they still find it
            // under the old one.
            onNextFloor.Invoke(target);
            Seat(target, slot);
            // An empty floor or a base floor names a slot but no object, and then the hero is
            // seated without an encounter.
            if (object && object->GO && !object->GO->Interacted() && character)
                character->StartInteract(object);
            if (current) current->playerInFloor = &target;
        }
    }
    HideOverlays(current);
}

void DragCharacterController::LeaveFloor(FloorController& prev, const TowerController* base) {
    if (prev.IsBaseFloor()) return;
    for (TreasureGoldController* treasure : prev.GetComponentsInChildren<TreasureGoldController>())
        if (treasure->Interacted() && engine().pool().IsSpawned(treasure->gameObject()))
            ReturnToPool(treasure->gameObject());

    if (prev.isDestroy || prev.GetEnemy() || !prev.Data() || !prev.Data()->DestroyAfterClear) return;
    // The tower the floor stands in (floors grown under the hero's tower have no tower record).
    const TowerController* owner = prev.GetComponentInParent<TowerController>();
    const Tower* ownerRecord = owner ? owner->Data() : prev.Data()->Parent;
    const Tower* baseRecord = base ? base->Data() : nullptr;
    if (!ownerRecord || (baseRecord && ownerRecord->Index == baseRecord->Index)) return;
    prev.DestroyFloor();
}

void DragCharacterController::Seat(FloorController& floor, int slot) {
    ps::Transform* spot = floor.Slots() ? floor.Slots()->Slot(slot) : nullptr;
    if (!spot) {
        ps::log::Error("Floor \"" + floor.Id() + "\" has no slot " + std::to_string(slot) +
                       " for the hero; it goes back where the drag began");
        transform().SetPosition(startCharacterPoint);
        return;
    }
    transform().SetParent(spot, true);
    // Zero is the slot's own position, so this drops the hero exactly onto it. The new parent is
    // also what HeroFloor reads in the next drag.
    transform().SetLocalPosition({});
}

void DragCharacterController::HideOverlays(const TowerController* current) {
    const bool bigTower = current && current->IsBigTower();
    for (Floor* record : floors) {
        FloorController* floor = ControllerOf(*record);
        if (!floor) continue;
        floor->HighlightFloor(false, false);
        floor->HighlightFloor(true, false);
        // Side floors are lit only in a big tower, so only there do they need clearing.
        if (!bigTower) continue;
        for (Floor& child : record->floorChilds) {
            if (FloorController* side = ControllerOf(child)) {
                side->HighlightFloor(false, false);
                side->HighlightFloor(true, false);
            }
        }
    }
}

DragCharacterController& AddDragHandler(ps::GameObject& hero) {
    // An existing handler is returned as it is, with its masks untouched, so calling this again
    // for a pooled hero is harmless.
    if (auto* existing = hero.GetComponent<DragCharacterController>()) return *existing;
    auto& drag = hero.AddComponent<DragCharacterController>();
    drag.playerMask = ps::LayerMask::Of(kPlayerLayer);
    drag.towerMask = ps::LayerMask::Of(kFloorPhysicsLayer);
    return drag;
}

}  // namespace ps
