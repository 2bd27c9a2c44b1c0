/*
 * Draws a world figure's shapes as a UI graphic fitted into this object's rect. SetFigure and
 * Refit collect the shape renderers, disable them in the world and sort them; the first Draw after
 * that measures their bounds. Later draws reuse those bounds but read positions, colours and
 * active states afresh, so animation shows without changing the fit. Call Refit after adding or
 * removing shapes, since the list holds plain pointers.
 */
#include "screens/widgets/figure_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/render/draw_context.h"
#include "platform/render/shape_path.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace ps {

namespace {

// Solves the 2x2 part and then undoes the translation. A scale of 2 with tx 10 becomes a scale of
// 0.5 with tx -5. A matrix squashed flat has no inverse, so identity is returned instead of
// dividing by almost zero.
Affine2 Inverse(const Affine2& m) {
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f) return Affine2::Identity();
    const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}

/// The outline of `def` in its own frame (offset applied), `detail` pixels per unit.
void BuildPath(const ShapeDef& def, float inset, float detail, std::vector<Vector2>& out) {
    // The inset comes off both sides and stops at zero: 10 by 4 with inset 1 gives 8 by 2, and
    // with inset 3 gives 4 by 0.
    const Vector2 size{std::max(0.0f, def.size.x - 2 * inset), std::max(0.0f, def.size.y - 2 * inset)};
    switch (def.kind) {
        case ShapeKind::Rectangle:
            BuildRectanglePath(size, out);
            break;
        case ShapeKind::RoundedRectangle:
            BuildRoundedRectanglePath(size, std::max(0.0f, def.cornerRadius - inset), detail, out);
            break;
        case ShapeKind::Circle:
            BuildEllipsePath(size, detail, out);
            break;
        case ShapeKind::Capsule:
            BuildCapsulePath(size, detail, out);
            break;
        case ShapeKind::Polygon: {
            out.assign(def.points.begin(), def.points.end());
            // A polygon is inset by scaling it towards the mean of its points, by a factor taken
            // from the narrower side of its box. For a box of 10 by 4 and inset 1, k is 1 - 2/4 =
            // 0.5, so the box becomes 5 by 2.
            if (inset > 0 && !out.empty()) {
                Vector2 c{}, lo = out.front(), hi = out.front();
                for (Vector2 p : out) {
                    c = c + p;
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                c = c * (1.0f / static_cast<float>(out.size()));
                const float extent = std::max(1e-4f, std::min(hi.x - lo.x, hi.y - lo.y));
                const float k = std::max(0.0f, 1 - 2 * inset / extent);
                for (Vector2& p : out) p = c + (p - c) * k;
            }
            break;
        }
        case ShapeKind::Line:
            // A line yields no points, so it adds nothing to the bounds and Draw skips it.
            out.clear();
            return;
    }
    for (Vector2& p : out) p = p + def.offset;
}

/// Active within the figure's own tree (the view may be hidden while it measures).
bool ShownInFigure(const GameObject& object, const GameObject& figure) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
        // Stopping at the figure keeps hidden parents above it from counting.
        if (&t->gameObject() == &figure) return true;
    }
    return true;
}

Affine2 FigureMatrix(const GameObject& figure, const ShapeRenderer& shape) {
    // Taking the shape relative to the figure cancels the figure's own place, turn and scale in
    // the world, so the rect alone decides where the picture lands.
    return Inverse(WorldMatrix2D(figure.transform())) * WorldMatrix2D(shape.transform());
}

}  // namespace

void FigureView::Awake() {
    Graphic::Awake();
    SetRaycastTarget(false);
}

void FigureView::SetFigure(GameObject* figure) {
    figure_ = figure;
    Refit();
}

