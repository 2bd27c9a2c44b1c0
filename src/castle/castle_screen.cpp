#include "castle/castle_screen.h"

#include <string>

#include "battle/controllers/camera_controller.h"
#include "battle/session/battle_pool.h"
#include "castle/castle_controller.h"
#include "castle/castle_floor.h"
#include "castle/castle_save.h"
#include "castle/drag_character_dance_controller.h"
#include "castle/money_ui_in_castle.h"
#include "data/game_data_manager.h"
#include "platform/core/container.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/services/preference_store.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/image.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

int CastleScreen::femaleSavedNumber = 0;
float CastleScreen::timerCollectGold = CastleScreen::kGoldTickSeconds;

void CastleScreen::Awake() {
    slot.Take(*this);
    if (!castleRoot) {
        castleRoot = &scene().CreateObject("Castles").transform();
        castleRoot->SetPosition({kCastlesX, 0, 0});
        ownCastleRoot = castleRoot->gameObject().Ref();
    }
}

void CastleScreen::OnDestroy() {
    slot.Reset();
    // The castles it built go with it (a screen built again builds its own).
    if (GameObject* root = ownCastleRoot.Get()) scene().Destroy(*root);
}

void CastleScreen::Inject(Container& container) {
    preferences = container.TryResolve<PreferenceStore>();
}

PreferenceStore* CastleScreen::Store() const {
    return preferences;
}

void CastleScreen::OnEnable() {
    isMoving = false;
    timerCollectGold = kGoldTickSeconds;
    GameDataManager* data = GameDataManager::Instance();
    femaleSavedNumber = data ? data->GetFemaleSavedNumber() : 0;
    for (GameObject* icon : {goldTower1, goldTower2, goldTower3})
        if (icon) icon->SetActive(false);
    // Before LoadCastle has run the list is empty and these loops do nothing. Spawning is a second
    // pass so that every castle has been cleared and summed first.
    for (CastleController* castle : castleControllers) {
        castle->gameObject().SetActive(true);
        castle->DisableFemaleInDefault();
        castle->SumFemaleInFloor();
    }
    for (CastleController* castle : castleControllers) castle->SpawnModelInDefault();
    PlaceCamera();
}

void CastleScreen::OnDisable() {
    // Coins already on their way to the counter arrive at once.
    if (TweenManager* tweens = engine().tweens())
        for (GameObject* icon : {goldTower1, goldTower2, goldTower3})
            if (icon) tweens->KillTarget(*icon, true);
    flights = 0;
    BackButtonClicked();
    if (Camera* camera = Camera::MainOf(scene()); camera && cameraTaken) {
        if (TweenManager* tweens = engine().tweens()) tweens->KillTarget(camera->transform());
        camera->transform().SetPosition(cameraBefore);
    }
    cameraTaken = false;
}

void CastleScreen::PlaceCamera() {
    Camera* camera = Camera::MainOf(scene());
    if (!camera) return;
    if (TweenManager* tweens = engine().tweens()) tweens->KillTarget(camera->transform());
    if (!cameraTaken) cameraBefore = camera->transform().position();
    cameraTaken = true;
    const float rootX = castleRoot ? castleRoot->position().x : 0;
    const Vector3 at = camera->transform().position();
    camera->transform().SetPosition(
        {rootX + kCastleOffset + static_cast<float>(space * currentIndex) + cameraView.x, cameraView.y,
         at.z});
}

void CastleScreen::Start() {
    ReadOrBuildSave();
    LoadCastle();
    StoreCheckedSave();
    hasStarted = true;
    GameDataManager* data = GameDataManager::Instance();
    if (data && data->isCastleTutorial) ShowTutorial();
    CheckFirstCastleUnlock();
    // One castle: there is nowhere to the right.
    if (maxIndex <= 1 && buttonRight) {
        buttonRight->SetInteractable(false);
        FadeButton(buttonRight, kDimmedAlpha, 0.01f);
    }
    SetLabel();
}

std::string CastleScreen::KeepStoredSaveAside(PreferenceStore& store) const {
    std::string keptAs = kUnreadableKey;
    while (store.HasKey(keptAs)) keptAs += "+";
    store.CopyKey(castleSaveData, keptAs);  // byte for byte, with its kind
    store.Save();
    return keptAs;
}

