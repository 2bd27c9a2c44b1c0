/*
 * Turns pointer events into a press animation, a change of look, a sound and onClick. Awake
 * records the resting scale, colour and sprite, and the later handlers return to those values. A
 * press sets pressed_, and the release or exit that follows clears it and tweens back. The release
 * has to arrive before the click, because a one-time click turns interactebleValue off and Release
 * then does nothing.
 */
#include "screens/widgets/animated_ui_button.h"

#include "audio/audio_manager.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/image.h"

namespace ps {

void AnimatedUIButton::Awake() {
    image_ = GetComponent<ps::ui::Image>();
    // The scale is read even without an image, so a release never tweens the button to nothing.
    startScale_ = transform().localScale();
    if (image_) {
        baseColor_ = image_->color();
        baseSprite_ = image_->sprite();
    }
    // Computed once: a start scale of 1 and the default 0.9 give 0.9. Changing highlightScale
    // after this point has no effect on the press.
    onPointerDownScale_ = startScale_ * highlightScale;
}

void AnimatedUIButton::OnEnable() {
    if (!oneTimeClick) return;
    interactebleValue = true;
    greyedOut_ = false;
    if (image_) image_->SetColor(baseColor_);
}

void AnimatedUIButton::OnDisable() {
    if (!pressed_) return;
    pressed_ = false;
    // The tween is stopped before the scale is written, or it could overwrite the restored value.
    scaleTween_.Kill();
    if (!isIgnoreAnimate) {
        transform().SetLocalScale(startScale_);
        ResetButton();
    }
}

void AnimatedUIButton::DisableButton() {
    interactebleValue = false;
    greyedOut_ = true;
    if (image_) image_->SetColor(disabledColor);
}

void AnimatedUIButton::HighlightButton() {
    if (!image_) return;
    switch (transition) {
        case CustomTransitionType::SpriteSwap:
            if (highlightSprite) image_->SetSprite(highlightSprite);
            break;
        case CustomTransitionType::Color:
            image_->SetColor(highlightedColor);
            break;
        case CustomTransitionType::None:
            break;
    }
}

void AnimatedUIButton::ResetButton() {
    if (!image_) return;
    switch (transition) {
        case CustomTransitionType::SpriteSwap:
            image_->SetSprite(baseSprite_);
            break;
        case CustomTransitionType::Color:
            image_->SetColor(baseColor_);
            break;
        case CustomTransitionType::None:
            break;
    }
}

void AnimatedUIButton::Shrink() {
    ScaleTo(ps::Vector3::Zero(), shrinkTime);
}

void AnimatedUIButton::OnPointerDown(ps::ui::PointerEventData&) {
    if (!interactebleValue) return;
    pressed_ = true;
    HighlightButton();
    if (!isIgnoreAnimate) ScaleTo(onPointerDownScale_, duration);
}

void AnimatedUIButton::OnPointerUp(ps::ui::PointerEventData&) {
    Release();
}

void AnimatedUIButton::OnPointerExit(ps::ui::PointerEventData&) {
    Release();
}

void AnimatedUIButton::Release() {
    // Only a press of this button is released: a mouse hovering out of a button it never pressed
    // (or out of one shrinking away) leaves it alone.
    if (!pressed_ || !interactebleValue || isIgnoreAnimate) return;
    // Cleared before the tween starts, so a pointer exit that follows the pointer up does not
    // start a second release.
    pressed_ = false;
    ScaleTo(startScale_, duration).OnComplete([this] {
        // A click that greyed the button out keeps its grey.
        if (greyedOut_ && transition == CustomTransitionType::Color) return;
        ResetButton();
    });
}

void AnimatedUIButton::OnPointerClick(ps::ui::PointerEventData&) {
    if (!interactebleValue) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("Click", kClickVolume);
    onClick.Invoke();
    // Comes after onClick, so listeners still find the button interactable while they run.
    if (oneTimeClick) DisableButton();
}

ps::TweenHandle AnimatedUIButton::ScaleTo(ps::Vector3 scale, float seconds) {
    // Press, release and Shrink share this one handle, so a new tween replaces the old one instead
    // of fighting it over the scale.
    scaleTween_.Kill();
    scaleTween_ = ps::tween::ScaleTo(transform(), scale, seconds);
    // InBack first moves a little the wrong way: from 1 to 0.9 the scale rises to about 1.01
    // before it falls. Unscaled time keeps the button moving while the game's time scale is zero.
    scaleTween_.SetEase(ps::Ease::InBack).SetUnscaledTime();
    return scaleTween_;
}

}  // namespace ps
