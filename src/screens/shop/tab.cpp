#include "screens/shop/tab.h"

#include "audio/audio_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/image.h"
#include "screens/shop/tab_group.h"

namespace ps {

namespace {

void SetTargetActive(const ObjectRef& object, bool value) {
    if (GameObject* target = object.Get()) target->SetActive(value);
}

void PressScale(Transform& transform, Vector3 scale) {
    if (TweenManager* tweens = transform.gameObject().scene().engine().tweens())
        tweens->KillTarget(transform);
    tween::ScaleTo(transform, scale, Tab::kPressSeconds).SetEase(Ease::InBack);
}

}  // namespace

void Tab::Awake() {
    if (!background) background = gameObject().GetComponent<ui::Image>();
}

void Tab::Start() {
    if (Transform* parent = transform().parent())
        if (TabGroup* group = parent->gameObject().GetComponentInParent<TabGroup>()) tabGroup_ = group;
    index_ = transform().GetSiblingIndex();
}

void Tab::Select() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("Click", kClickVolume);
    onTabSelected.Invoke();
    switch (type) {
        case TabTransitionType::Sprite:
            SetTargetActive(activeTab, true);
            SetTargetActive(inactiveTab, false);
            break;
        case TabTransitionType::Color:
            if (background) background->SetColor(tabSelectedColor);
            break;
        case TabTransitionType::None:
            break;
    }
}

void Tab::Deselect() {
    onTabDeselected.Invoke();
    switch (type) {
        case TabTransitionType::Sprite:
            SetTargetActive(activeTab, false);
            SetTargetActive(inactiveTab, true);
            break;
        case TabTransitionType::Color:
            if (background) background->SetColor(tabIdleColor);
            break;
        case TabTransitionType::None:
            break;
    }
}

void Tab::OnPointerClick(ui::PointerEventData&) {
    if (!IsLock && tabGroup_) tabGroup_->OnTabSelected(this);
}

void Tab::OnPointerEnter(ui::PointerEventData&) {
    // Puts the idle look back on the unselected tabs. Each pass also raises their onTabDeselected
    // again, so listeners must tolerate repeats.
    if (!IsLock && tabGroup_) tabGroup_->ResetTabs();
}

void Tab::OnPointerExit(ui::PointerEventData&) {
    if (!IsLock && tabGroup_) tabGroup_->ResetTabs();
}

void Tab::OnPointerDown(ui::PointerEventData&) {
    PressScale(transform(), {0.9f, 0.9f, 0});
}

void Tab::OnPointerUp(ui::PointerEventData&) {
    PressScale(transform(), {1, 1, 0});
}

}  // namespace ps
