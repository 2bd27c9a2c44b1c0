#include "platform/ui/aspect_ratio_fitter.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"

namespace ps::ui {

void AspectRatioFitter::Awake() {
    rect_ = &EnsureRectTransform(gameObject());
}
void AspectRatioFitter::OnEnable() {
    rect_->AttachFitter(this);
}
void AspectRatioFitter::OnDisable() {
    rect_->AttachFitter(nullptr);
}
void AspectRatioFitter::OnDestroy() {
    if (rect_) rect_->AttachFitter(nullptr);
}

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    mode_ = mode;
    if (rect_) rect_->MarkDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // The negated comparison refuses NaN as well as zero and negative values.
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        log::Error("AspectRatioFitter on '" + gameObject().name +
                   "': the aspect ratio must be a positive number; kept " + std::to_string(ratio_));
        return;
    }
    ratio_ = ratio;
    if (rect_) rect_->MarkDirty();
}

void AspectRatioFitter::Adjust(Vector2 parentSize, RectSpec& rectSpec) const {
    if (mode_ == AspectMode::None || !(ratio_ > 0) || !std::isfinite(ratio_)) return;
    const Vector2 span{parentSize.x * (rectSpec.anchorMax.x - rectSpec.anchorMin.x),
                       parentSize.y * (rectSpec.anchorMax.y - rectSpec.anchorMin.y)};
    const Vector2 current = span + rectSpec.sizeDelta;
    const Vector2 size = AspectFitSize(mode_, ratio_, current, parentSize);
    if (mode_ == AspectMode::FitInParent || mode_ == AspectMode::EnvelopeParent) {
        rectSpec.anchorMin = {0, 0};
        rectSpec.anchorMax = {1, 1};
        rectSpec.anchoredPosition = {};
        // The anchors now span the whole parent, so sizeDelta is the difference from it: ratio 1
        // in a 1000x500 parent under FitInParent gives 500x500 and a sizeDelta of (-500, 0).
        rectSpec.sizeDelta = size - parentSize;
        return;
    }
    rectSpec.sizeDelta = size - span;
}

}  // namespace ps::ui