void FigureView::Refit() {
    shapes_.clear();
    if (!figure_) return;
    shapes_ = figure_->GetComponentsInChildren<ShapeRenderer>(true);
    // Out of the world: only this view draws them.
    for (ShapeRenderer* s : shapes_) s->SetEnabled(false);
    // Stable, so shapes with equal orderInLayer keep the order in which the search found them.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const ShapeRenderer* a, const ShapeRenderer* b) {
        return a->shape().orderInLayer < b->shape().orderInLayer;
    });
    measured_ = false;
}

void FigureView::Measure() {
    measured_ = true;
    const float inf = std::numeric_limits<float>::max();
    boundsMin_ = {inf, inf};
    boundsMax_ = {-inf, -inf};
    for (ShapeRenderer* s : shapes_) {
        if (!ShownInFigure(s->gameObject(), *figure_)) continue;
        BuildPath(s->shape(), 0, 40, path_);
        const Affine2 m = FigureMatrix(*figure_, *s);
        for (Vector2 p : path_) {
            const Vector2 q = m.Apply(p);
            boundsMin_ = {std::min(boundsMin_.x, q.x), std::min(boundsMin_.y, q.y)};
            boundsMax_ = {std::max(boundsMax_.x, q.x), std::max(boundsMax_.y, q.y)};
        }
    }
    // The bounds start inside out, so if no point was added they are still reversed here. They
    // become zero, and Draw stops at its size check.
    if (boundsMin_.x > boundsMax_.x) boundsMin_ = boundsMax_ = {};
}

void FigureView::Draw(const ui::UiDrawContext& ctx, ui::UiPainter& painter) {
    if (!figure_ || shapes_.empty()) return;
    if (!measured_) Measure();
    const ui::Rect rect = rectTransform().rect();
    const Vector2 size = boundsMax_ - boundsMin_;
    if (size.x <= 0 || size.y <= 0) return;
    const float room = 1 - 2 * margin;
    // The smaller ratio keeps the proportions. With a margin of 0.1, a 100 by 100 rect and a
    // figure of 2 by 4, the ratios are 40 and 20, so the picture is 40 by 80.
    const float scale = std::min(rect.width * room / size.x, rect.height * room / size.y);
    const Vector2 centre = (boundsMin_ + boundsMax_) * 0.5f;
    // Reads from right to left: move the figure's centre to the origin, scale, then move to the
    // rect's centre.
    const Affine2 fit = Affine2::Translate(rect.center()) * Affine2::Scale({scale, scale}) *
                        Affine2::Translate(centre * -1.0f);
    const Color own = FinalColor(ctx.alpha);
    auto tinted = [&](Color c) { return Color{c.r * own.r, c.g * own.g, c.b * own.b, c.a * own.a}; };
    for (ShapeRenderer* s : shapes_) {
        if (!s->gameObject().activeInHierarchy()) continue;
        const ShapeDef& def = s->shape();
        const Affine2 m = fit * FigureMatrix(*figure_, *s);
        // Pixels per shape unit after both the fit and the canvas scale, so curves get finer as
        // the picture grows.
        const float detail = m.MaxScale() * ctx.toWorld.MaxScale();
        const bool outlined = def.outlineWidth > 0 && def.outlineColor.a > 0;
        BuildPath(def, 0, detail, path_);
        for (Vector2& p : path_) p = ctx.ToScreen(m.Apply(p));
        if (path_.size() < 3) continue;
        // The outline is the full shape filled in the outline colour. The inset shape painted over
        // it leaves a rim showing, so the order of the two fills matters.
        if (outlined) {
            painter.FillConvex(path_, tinted(def.outlineColor));
            if (def.color.a <= 0) continue;
            BuildPath(def, def.outlineWidth, detail, inner_);
            for (Vector2& p : inner_) p = ctx.ToScreen(m.Apply(p));
            if (inner_.size() >= 3) painter.FillConvex(inner_, tinted(def.color));
        } else if (def.color.a > 0) {
            painter.FillConvex(path_, tinted(def.color));
        }
    }
}

}  // namespace ps
