#include "battle/controllers/character.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/looks/figure_fade.h"
#include "battle/looks/lift_off.h"
#include "data/accessibility_options.h"

#include <stdexcept>

#include "audio/audio_manager.h"
#include "battle/controllers/character_animator.h"
#include "battle/controllers/enemy_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/looks/figure_builder.h"
#include "battle/looks/hero_text.h"
#include "battle/session/character_floor_links.h"
#include "battle/session/hero_session.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"

namespace ps {

namespace {

void PlaySound(std::string_view name, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name, volume);
}

}  // namespace

void Character::Awake() {
    characterAnimator = GetComponentInChildren<CharacterAnimator>(true);
    rigidbodies = GetComponentsInChildren<ps::Rigidbody>(true);
    fade = GetComponent<FigureFade>();
    if (!fade) fade = &gameObject().AddComponent<FigureFade>();
    // Room for a floor's run of allies or treasures, gathered in a fight frame.
    constexpr size_t kRunRoom = 32;
    allies.reserve(kRunRoom);
    treasures.reserve(kRunRoom);
    towerFloors.reserve(kRunRoom);
}

InteractObjController* Character::ControllerOf(const InteractObj* obj) {
    // The ps:: is needed: inside the class the plain name finds this member, which takes a
    // pointer, and not the free function.
    return obj ? ps::ControllerOf(*obj) : nullptr;
}

bool Character::IsBonusLevel() const {
    HeroSession* session = SessionOf(engine());
    const Level* level = session ? session->LoadedLevel() : nullptr;
    return level && level->IsBonus();
}

void Character::SetPoint(float value) {
    // Compared before point is overwritten, so that setting the same power again does not pop the
    // label.
    const bool changed = value != point;
    point = value;
    if (pointText) {
        pointText->gameObject().SetActive(!IsBonusLevel());
        pointText->SetText(HeroPowerText(value));
        // On a bonus level the label was switched off just above, so it does not pop there.
        if (changed && pointText->isActiveAndEnabled()) PopLabel();
    }
    // Drops any pending result: a caller that still needs the old targetPoint must read it first.
    targetPoint = value;
}

void Character::PopLabel() {
    ps::TweenManager* tweens = engine().tweens();
    if (!tweens) return;
    ps::Transform& label = pointText->transform();
    tweens->KillTarget(label);
    label.SetLocalScale(ps::Vector3::One());
    ps::tween::PunchScale(label, {0.45f, 0.45f, 0}, 0.4f, 6, 0.5f);
}

void Character::SetDragable(bool value) {
    dragable = value;
    if (dragCharacterController) dragCharacterController->SetEnabled(value);
}

// The handler may arrive after Init has set dragable, so it takes over the stored state here.
void Character::SetDragHandler(ps::Component* handler) {
    dragCharacterController = handler;
    if (handler) handler->SetEnabled(dragable);
}

void Character::Init(float startPoint) {
    transform().SetLocalScale(ps::Vector3::One());
    SetPoint(startPoint);
    if (pointText) pointText->SetEnabled(true);
    SetDragable(true);
    interacting = false;
    interactObj = nullptr;
    allies.clear();
    treasures.clear();
    explosionFloor = nullptr;

    HeroSession* session = SessionOf(engine());
    currentWeaponId = session ? session->PlayerSelectedWeapon() : std::string();
    currentWeaponType = session ? session->PlayerSelectedWeaponType() : 0;
    maxAttack = 4;
    // A reused hero may still hold the weapon picked up in the last level: show only the current one.
    for (ps::GameObject* equipment : equipments)
        if (equipment) equipment->SetActive(equipment->name == currentWeaponId);

    if (characterAnimator) characterAnimator->SetEnabled(true);
    for (ps::Rigidbody* body : rigidbodies) {
        body->SetKinematic(true);
        body->SetVelocity(ps::Vector3::Zero());
        body->SetAngularVelocity(ps::Vector3::Zero());
    }
    SetRagdollPhysics(gameObject(), false);
    if (fade) fade->Restore();
    if (characterAnimator) characterAnimator->ChangeWeapon(currentWeaponType);
}

