#include "screens/hud/hud_screen.h"

#include <algorithm>

#include "battle/controllers/camera_framing.h"
#include "battle/controllers/character.h"
#include "battle/controllers/drag_character_controller.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/text_label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "screens/hud/hint_placement.h"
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

void HudScreen::GatherNumbers(const ps::Camera& camera) {
    numbers_.clear();
    for (const ps::TextLabel* label : scene().FindObjectsOfType<ps::TextLabel>()) {
        if (!label->isActiveAndEnabled() || label->text().empty() || label->color().a <= 0) continue;
        const WorldRect box = LabelRect(*label);
        const ps::Vector3 lo = camera.WorldToScreenPoint({box.left, box.bottom, 0});
        const ps::Vector3 hi = camera.WorldToScreenPoint({box.right, box.top, 0});
        ps::Vector2 a, b;
        if (!ps::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*content, {lo.x, lo.y}, a) ||
            !ps::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*content, {hi.x, hi.y}, b))
            continue;
        numbers_.push_back(ps::ui::Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                                {std::max(a.x, b.x), std::max(a.y, b.y)}));
    }
}

void HudScreen::WorldPointToScreenPoint(ps::ui::RectTransform& hint) {
    ps::Character* hero = GameManager::Character();
    ps::Camera* camera = ps::Camera::MainOf(scene());
    if (!hero || !camera || !content) return;
    const ps::Vector3 screen = camera->WorldToScreenPoint(hero->transform().position() + kHintOffset);
    ps::Vector2 local;
    if (!ps::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*content, {screen.x, screen.y},
                                                                          local))
        return;
    hint.SetAnchoredPosition(local);
    ps::Transform* bubbleObject = hint.transform().Find("Bubble");
    if (!bubbleObject) return;
    auto& bubble = ps::ui::EnsureRectTransform(bubbleObject->gameObject());
    GatherNumbers(*camera);
    const HintPlace place =
        PlaceHint(local, kBubbleAbove, bubble.rectSpec().sizeDelta, content->rect(), numbers_);
    bubble.SetAnchoredPosition(place.bubble);
    if (ps::Transform* arrow = hint.transform().Find("Arrow"))
        ps::ui::EnsureRectTransform(arrow->gameObject()).SetAnchoredPosition(place.arrow);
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
