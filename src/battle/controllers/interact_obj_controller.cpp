#include "battle/controllers/interact_obj_controller.h"

#include "battle/looks/label_metrics.h"
#include "battle/session/battle_pool.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween_targets.h"

namespace ps {

namespace {
// Stands in for a controller that went back to the pool after its encounter.
class FinishedInteractObj final : public InteractObjControllerLink {
  public:
    bool Interacted() const override { return true; }
};
FinishedInteractObj finishedInteractObj;
}  // namespace

InteractObjController* ControllerOf(const InteractObj& obj) {
    return dynamic_cast<InteractObjController*>(obj.GO);
}

void InteractObjController::OnEnable() {
    isTempObj = false;
}

void InteractObjController::Init(InteractObj* record) {
    data = record;
    if (hpText) {
        hpText->gameObject().SetActive(true);
        hpText->SetEnabled(true);
        hpText->SetText(data->GetPointStr());
        // A long number shrinks to its slot so it never runs into its neighbour's; the floor may
        // move it a row up (LayOutFloorLabels), which the next use undoes.
        if (!labelKept) {
            labelSize = hpText->fontSize();
            labelY = hpText->transform().localPosition().y;
            labelKept = true;
        }
        const ps::Vector3 at = hpText->transform().localPosition();
        hpText->transform().SetLocalPosition({at.x, labelY, at.z});
        hpText->SetFontSize(ps::FitLabelSize(hpText->text(), labelSize, kLabelMaxWidth));
        hpText->SetColor(data->GamePoint.IsPositiveMath() ? positiveColor : negativeColor);
    }
    character = nullptr;
    interacted = false;
    interacting = false;
    ResetAnimator();
}

ps::TextLabel* InteractObjController::NumberLabel() const {
    return hpText && hpText->enabled() && !hpText->text().empty() ? hpText : nullptr;
}

void InteractObjController::StartInteract(Character* hero) {
    if (interacted) return;
    character = hero;
    interacting = true;
}

void InteractObjController::OnStopInteract() {
    if (interacted) return;
    HideLabel();
    interacted = true;
    Remove();
}

void InteractObjController::ScaleToBoss() {
    ps::tween::ScaleTo(transform(), 3.4f, 0.1f);
}

void InteractObjController::CharacterHit() {
    if (animator) animator->SetTrigger("Hit");
}

void InteractObjController::CharacterKill() {
    if (animator) animator->SetTrigger("Die");
}

void InteractObjController::Remove() {
    // Must run while data is still set; the GO check leaves alone a record that is now linked to
    // another controller.
    if (data && interacted && data->GO == this) data->GO = &finishedInteractObj;
    data = nullptr;
    interacting = false;
    ResetAnimator();
    ReturnToPool(gameObject());
}

void InteractObjController::HideLabel() {
    if (hpText) hpText->SetEnabled(false);
}

void InteractObjController::ResetAnimator() {
    if (!animator) return;
    animator->Rebind();
    animator->ResetTrigger("Hit");
    animator->Evaluate(0);
}

}  // namespace ps
