/*
 * Registers a mask with its object's rect transform on waking and withdraws it on destruction,
 * unless another mask holds the slot.
 */
#include "platform/ui/rect_mask_2d.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ps::ui {

void RectMask2D::Awake() {
    rect_ = &EnsureRectTransform(gameObject());
    rect_->AttachMask(this);
}

void RectMask2D::OnDestroy() {
    if (rect_ && rect_->mask() == this) rect_->AttachMask(nullptr);
}

}  // namespace ps::ui
