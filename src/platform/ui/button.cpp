/*
 * Turns pointer events into a tint and a click. The press and hover handlers update pressed_ and
 * inside_, then RefreshTint derives the colour afresh from those flags and IsInteractable, so no
 * handler picks a colour itself.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace ps::ui {

void Button::Awake() {
    if (!targetChosen_) target_ = GetComponent<Graphic>();
    RefreshTint();
}

void Button::OnEnable() {
    RefreshTint();
}

void Button::OnDisable() {
    pressed_ = inside_ = false;
    if (target_) target_->SetTint(normalColor);
}

void Button::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    RefreshTint();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // White undoes the tint on the graphic being let go, which this button no longer updates.
    if (target_ && target_ != graphic) target_->SetTint(Color::White());
    target_ = graphic;
    // Set even for nullptr, so a later Awake does not replace the choice with the object's own
    // Graphic.
    targetChosen_ = true;
    RefreshTint();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = inside_ = true;
    RefreshTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Button::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    RefreshTint();
}

void Button::OnPointerExit(PointerEventData&) {
    inside_ = false;
    RefreshTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::RefreshTint() {
    if (!target_) return;
    // A press that leaves the button shows normalColor, and pressedColor again on return while
    // pressed_ holds.
    if (!IsInteractable())
        target_->SetTint(disabledColor);
    else
        target_->SetTint(pressed_ && inside_ ? pressedColor : normalColor);
}

}  // namespace ps::ui
