/*
 * Ties a graphic to its object's rect transform, which is found or created on first use and
 * cached.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ps::ui {

void Graphic::Awake() {
    rectTransform().AttachGraphic(this);
}

RectTransform& Graphic::rectTransform() const {
    if (!rect_) rect_ = &EnsureRectTransform(gameObject());
    return *rect_;
}

void Graphic::OnDestroy() {
    // Another graphic may have taken the slot since; leave that one attached.
    if (rect_ && rect_->graphic() == this) rect_->AttachGraphic(nullptr);
}

}  // namespace ps::ui
