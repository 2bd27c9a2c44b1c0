#include "screens/widgets/locked_button_feedback.h"

#include "audio/audio_manager.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_targets.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

void LockedButtonFeedback::Awake() {
    button_ = GetComponent<AnimatedUIButton>();
}

void LockedButtonFeedback::OnDisable() {
    if (!pressed_) return;
    pressed_ = false;
    scale_.Kill();
    if (button_) transform().SetLocalScale(button_->startScale());
}

bool LockedButtonFeedback::Locked() const {
    return button_ && !button_->interactable();
}

void LockedButtonFeedback::OnPointerDown(ui::PointerEventData&) {
    if (!Locked()) return;
    pressed_ = true;
    scale_.Kill();
    scale_ = tween::ScaleTo(transform(), button_->onPointerDownScale(), AnimatedUIButton::duration);
    scale_.SetEase(Ease::InBack).SetUnscaledTime();
}

void LockedButtonFeedback::OnPointerUp(ui::PointerEventData&) {
    Release();
}

void LockedButtonFeedback::OnPointerExit(ui::PointerEventData&) {
    Release();
}

void LockedButtonFeedback::Release() {
    if (!pressed_ || !button_) return;
    pressed_ = false;
    scale_.Kill();
    scale_ = tween::ScaleTo(transform(), button_->startScale(), AnimatedUIButton::duration);
    scale_.SetEase(Ease::InBack).SetUnscaledTime();
}

void LockedButtonFeedback::OnPointerClick(ui::PointerEventData&) {
    if (!Locked()) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX("Click", AnimatedUIButton::kClickVolume);
    if (onLockedClick) onLockedClick();
}

}  // namespace ps