// On a bonus level, walks down from obj's index while the type stays the same. With Enemy, Ally,
// Ally, Ally on the floor and obj at index 3, the list becomes 3, 2, 1 and stops at the enemy. The
// entries point into the floor's Objs vector, so that vector must not grow or shrink while the
// list is in use.
void Character::Gather(std::vector<InteractObj*>& list, InteractObj* obj) {
    list.clear();
    if (!IsBonusLevel() || !obj->Parent) {
        list.push_back(obj);
        return;
    }
    std::vector<InteractObj>& objs = obj->Parent->Objs;
    for (int i = obj->Index; i >= 0 && i < static_cast<int>(objs.size()); --i) {
        if (objs[static_cast<size_t>(i)].Type != obj->Type) break;
        list.push_back(&objs[static_cast<size_t>(i)]);
    }
    // An Index outside the floor's list gathers nothing; the object itself still counts as a run
    // of one.
    if (list.empty()) list.push_back(obj);
}

// An ally's encounter ends on arrival, while a treasure only begins its opening animation there.
// With no floor, spot or animator the run is skipped and the arrival step happens at once.
void Character::RunToHeroSpot(InteractObj* obj, bool openTreasureAfter) {
    const std::optional<ps::Vector3> spot = obj->Parent ? HeroSpotOnFloor(*obj->Parent) : std::nullopt;
    auto arrived = [this, openTreasureAfter] {
        if (openTreasureAfter) {
            if (characterAnimator) characterAnimator->OpenTreasure();
        } else {
            OnInteractAnimCompleted();
        }
    };
    if (!spot || !characterAnimator) {
        arrived();
        return;
    }
    characterAnimator->Run(*spot, runTime, arrived);
}

void Character::StartInteract(InteractObj* slotInteractObj) {
    if (!slotInteractObj) return;
    interactObj = slotInteractObj;
    interacting = true;
    SetDragable(false);
    targetPoint = slotInteractObj->GetInteractResult(point);
    const float result = targetPoint;  // a chained encounter below may replace targetPoint

    if (InteractObjController* controller = ControllerOf(slotInteractObj)) controller->StartInteract(this);

    if (result > 0) {
        switch (slotInteractObj->Type) {
            case InteractObjType::Enemy:
                if (characterAnimator) characterAnimator->Attack();
                break;
            case InteractObjType::Boss:
                if (characterAnimator) characterAnimator->AttackBoss();
                break;
            case InteractObjType::Trap:
                PlaySound("Trap", 1);
                break;
            case InteractObjType::Weapon:
                OnInteractAnimCompleted();
                break;
            case InteractObjType::Ally:
                PlaySound("Ally", 0.7f);
                Gather(allies, slotInteractObj);
                if (IsBonusLevel()) {
                    if (characterAnimator) characterAnimator->HitAlly(static_cast<int>(allies.size()));
                } else {
                    RunToHeroSpot(slotInteractObj, false);
                }
                break;
            case InteractObjType::Treasure:
                PlaySound("Collect Treasure", 1);
                Gather(treasures, slotInteractObj);
                if (IsBonusLevel()) {
                    if (characterAnimator) characterAnimator->HitAlly(static_cast<int>(treasures.size()));
                } else {
                    RunToHeroSpot(slotInteractObj, true);
                }
                break;
            case InteractObjType::Key:
                PlaySound("Collect Key", 1);
                OnInteractAnimCompleted();
                break;
            case InteractObjType::Supplement:
                PlaySound("Supplement", 1);
                OnInteractAnimCompleted();
                break;
            default:
                throw std::out_of_range("Character::StartInteract: unknown object type " +
                                        std::to_string(static_cast<int>(slotInteractObj->Type)));
        }
    }
    if (result == 0)
        if (HeroSession* session = SessionOf(engine())) session->HideInGameHUD();
}

