#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ps::ui {

void Graphic::Awake() {
    rect_ = &EnsureRectTransform(gameObject());
    rect_->AttachGraphic(this);
}

void Graphic::OnDestroy() {
    if (rect_ && rect_->graphic() == this) rect_->AttachGraphic(nullptr);
}

}  // namespace ps::ui
