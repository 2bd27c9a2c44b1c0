#pragma once
// Walks the elements of the active canvases in drawing order (canvas sortingOrder, then hierarchy
// order: parents before children, earlier siblings first), bringing layout up to date on the way and
// carrying the canvas-group state down. Objects without a RectTransform end the walk of their branch;
// nested canvases are walked in their own turn. No allocation.
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_matrix.h"

namespace ps::ui {

/// What the canvas groups and masks above an element allow.
struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Vector2 clipMin, clipMax;  // screen pixels (y down), when clipped

    bool ClipContains(Vector2 p) const {
        return !clipped || (p.x >= clipMin.x && p.y >= clipMin.y && p.x <= clipMax.x && p.y <= clipMax.y);
    }
};

/// Narrows `state`'s clip to the screen rectangle around `rt` as drawn.
void ClipToRect(GroupState& state, RectTransform& rt);

/// The group state inherited from above `t` (exclusive), for a nested canvas's walk.
GroupState InheritedGroupState(const Transform& t);

namespace detail {

template <class Visit>
void WalkNode(Transform& t, GroupState state, const Canvas& owner, Visit& visit, bool top = true) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return;
    if (Canvas* c = rt->canvas(); c && c != &owner && c->isActiveAndEnabled()) return;
    // Below the top the parent was brought up to date a moment ago, on the way down.
    if (top)
        rt->EnsureLayout();
    else
        rt->EnsureLayoutBelowFreshParent();
    if (LayoutGroup* lg = rt->layoutGroup()) lg->Arrange();
    if (CanvasGroup* g = rt->canvasGroup(); g && g->enabled()) {
        state.alpha *= g->alpha();
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
    }
    if (RectMask2D* m = rt->mask(); m && m->enabled()) ClipToRect(state, *rt);
    if (Graphic* gr = rt->graphic(); gr && gr->isActiveAndEnabled()) visit(*gr, state);
    for (int i = 0; i < t.childCount(); ++i) WalkNode(*t.GetChild(i), state, owner, visit, false);
}

}  // namespace detail

/// Calls visit(Graphic&, const GroupState&) for every active, enabled graphic, bottom first.
template <class Visit>
void WalkCanvases(Visit&& visit) {
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        Transform& t = canvas->transform();
        const GroupState start = canvas->isRootCanvas() ? GroupState{} : InheritedGroupState(t);
        detail::WalkNode(t, start, *canvas, visit);
    }
}

}  // namespace ps::ui