void Character::OnInteractAnimCompleted() {
    SetDragable(true);
    SetPoint(targetPoint);
    interacting = false;
    if (point <= 0) Die();

    if (InteractObjController* controller = ControllerOf(interactObj)) controller->OnStopInteract();
    if (HeroSession* session = SessionOf(engine())) session->OnCharacterInteractionCompleted(*this);
    if (point > 0) ChainIntoFloor();
}

// Looks from the back of the floor for the last object not yet met, and considers only that one.
// An ally or treasure is taken freely. An enemy is attacked only if it is the last one alive in
// the tower and strictly weaker: with power 30, an enemy of 29 is attacked and one of 30 is left
// to the player. Meeting an ally ends the chain.
void Character::ChainIntoFloor() {
    InteractObj* current = interactObj;
    if (!current || current->Type == InteractObjType::Ally || !current->Parent) return;
    Floor& floor = *current->Parent;
    InteractObj* next = nullptr;
    for (auto it = floor.Objs.rbegin(); it != floor.Objs.rend(); ++it) {
        InteractObjController* controller = ControllerOf(&*it);
        if (controller && !controller->Interacted()) {
            next = &*it;
            break;
        }
    }
    if (!next) return;
    const bool freeOne = next->Type == InteractObjType::Ally || next->Type == InteractObjType::Treasure;
    const bool lastEnemy = next->Type == InteractObjType::Enemy && floor.Parent &&
                           EnemiesAliveInTower(*floor.Parent) == 1 && targetPoint > next->GamePoint.Point;
    if (freeOne || lastEnemy) StartInteract(next);
}

void Character::Die() {
    if (pointText) pointText->SetEnabled(false);
    if (characterAnimator) characterAnimator->SetEnabled(false);
    RejoinRagdoll(gameObject());
    for (ps::Rigidbody* body : rigidbodies) body->SetKinematic(false);
    SetRagdollPhysics(gameObject(), true);
    SetDragable(false);
    // With reduced motion the body only sinks where it stands; else it is thrown down.
    if (isActiveAndEnabled() && !ReducedMotion(engine())) StartRoutine(DiePush());
    // The body falls, lies a moment and is gone before the lose screen comes.
    if (fade) fade->FadeOut(kDeathSeconds, kDeathFadeSeconds);
}

ps::Routine Character::DiePush() {
    // Kinematic bodies ignore forces, so the push waits a frame after Die has released them.
    co_await ps::NextFrame();
    const ps::Vector3 centre = dieForcePosition ? dieForcePosition->position() : transform().position();
    for (ps::Rigidbody* body : rigidbodies)
        body->AddExplosionForce(dieForce, centre, dieForceRadius, 0, ps::ForceMode::Force);
}

// After the last entry interactObj is null, so later hit events return early, and
// OnInteractAnimCompleted neither stops that object twice nor chains from it.
void Character::NextOf(std::vector<InteractObj*>& list) {
    if (InteractObjController* controller = ControllerOf(interactObj)) controller->OnStopInteract();
    std::erase(list, interactObj);
    interactObj = list.empty() ? nullptr : list.front();
}

void Character::OnHitObj() {
    if (!interactObj) return;
    switch (interactObj->Type) {
        case InteractObjType::Ally:
            NextOf(allies);
            break;
        case InteractObjType::Treasure:
            NextOf(treasures);
            PlaySound("Collect Chest", 0.8f);
            break;
        default: {
            if (InteractObjController* controller = ControllerOf(interactObj)) controller->CharacterHit();
            if (HeroSession* session = SessionOf(engine())) session->Vibrate(100);
            PlaySound(currentWeaponType == 2   ? "Hit Heavy"
                      : currentWeaponType == 1 ? "Hit Light"
                                               : "Hit",
                      0.8f);
            break;
        }
    }
}

void Character::OnKillObj() {
    if (InteractObjController* controller = ControllerOf(interactObj)) controller->CharacterKill();
}