void CastleScreen::ReadOrBuildSave() {
    PreferenceStore* store = Store();
    GameDataManager* data = GameDataManager::Instance();
    const CastleSOData empty;
    const CastleSOData& config = data ? data->CastleData() : empty;
    if (store && store->HasKey(castleSaveData)) {
        if (!store->HasString(castleSaveData)) {
            log::Error("The stored castle save is not a text; kept as \"" + KeepStoredSaveAside(*store) +
                       "\", starting from the castle configuration");
        } else {
            try {
                castleFloorDatas = ReadCastleSave(store->GetString(castleSaveData));
                saveChanged = AddMissingFloors(castleFloorDatas, config);
                if (AddMissingFirstCastle(castleFloorDatas, config))
                    saveRepairs.push_back("castle \"" + castleFloorDatas.front().first +
                                          "\" was missing and starts again from the castle configuration");
                return;
            } catch (const json::JsonReadError& e) {
                // Keep the text where the next save cannot overwrite it, then start from the configuration.
                log::Error(std::string("The stored castle save cannot be read (") + e.what() +
                           "); kept as \"" + KeepStoredSaveAside(*store) +
                           "\", starting from the castle configuration");
            }
        }
    }
    castleFloorDatas = BuildCastleSave(config);
    saveChanged = true;
}

void CastleScreen::StoreCheckedSave() {
    for (const CastleController* castle : castleControllers)
        for (const std::string& repair : castle->SaveRepairs())
            saveRepairs.push_back("castle \"" + castle->config->Id + "\" " + repair);
    if (!saveRepairs.empty()) {
        PreferenceStore* store = Store();
        const std::string keptAs = store && store->HasKey(castleSaveData) ? KeepStoredSaveAside(*store) : "";
        for (const std::string& repair : saveRepairs)
            log::Warning("The stored castle save is repaired: " + repair +
                         (keptAs.empty() ? std::string() : " (the original is kept as \"" + keptAs + "\")"));
    }
    if (saveChanged || !saveRepairs.empty()) SaveData();
    saveRepairs.clear();
    saveChanged = false;
}

void CastleScreen::LoadCastle() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    int i = 0;
    for (auto& [castleId, floors] : castleFloorDatas) {
        const Data::Config::CastleData* config = nullptr;
        for (const Data::Config::CastleData& candidate : data->CastleData().castles)
            if (candidate.Id == castleId) {
                config = &candidate;
                break;
            }
        if (!config) {
            log::Warning("Castle \"" + castleId +
                         "\" of the castle save has no configuration; its floors are kept");
            continue;
        }
        GameObject& built =
            engine().pool().Spawn(data->CastlePrefab(), {0, 0, 0}, Quaternion::Identity(), castleRoot);
        CastleController* castle = built.GetComponent<CastleController>();
        if (!castle) {
            log::Error("The castle template \"" + data->CastlePrefab().id + "\" has no CastleController");
            engine().pool().Despawn(built);
            return;
        }
        built.transform().SetLocalPosition({static_cast<float>(space * i) + kCastleOffset, 0, 0});
        built.transform().SetLocalScale({kCastleScale, kCastleScale, kCastleScale});
        castleControllers.push_back(castle);
        castle->Initialized(&floors, config);
        castle->castleIndex = i;
        ++i;
    }
    for (CastleController* castle : castleControllers) castle->SpawnModelInDefault();
    maxIndex = static_cast<int>(castleControllers.size());
}

void CastleScreen::SaveData() {
    PreferenceStore* store = Store();
    if (!store) return;
    store->SetString(castleSaveData, WriteCastleSave(castleFloorDatas));
    store->Save();
}

