#include "castle/drag_character_dance_controller.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "battle/session/battle_pool.h"
#include "castle/castle_controller.h"
#include "castle/castle_floor.h"
#include "castle/castle_screen.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/event_system.h"

namespace ps {

using Data::Config::FloorType;

void PlayCastleSound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(name, DragCharacterDanceController::kSoundVolume);
}

namespace {
Vector3 ScreenPoint(Vector2 p) {
    return {p.x, p.y, 0};
}
// A floor without a Config is neither Gold nor None, so the callers treat it as an ordinary floor.
bool IsGold(const CastleFloor& floor) {
    return floor.Config() && floor.Config()->floorType == FloorType::Gold;
}
bool IsNone(const CastleFloor& floor) {
    return floor.Config() && floor.Config()->floorType == FloorType::None;
}
}  // namespace

void DragCharacterDanceController::Awake() {
    mainCamera = Camera::MainOf(scene());
}

void DragCharacterDanceController::OnEnable() {
    if (person == Person::BlackMan && isFalling) {
        if (animChar) animChar->SetBool("Fall", false);
        isFalling = false;
        ReturnToPool(gameObject());
        return;
    }
    isFalling = false;
    TurnModel(90);
    if (transform().parent() && transform().parent()->gameObject().GetComponentInParent<CastleFloor>())
        Dancing();
    if (goldIcon) goldIcon->SetActive(false);
    focusListener = engine().input().onFocusChanged.Subscribe([this](bool focused) {
        if (!focused && isDrag) EndDragCharacter();
    });
}

void DragCharacterDanceController::OnDisable() {
    focusListener.Reset();
    goldIconRoutine = {};
}

void DragCharacterDanceController::TurnModel(float yawDegrees) {
    // The drawing is flat: a turn about the up axis shows as the model facing left or right.
    if (!animChar) return;
    Transform& model = animChar->transform();
    const Vector3 scale = model.localScale();
    const float facing = yawDegrees < 0 ? -1.0f : 1.0f;
    // Taking the absolute value first makes the turn repeatable: an x scale of -0.8 becomes 0.8 at
    // yaw 90 and stays 0.8 if turned to 90 again.
    model.SetLocalScale({std::fabs(scale.x) * facing, scale.y, scale.z});
}

CastleFloor* DragCharacterDanceController::FloorUnder(Vector2 pointer) const {
    PhysicsWorld* physics = engine().physics();
    if (!physics || !mainCamera) return nullptr;
    const auto hit = physics->ScreenPointRaycast(
        [this](Vector2 s) { return mainCamera->ScreenPointToRay(s); }, pointer, kRayLength, towerMask);
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->gameObject().GetComponentInParent<CastleFloor>();
}

void DragCharacterDanceController::Update() {
    const Input& input = engine().input();
    const Vector2 pointer = input.pointerPosition();
    if (input.GetPointerDown()) OnPress(pointer);
    if (input.GetPointer() && isDrag) OnHold(pointer);
    if (input.GetPointerUp() && isDrag) EndDragCharacter();
}

void DragCharacterDanceController::OnPress(Vector2 pointer) {
    if (!mainCamera) mainCamera = Camera::MainOf(scene());
    if (isFalling || !mainCamera || ui::PointerTakenByUI(engine())) return;
    PhysicsWorld* physics = engine().physics();
    if (!physics) return;
    const auto hit = physics->ScreenPointRaycast(
        [this](Vector2 s) { return mainCamera->ScreenPointToRay(s); }, pointer, kRayLength, playerMask);
    if (!hit || !hit->collider ||
        hit->collider->gameObject().GetComponentInParent<DragCharacterDanceController>() != this)
        return;
    PlayCastleSound("Grab");
    if (person == Person::Women) PlayCastleSound("GrabAlly");
    startScreenPoint = ScreenPoint(pointer);
    startCharacterPoint = transform().position();
    if (animChar) animChar->SetBool("GrabStart", true);
    isDrag = true;
}

