#include "screens/hud/hud_screen.h"

#include "battle/controllers/character.h"
#include "battle/controllers/drag_character_controller.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "screens/ui_manager_parts.h"

namespace ps {

void HudScreen::Awake() {
    slot.Take(*this);
    nextFloor_ = DragCharacterController::onNextFloor.Subscribe(
        [this](FloorController& floor) { OnNextFloor(floor); });
}

void HudScreen::OnDestroy() {
    nextFloor_.Reset();
    slot.Reset();
}

void HudScreen::OnEnable() {
    StartRoutine(FirstHint());
}

ps::Routine HudScreen::FirstHint() {
    co_await ps::WaitSeconds(kFirstHintDelay);
    currentLevel_ = ui_manager_parts::PlayerLevel(scene());
    if (GameManager::IsChallenge() || currentLevel_ > 1) co_return;
    Show(content1);
}

ps::Routine HudScreen::ShowHintAfter(ps::ui::RectTransform* hint, float seconds) {
    co_await ps::WaitSeconds(seconds);
    Show(hint);
}

void HudScreen::OnNextFloor(FloorController& floor) {
    if (GameManager::IsChallenge() || (currentLevel_ != 0 && currentLevel_ != 1)) return;
    const Floor* floorData = floor.Data();
    const TowerController* towerController = floor.GetComponentInParent<TowerController>();
    if (!floorData || !towerController || !towerController->Data()) return;
    const int f = floorData->Index;
    const int t = towerController->Data()->Index;
    if (currentLevel_ == 0) {
        if (t == 1 && f == 0) {
            Hide(content1);
            if (!Shown(content2)) StartRoutine(ShowHintAfter(content2, kSecondHintDelay));
        } else if (t == 1 && f == 1) {
            Hide(content1);
            Hide(content2);
        }
        return;
    }
    if (t == 1 && f == 0) {
        Hide(content1);
        StartRoutine(ShowHintAfter(content1, kFirstHintAgainDelay));
    } else if (t == 2 && f == 0) {
        Hide(content1);
        if (!Shown(content2) && floor.GetAllAliveInFloorCount() == 1)
            StartRoutine(ShowHintAfter(content2, kSecondHintDelay));
    } else if (t == 2 && f == 1) {
        Hide(content1);
        Hide(content2);
    }
}

namespace {
constexpr float kHintMargin = 20;  // reference pixels between a hint bubble and the screen edge
}  // namespace

void HudScreen::WorldPointToScreenPoint(ps::ui::RectTransform& hint) const {
    ps::Character* hero = GameManager::Character();
    ps::Camera* camera = ps::Camera::MainOf(scene());
    if (!hero || !camera || !content) return;
    const ps::Vector3 screen = camera->WorldToScreenPoint(hero->transform().position() + kHintOffset);
    ps::Vector2 local;
    if (!ps::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*content, {screen.x, screen.y},
                                                                          local))
        return;
    hint.SetAnchoredPosition(local);
    // The bubble slides sideways to stay on screen; the arrow keeps pointing at the hero.
    if (ps::Transform* bubbleObject = hint.transform().Find("Bubble")) {
        auto& bubble = ps::ui::EnsureRectTransform(bubbleObject->gameObject());
        const ps::ui::Rect area = content->rect();
        const float half = bubble.rectSpec().sizeDelta.x * 0.5f + kHintMargin;
        float shift = 0;
        if (local.x - half < area.xMin()) shift = area.xMin() - (local.x - half);
        if (local.x + half > area.xMax()) shift = area.xMax() - (local.x + half);
        bubble.SetAnchoredPosition({shift, bubble.anchoredPosition().y});
    }
}

void HudScreen::Show(ps::ui::RectTransform* hint) {
    if (!hint) return;
    hint->gameObject().SetActive(true);
    WorldPointToScreenPoint(*hint);
}

void HudScreen::Hide(ps::ui::RectTransform* hint) {
    if (hint) hint->gameObject().SetActive(false);
}

bool HudScreen::Shown(const ps::ui::RectTransform* hint) {
    return hint && hint->gameObject().activeSelf();
}

}  // namespace ps
