/*
 * Hands itself to the object's RectTransform from Awake until OnDestroy, and answers whether any
 * enabled group on the way up to the root forbids interaction.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ps::ui {

void CanvasGroup::Awake() {
    rect_ = &EnsureRectTransform(gameObject());
    rect_->AttachCanvasGroup(this);
}

void CanvasGroup::OnDestroy() {
    // Another group may have taken the slot since, and must stay attached.
    if (rect_ && rect_->canvasGroup() == this) rect_->AttachCanvasGroup(nullptr);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable_)
                return false;
    return true;
}

}  // namespace ps::ui