void DragCharacterDanceController::OnHold(Vector2 pointer) {
    if (mainCamera) {
        const Vector3 now = ScreenPoint(pointer);
        // Adding the pointer's world movement, rather than jumping to the pointer, keeps the
        // figure held at the point where it was grabbed. startScreenPoint must then move on, or
        // the same distance would be added again on the next frame.
        const Vector3 delta3 =
            mainCamera->ScreenToWorldPoint(now) - mainCamera->ScreenToWorldPoint(startScreenPoint);
        transform().SetPosition(transform().position() + delta3);
        startScreenPoint = now;
    }
    CastleFloor* under = FloorUnder(pointer);
    // Leaving a floor for empty space keeps it in floorDetect, so a release there still counts for
    // the last floor crossed. Staying on one floor returns early, so its unlock check is not
    // repeated each frame.
    if (!under || under == floorDetect) return;
    // The floor being left stops its unlocking before the new floor is stored, as the pointer to
    // it is lost after that.
    if (person == Person::Character && floorDetect && !IsGold(*floorDetect)) floorDetect->StopUnlockFloor();
    floorDetect = under;
    if (person == Person::Character) under->CheckUnlockFloor();
}

void DragCharacterDanceController::EndDragCharacter() {
    CastleScreen* screen = CastleScreen::Instance();
    if (!floorDetect) {
        // No floor was crossed during this drag, so the figure returns to where it was picked up.
        transform().SetPosition(startCharacterPoint);
    } else if (floorDetect->Data() && floorDetect->Data()->isLock && !IsNone(*floorDetect)) {
        // Locked floors refuse the figure, except those of type None. A floor with no Data counts
        // as open and takes the branch below.
        if (person == Person::Character && !IsGold(*floorDetect)) floorDetect->StopUnlockFloor();
        transform().SetPosition(startCharacterPoint);
    } else {
        CastleFloor& floor = *floorDetect;
        if (person == Person::Character) {
            // The Character stands on the first characterPosition and is not entered in the
            // floor's saved slot lists.
            if (!floor.characterPosition.empty() && floor.characterPosition.front()) {
                transform().SetParent(floor.characterPosition.front());
                floorParent = &floor;
            }
            if (floor.Config() && floor.Config()->Id != "0" && screen) screen->MaleEndTutorial();
            if (floor.CollectFemale() > 0) PlayCastleSound("ReleaseAlly");
            Dancing();
        } else {
            const bool ally = person == Person::Women;
            Transform* slot =
                CastleController::FreeSpot(ally ? floor.femalePosition : floor.blackManPosition);
            if (slot) {
                const std::vector<Transform*>& slots = ally ? floor.femalePosition : floor.blackManPosition;
                // The slot's number is found by comparing pointers with no end test, so FreeSpot
                // must return null or an element of this same list.
                int s = 0;
                while (slots[static_cast<size_t>(s)] != slot) ++s;
                // Has to run before index and floorParent are overwritten, since they identify the
                // old entry. Moving from slot 2 of one floor to slot 0 of another erases 2 from
                // the first floor's list, then adds 0 to the second's.
                RemoveOldIndex();
                index = s;
                floorParent = &floor;
                if (CastleFloorData* data = floor.Data()) {
                    if (ally) {
                        if (screen) screen->FemaleEndTutorial();
                        PlayCastleSound("ReleaseAlly");
                        data->femalePos.push_back(s);
                    } else {
                        if (floor.CollectFemale() > 0) PlayCastleSound("ReleaseAlly");
                        data->blackManPos.push_back(s);
                    }
                }
                transform().SetParent(slot);
                if (CastleController* castle = floor.GetComponentInParent<CastleController>()) {
                    castle->FemaleLeaveDefault(this);
                    if (screen) screen->RemoveFemaleInDefault(castle);
                }
                // Saved after both the removal and the addition, so the stored lists match the new
                // place.
                if (screen) screen->SaveData();
                Dancing();
            }
        }
        // Snaps to the parent's origin. If no slot was free the parent has not changed, so the
        // figure goes back to its former place.
        transform().SetLocalPosition({0, 0, 0});
    }
    // Reads floorDetect, so it must come before the reset below.
    PlaySoundAlly();
    if (animChar) animChar->SetBool("GrabStart", false);
    PlayCastleSound("Release");
    floorDetect = nullptr;
    isDrag = false;
}

