/*
 * Draws a subtree of world objects through a matrix that maps world units onto the view's screen
 * rect. Each draw collects the enabled drawables afresh, sorts them by layer and then order, and
 * passes them one shared context. The scale comes from the rect's height alone; its width only
 * helps to find the centre.
 */
#include "platform/ui/model_view.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/draw_context.h"
#include "platform/render/drawable.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace ps::ui {

namespace {

// Appends a parent's drawables before its children's, and skips the whole subtree of an inactive
// object.
void Collect(const Transform& t, std::vector<Drawable*>& out) {
    const GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->isActiveAndEnabled()) out.push_back(d);
    for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), out);
}

}  // namespace

void ModelView::Awake() {
    Graphic::Awake();
    // Lets the pointer through by default; this overrides a value set before waking, so enable
    // raycasts afterwards.
    SetRaycastTarget(false);
}

void ModelView::Draw(const UiDrawContext& ctx, UiPainter& painter) {
    RenderDevice* device = painter.device();
    if (!device || !models || ctx.alpha <= 0) return;
    const Rect r = rectTransform().rect();
    const Vector2 lo = ctx.ToScreen({r.x, r.y});
    const Vector2 hi = ctx.ToScreen({r.x + r.width, r.y + r.height});
    // Screen y runs down, so the rect's upper edge normally has the smaller y.
    const float height = std::abs(hi.y - lo.y);
    if (height <= 0) return;
    // Pixels per world unit: 500 pixels for a worldHeight of 10 gives 50.
    const float ppu = height / std::max(worldHeight, 0.01f);
    const Vector2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};

    drawn_.clear();
    Collect(*models, drawn_);
    // A stable insertion sort: few models, and no buffer to allocate.
    const auto before = [](const Drawable* a, const Drawable* b) {
        return a->sortingLayer() != b->sortingLayer() ? a->sortingLayer() < b->sortingLayer()
                                                      : a->orderInLayer() < b->orderInLayer();
    };
    // Only a strictly smaller key moves forward, so equal drawables keep their hierarchy order.
    for (size_t i = 1; i < drawn_.size(); ++i)
        for (size_t j = i; j > 0 && before(drawn_[j], drawn_[j - 1]); --j)
            std::swap(drawn_[j], drawn_[j - 1]);
    OrthoProjection projection;
    projection.position = {worldCenter.x, worldCenter.y, 0};
    projection.orthographicSize = std::max(worldHeight, 0.01f) * 0.5f;
    projection.screenSize = {static_cast<float>(device->Width()), static_cast<float>(device->Height())};
    // Maps worldCenter to the rect's centre and flips y. With ppu 50, worldCenter.y 2 and centre.y
    // 400, world y 3 lands at 350, which is 50 pixels higher.
    DrawContext context{
        *device, projection,
        Affine2{ppu, 0, 0, -ppu, centre.x - worldCenter.x * ppu, centre.y + worldCenter.y * ppu}};
    for (Drawable* d : drawn_) d->Draw(context);
}

}  // namespace ps::ui
