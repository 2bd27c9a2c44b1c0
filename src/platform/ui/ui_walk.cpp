#include "platform/ui/ui_walk.h"

#include "platform/ui/canvas_group.h"

namespace ps::ui {

GroupState InheritedGroupState(const Transform& t) {
    GroupState s;
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (auto* g = p->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
            s.alpha *= g->alpha();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
        }
    return s;
}

}  // namespace ps::ui
