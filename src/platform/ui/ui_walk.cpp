/*
 * Works out the clip and group state that masks and canvas groups pass down, both step by step
 * during a walk and in one go for a nested canvas that starts below them.
 */
#include "platform/ui/ui_walk.h"

#include "platform/ui/canvas_group.h"

namespace ps::ui {

void ClipToRect(GroupState& state, RectTransform& rt) {
    Vector2 corners[4];
    rt.GetWorldCorners(corners);
    const float h = Canvas::screenSize().y;
    Vector2 lo = FlipY(corners[0], h), hi = lo;
    for (const Vector2& c : corners) {
        const Vector2 p = FlipY(c, h);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Nested masks intersect. The last line keeps a miss at zero size: x 0..100 against a mask at
    // 150..200 gives lo 150 and hi 100, and hi is raised to 150.
    if (state.clipped) {
        lo = {std::max(lo.x, state.clipMin.x), std::max(lo.y, state.clipMin.y)};
        hi = {std::min(hi.x, state.clipMax.x), std::min(hi.y, state.clipMax.y)};
        hi = {std::max(hi.x, lo.x), std::max(hi.y, lo.y)};
    }
    state.clipped = true;
    state.clipMin = lo;
    state.clipMax = hi;
}

GroupState InheritedGroupState(const Transform& t) {
    // Collect from the top down so masks narrow in the right order.
    GroupState s;
    // Holds the 64 nearest ancestors, parent first; anything higher up has no influence on the
    // result.
    const Transform* chain[64];
    int n = 0;
    for (const Transform* p = t.parent(); p && n < 64; p = p->parent()) chain[n++] = p;
    while (n-- > 0) {
        GameObject& go = chain[n]->gameObject();
        if (auto* g = go.GetComponent<CanvasGroup>(); g && g->enabled()) {
            s.alpha *= g->alpha();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
        }
        if (auto* m = go.GetComponent<RectMask2D>(); m && m->enabled())
            if (auto* rt = go.GetComponent<RectTransform>()) ClipToRect(s, *rt);
    }
    return s;
}

}  // namespace ps::ui