namespace {
// Keeps a pointer's hint bubble (its child "Hint") inside the screen, whatever the pointer points at.
void KeepHintOnScreen(GameObject& pointer, const GameObject* content) {
    Transform* hint = pointer.transform().Find("Hint");
    if (!hint || !content) return;
    ui::RectTransform& rect = ui::EnsureRectTransform(hint->gameObject());
    const float half = ui::EnsureRectTransform(const_cast<GameObject&>(*content)).rect().width * 0.5f;
    const float hintHalf = rect.sizeDelta().x * 0.5f + 20;
    const float x = ui::EnsureRectTransform(pointer).anchoredPosition().x;
    // The shift is relative to the pointer. With a half width of 540 and hintHalf 170, a pointer
    // at x 450 would reach 620, so the hint moves by -80. If the hint is too wide for both sides,
    // the left edge wins.
    float shift = 0;
    if (x + hintHalf > half) shift = half - hintHalf - x;
    if (x - hintHalf < -half) shift = -half + hintHalf - x;
    rect.SetAnchoredPosition({shift, rect.anchoredPosition().y});
}
}  // namespace

void CastleScreen::ShowTutorial() {
    if (castleControllers.empty()) return;
    CastleController& first = *castleControllers.front();
    if (tutorialForMen) {
        // The first floor still to be bought (the free floor "0" has no price to point at).
        MoneyUIInCastle* money = nullptr;
        for (CastleFloor* floor : first.castleFloors)
            if (floor->IsLocked() && floor->moneyUI) {
                money = floor->moneyUI;
                break;
            }
        // With every floor already bought, the pointer falls back to the first floor's widget.
        if (!money && !first.castleFloors.empty()) money = first.castleFloors.front()->moneyUI;
        if (money) {
            tutorialForMen->SetActive(true);
            ui::EnsureRectTransform(*tutorialForMen)
                .SetAnchoredPosition(WorldPointToScreenPoint(money->transform().position()));
            KeepHintOnScreen(*tutorialForMen, content);
        }
    }
    if (tutorialForFemale) {
        // With no ally waiting yet there is nothing to point at: that half of the tutorial is done.
        if (!first.femaleInDefaults.empty()) {
            tutorialForFemale->SetActive(true);
            const Vector3 at = first.femaleInDefaults.front()->transform().position() + Vector3{0, 2, 0};
            ui::EnsureRectTransform(*tutorialForFemale).SetAnchoredPosition(WorldPointToScreenPoint(at));
            KeepHintOnScreen(*tutorialForFemale, content);
        }
    }
}

// The move buttons appear once every floor of the first castle is unlocked; one locked floor is
// enough to return early.
void CastleScreen::CheckFirstCastleUnlock() {
    if (castleFloorDatas.empty()) return;
    for (const CastleFloorData& floor : castleFloorDatas.front().second)
        if (floor.isLock) return;
    for (AnimatedUIButton* button : {buttonLeft, buttonRight})
        if (button) button->gameObject().SetActive(true);
    if (currentIndex == 0 && buttonLeft) {
        buttonLeft->SetInteractable(false);
        FadeButton(buttonLeft, kDimmedAlpha, 0.01f);
    }
}

void CastleScreen::FemaleEndTutorial() {
    if (tutorialForFemale) tutorialForFemale->SetActive(false);
    EndTutorialIfDone();
}

void CastleScreen::MaleEndTutorial() {
    if (tutorialForMen) tutorialForMen->SetActive(false);
    EndTutorialIfDone();
}

// The two hints can be dismissed in either order. The tutorial is stored as done when neither is
// active, and an unassigned hint counts as finished.
void CastleScreen::EndTutorialIfDone() {
    if ((tutorialForMen && tutorialForMen->activeSelf()) ||
        (tutorialForFemale && tutorialForFemale->activeSelf()))
        return;
    GameDataManager* data = GameDataManager::Instance();
    if (data && data->isCastleTutorial) data->SaveCastleTutorialData();
}

void CastleScreen::RemoveFemaleInDefault(CastleController* castle) {
    for (CastleController* other : castleControllers)
        if (other != castle) other->RemoveFemaleDefault();
}

void CastleScreen::ShowGoldAnimation(int indexTower, int32_t goldCollect, Vector3 towerPos) {
    StartRoutine(GoldFlight(indexTower, goldCollect, towerPos));
}

