#include "platform/ui/rect_transform.h"

#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_matrix.h"

namespace ps::ui {

void RectTransform::Awake() {
    MarkDirty();
}

void RectTransform::OnDestroy() {
    graphic_ = nullptr;
    group_ = nullptr;
    canvas_ = nullptr;
    fitter_ = nullptr;
    mask_ = nullptr;
    layoutGroup_ = nullptr;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    rectSpec_.anchorMin = v;
    dirty_ = true;
    EnsureLayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    rectSpec_.anchorMax = v;
    dirty_ = true;
    EnsureLayout();
}
void RectTransform::SetPivot(Vector2 v) {
    rectSpec_.pivot = v;
    dirty_ = true;
    EnsureLayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    rectSpec_.anchoredPosition = v;
    dirty_ = true;
    EnsureLayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    rectSpec_.sizeDelta = v;
    dirty_ = true;
    EnsureLayout();
}
void RectTransform::SetSpec(const RectSpec& rectSpec) {
    rectSpec_ = rectSpec;
    dirty_ = true;
    EnsureLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    // The anchors already span part of the size: in a parent 400 wide, anchors at 0.25 and 0.75
    // span 200, so asking for 300 stores 100. Without a parent rect the size is stored as it is.
    if (axis == Axis::Horizontal)
        rectSpec_.sizeDelta.x = size - parentSize.x * (rectSpec_.anchorMax.x - rectSpec_.anchorMin.x);
    else
        rectSpec_.sizeDelta.y = size - parentSize.y * (rectSpec_.anchorMax.y - rectSpec_.anchorMin.y);
    dirty_ = true;
    EnsureLayout();
}

Rect RectTransform::rect() {
    EnsureLayout();
    return rect_;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) {
    // Must precede the matrix, because layout may still move the Transform.
    EnsureLayout();
    const Affine2 m = WorldMatrix2D(transform());
    out[0] = m.Apply(rect_.min());
    out[1] = m.Apply({rect_.xMin(), rect_.yMax()});
    out[2] = m.Apply(rect_.max());
    out[3] = m.Apply({rect_.xMax(), rect_.yMin()});
}

RectTransform* RectTransform::ParentRect() {
    const Transform* p = transform().parent();
    // The component lookup runs only when the parent pointer changes, which also forces a relayout
    // under the new parent.
    if (p != parentSeen_) {
        parentSeen_ = p;
        parentRect_ = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
        dirty_ = true;
    }
    return parentRect_;
}

void RectTransform::EnsureLayout(bool parentsToo) {
    RectTransform* parent = ParentRect();
    if (canvas_ && canvas_->isRootCanvas()) {
        const Rect r = canvas_->ApplyScreen(dirty_);
        dirty_ = false;
        if (r != rect_) {
            rect_ = r;
            ++layoutVersion_;
        }
        return;
    }
    if (parent) {
        if (parentsToo) parent->EnsureLayout();
        if (parent->layoutVersion_ != parentVersionSeen_) dirty_ = true;
    }
    if (!dirty_) return;
    dirty_ = false;
    parentVersionSeen_ = parent ? parent->layoutVersion_ : 0;
    Relayout(parent ? parent->rect_ : Rect{});
}

void RectTransform::Relayout(const Rect& parentRect) {
    // The fitter gets the spec before placement, so whatever it changes there takes effect in this
    // same pass.
    if (fitter_) fitter_->Adjust(parentRect.size(), rectSpec_);
    const RectPlacement p = PlaceRect(parentRect, rectSpec_);
    const Vector3 local = transform().localPosition();
    if (local.x != p.localPosition.x || local.y != p.localPosition.y)
        transform().SetLocalPosition({p.localPosition.x, p.localPosition.y, local.z});
    // A pure move leaves the version alone, as children are placed relative to the pivot. Changing
    // the pivot does count: going from 0.5 to 0 at width 100 shifts rect_.x from -50 to 0.
    if (p.rect != rect_) {
        rect_ = p.rect;
        ++layoutVersion_;
    }
}

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace ps::ui