void Character::OnBlowBoss() {
    auto* boss = dynamic_cast<EnemyController*>(ControllerOf(interactObj));
    if (!boss) return;
    boss->BlowBoss([this, boss] {
        boss->OnStopInteract();
        // The absorbed boss shows in the power number.
        SetPoint(targetPoint);
        interacting = false;
        if (HeroSession* session = SessionOf(engine())) session->OnCharacterInteractionCompleted(*this);
    });
}

void Character::ObjHitCharacter() {
    if (interacting && characterAnimator) characterAnimator->Hit();
}

void Character::ObjKillCharacter() {
    // A surviving hero's encounter is ended by its own animation, so this acts only on a fatal
    // result. Completion clears interacting, which makes a repeated event harmless.
    if (interacting && targetPoint <= 0) OnInteractAnimCompleted();
}

void Character::ChangeSize(FloorExplosion* explosion) {
    explosionFloor = explosion;
    ClearRoomToGrow(1.5f);
    if (characterAnimator) characterAnimator->ChangeSize();
    PlaySound("Transformation", 1);
    ps::Sequence grow = ps::tween::NewSequence(engine().tweens());
    grow.Append(ps::tween::ScaleTo(transform(), 3.0f, 1.5f).SetEase(ps::Ease::Linear))
        .Append(ps::tween::ScaleTo(transform(), 3.5f, 0.4f).SetEase(ps::Ease::Linear))
        .AppendCallback([this] {
            HeroSession* session = SessionOf(engine());
            Level* level = session ? session->LoadedLevel() : nullptr;
            if (level && level->boss.hasBoss) StartInteract(&level->boss.bossObj);
        })
        .SetTarget(gameObject());
}

void Character::ClearRoomToGrow(float seconds) {
    // The grown hero stands where the roof of his floor and any floor above him were: they rise
    // away and fade as he grows.
    auto* floor = GetComponentInParent<FloorController>();
    if (!floor) return;
    if (floor->roof)
        if (auto* lift = floor->roof->GetComponent<LiftOff>()) lift->Lift(kLiftHeight, seconds);
    auto* tower = floor->GetComponentInParent<TowerController>();
    if (!tower) return;
    const float feet = floor->transform().position().y;
    tower->gameObject().GetComponentsInChildren<FloorController>(towerFloors);
    for (FloorController* above : towerFloors) {
        if (above == floor || above->isDestroy || !(above->transform().position().y > feet + 0.1f)) continue;
        if (auto* lift = above->GetComponent<LiftOff>()) lift->Lift(kLiftHeight, seconds);
    }
}

void Character::ExplosionFloor() {
    transform().SetParent(nullptr, true);
    HeroSession* session = SessionOf(engine());
    if (Level* level = session ? session->LoadedLevel() : nullptr; level && !level->Towers.empty())
        DeactivateTowerFloors(level->Towers.back());
    if (explosionFloor) explosionFloor->Explode();
}

void Character::GetKey() {
    if (characterAnimator) characterAnimator->GetItem();
}

void Character::CollectWeapon(int32_t weaponType, const std::string& weaponId, int32_t attacks) {
    PlaySound(weaponType == 2 ? "Collect Weapon Heavy" : "Collect Weapon Light", 1);
    maxAttack = attacks;
    currentWeaponType = weaponType;
    // The old model is hidden before the new one is looked for, so picking up the weapon already
    // held leaves it visible.
    if (!currentWeaponId.empty())
        for (ps::GameObject* equipment : equipments)
            if (equipment && equipment->name == currentWeaponId) equipment->SetActive(false);
    for (ps::GameObject* equipment : equipments) {
        if (equipment && equipment->name == weaponId) {
            equipment->SetActive(true);
            currentWeaponId = weaponId;
            break;
        }
    }
    if (characterAnimator) characterAnimator->ChangeWeapon(weaponType);
}

void Character::PowerUp() {
    PlaySound("Power Up", 0.7f);
    // Between encounters targetPoint equals point, so 15 becomes 30. During one, the pending
    // result is doubled and shown at once: point 10 with target 25 gives 50.
    targetPoint *= 2;
    SetPoint(targetPoint);
    if (characterAnimator) characterAnimator->PowerUp();
}

}  // namespace ps