// Any index other than 0 or 1 selects the third icon.
GameObject* CastleScreen::TowerIcon(int indexTower) const {
    return indexTower == 0 ? goldTower1 : indexTower == 1 ? goldTower2 : goldTower3;
}

Routine CastleScreen::GoldFlight(int indexTower, int32_t goldCollect, Vector3 towerPos) {
    if (isMoving) co_return;
    GameObject* icon = TowerIcon(indexTower);
    if (!icon) co_return;
    ++flights;
    icon->SetActive(true);
    if (TweenManager* tweens = engine().tweens())
        tweens->KillTarget(*icon, true);  // a flight still under way pays first
    ui::EnsureRectTransform(*icon).SetAnchoredPosition(WorldPointToScreenPoint(towerPos));
    co_await WaitSeconds(kFlightWaitSeconds);
    if (isMoving || !destination) {
        icon->SetActive(false);
        --flights;
        co_return;
    }
    // To the counter: its world position in the icons' parent space.
    const Vector3 to = content
                           ? content->transform().InverseTransformPoint(destination->transform().position())
                           : destination->transform().position();
    tween::AnchorPosTo(ui::EnsureRectTransform(*icon), Vector2{to.x, to.y}, kFlightSeconds)
        .SetTarget(*icon)
        .OnComplete([this, icon, goldCollect] {
            icon->SetActive(false);
            --flights;
            if (GameDataManager* data = GameDataManager::Instance()) data->AddGold(goldCollect);
        });
}

void CastleScreen::OnButtonLeftClicked() {
    if (!buttonLeft || !buttonLeft->interactable() || isMoving || currentIndex <= 0) return;
    Move(-1);
}

void CastleScreen::OnButtonRightClicked() {
    // The last castle has index maxIndex - 1, so with three castles a move right is refused from
    // index 2.
    if (!buttonRight || !buttonRight->interactable() || isMoving || currentIndex >= maxIndex - 1) return;
    Move(+1);
}

void CastleScreen::Move(int step) {
    isMoving = true;
    currentIndex += step;
    AnimatedUIButton* arriving = step < 0 ? buttonRight : buttonLeft;  // enabled when the camera arrives
    AnimatedUIButton* ahead = step < 0 ? buttonLeft : buttonRight;
    auto arrived = [self = gameObject().Ref(), this, arriving] {
        if (!self.IsAlive()) return;
        isMoving = false;
        if (arriving) {
            arriving->SetInteractable(true);
            FadeButton(arriving, 1, kFadeSeconds);
        }
    };
    const float distance = static_cast<float>(space * step);
    if (CameraController* camera = CameraController::Instance())
        camera->CameraFollowBossFly(distance, kMoveSeconds, arrived);
    else if (Camera* main = Camera::MainOf(scene()))
        tween::MoveX(main->transform(), main->transform().position().x + distance, kMoveSeconds)
            .OnComplete(arrived);
    else
        arrived();
    SetLabel();
    const bool more = step < 0 ? currentIndex > 0 : currentIndex < maxIndex - 1;
    if (ahead) {
        ahead->SetInteractable(more);
        FadeButton(ahead, more ? 1 : kDimmedAlpha, kFadeSeconds);
    }
}

void CastleScreen::SetLabel() {
    if (castleName) ps::ui::Localize(*castleName, "castle.name", {i18n::Arg("number", currentIndex + 1)});
}

void CastleScreen::FadeButton(AnimatedUIButton* button, float alpha, float seconds) {
    if (!button || !button->image()) return;
    tween::FadeTo(*button->image(), alpha, seconds);
}

// Also called by OnDisable. The castles are only deactivated, and OnEnable shows the same objects
// again.
void CastleScreen::BackButtonClicked() {
    for (CastleController* castle : castleControllers) castle->gameObject().SetActive(false);
}

Vector2 CastleScreen::WorldPointToScreenPoint(Vector3 position) const {
    Camera* camera = Camera::MainOf(scene());
    if (!camera || !content) return {};
    const Vector3 screen = camera->WorldToScreenPoint(position);
    Vector2 local{};
    ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(ui::EnsureRectTransform(*content),
                                                                 {screen.x, screen.y}, local);
    return local;
}

}  // namespace ps