void DragCharacterDanceController::PlaySoundAlly() {
    if (person != Person::Women && floorDetect && floorDetect->CollectFemale() > 0)
        PlayCastleSound("ReleaseAlly");
}

void DragCharacterDanceController::RemoveOldIndex() {
    // A figure not yet placed on a floor has no entry to erase, and the Character never has one.
    if (!floorParent || person == Person::Character) return;
    CastleFloorData* data = floorParent->Data();
    if (!data) return;
    std::vector<int32_t>& list = person == Person::Women ? data->femalePos : data->blackManPos;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == index) {
            list.erase(it);
            return;
        }
}

void DragCharacterDanceController::Dancing() {
    // Draws again until the number differs from the last one, so a figure does not get the same
    // dance twice running.
    int dance = currentDance;
    while (dance == currentDance) dance = Random::Shared().Range(0, 4);
    currentDance = dance;
    if (!animChar) return;
    animChar->SetInteger("DanceRandom", dance);
    animChar->SetBool("Dancing", true);
}

// Frees the slot in the floor data and saves before any movement starts, so the save does not
// depend on the animation finishing.
void DragCharacterDanceController::FallDown() {
    if (goldIcon) goldIcon->SetActive(false);
    RemoveOldIndex();
    if (CastleScreen* screen = CastleScreen::Instance()) screen->SaveData();
    if (animChar) {
        animChar->SetBool("Dancing", false);
        animChar->SetBool("Fall", true);
    }
    isFalling = true;
    const Vector3 at = transform().position();
    // The first tween drops the figure straight down to height 0, keeping x and z; the walk is
    // created when it lands, so it starts from the landing point.
    tween::MoveTo(transform(), {at.x, 0, at.z}, kFallSeconds).SetTarget(gameObject()).OnComplete([this] {
        if (animChar) animChar->SetBool("Fall", false);
        PlayCastleSound("CharHitGround");
        CastleController* castle = GetComponentInParent<CastleController>();
        if (!castle || !castle->endPoint) {
            isFalling = false;
            ReturnToPool(gameObject());
            return;
        }
        const Vector3 end = castle->endPoint->position();
        // Half a second per unit of x keeps the pace even: an end point 10 units away takes 5
        // seconds, after the wait.
        const float duration = std::fabs(end.x - transform().position().x) * 0.5f;
        TurnModel(end.x < transform().position().x ? -90.0f : 90.0f);
        tween::MoveTo(transform(), end, duration)
            .SetDelay(kWaitBeforeWalk)
            .SetTarget(gameObject())
            .OnStart([this] {
                if (animChar) animChar->SetBool("Run", true);
            })
            .OnComplete([this] {
                if (animChar) animChar->SetBool("Run", false);
                isFalling = false;  // the next use of this instance starts standing
                ReturnToPool(gameObject());
            });
    });
}

void DragCharacterDanceController::ShowGoldIcon() {
    if (!goldIcon) return;
    // A routine still running from an earlier call would hide the icon too soon, so it is stopped
    // and the full time starts again.
    if (goldIconRoutine) StopRoutine(goldIconRoutine);
    goldIconRoutine = StartRoutine(GoldIconRoutine());
}

Routine DragCharacterDanceController::GoldIconRoutine() {
    goldIcon->SetActive(true);
    co_await WaitSeconds(kGoldIconSeconds);
    goldIcon->SetActive(false);
    // Clearing the handle tells the next ShowGoldIcon that there is nothing left to stop.
    goldIconRoutine = {};
}

}  // namespace ps
