#include "platform/ui/shape_geometry.h"

#include <cmath>

namespace ps::ui {

void PolygonList::EndPolygon() {
    // A cut can leave nothing or a mere edge. Its points go too, so the next polygon starts at the
    // right index.
    if (!ranges_.empty() && ranges_.back().count < 3) {
        points_.resize(ranges_.back().first);
        ranges_.pop_back();
    }
}

void ClipToHalfPlane(std::span<const Vector2> in, Vector2 origin, Vector2 normal, std::vector<Vector2>& out) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = in[i], b = in[(i + 1) % n];
        const float da = (a - origin).Dot(normal), db = (b - origin).Dot(normal);
        if (da >= 0) out.push_back(a);
        // The edge crosses the line, so one distance is negative and the other is not, and the
        // divisor cannot be 0. Distances 3 and -1 put the cut at 3/4 of the edge; the normal's
        // length cancels out.
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

void ShapeBuilder::Outline(ImageShape shape, const Rect& r, float cornerRadius) {
    outline_.clear();
    const float halfMin = std::min(std::fabs(r.width), std::fabs(r.height)) * 0.5f;
    const float radius = std::clamp(cornerRadius, 0.0f, halfMin);
    if (shape == ImageShape::Circle) {
        const Vector2 c = r.center();
        for (int i = 0; i < kCircleSegments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
            outline_.push_back({c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f});
        }
        return;
    }
    if (shape == ImageShape::Rect || radius <= 0) {
        outline_.insert(outline_.end(), {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}});
        return;
    }
    // Rounded rect: four quarter arcs, counter-clockwise from the bottom-right corner.
    constexpr int kArc = kCircleSegments / 4;
    const Vector2 centres[4] = {{r.xMax() - radius, r.yMin() + radius},
                                {r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius}};
    // Where a side is no longer than the corners (a pill), neighbouring arcs meet in one point: it
    // is kept once, since a doubled point gives the soft edge a fold that a translucent fill shows
    // as a dotted seam.
    const auto same = [](Vector2 p, Vector2 q) {
        return std::fabs(p.x - q.x) < 1e-3f && std::fabs(p.y - q.y) < 1e-3f;
    };
    for (int q = 0; q < 4; ++q) {
        const float start = -kPi / 2 + static_cast<float>(q) * kPi / 2;
        for (int i = 0; i <= kArc; ++i) {
            const float a = start + (kPi / 2) * static_cast<float>(i) / kArc;
            const Vector2 p{centres[q].x + std::cos(a) * radius, centres[q].y + std::sin(a) * radius};
            if (outline_.empty() || !same(outline_.back(), p)) outline_.push_back(p);
        }
    }
    if (outline_.size() > 1 && same(outline_.back(), outline_.front())) outline_.pop_back();
}

namespace {

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return -kPi / 2;
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return kPi / 2;
        case FillOrigin::Left:
            return kPi;
    }
    return -kPi / 2;
}

}  // namespace

void ShapeBuilder::Build(ImageShape shape, const Rect& r, float cornerRadius, const FillSpec& fill,
                         PolygonList& out) {
    if (!(r.width > 0) || !(r.height > 0)) return;
    const float amount = fill.method == FillMethod::None ? 1.0f : Clamp01(fill.amount);
    if (amount <= 0) return;
    Outline(shape, r, cornerRadius);

    auto emit = [&out](std::span<const Vector2> poly) {
        // Nothing is cleared here, so several shapes can be collected in one list.
        out.BeginPolygon();
        for (Vector2 p : poly) out.Add(p);
        out.EndPolygon();
    };

    if (amount >= 1 || fill.method == FillMethod::None) {
        emit(outline_);
        return;
    }
    switch (fill.method) {
        case FillMethod::Horizontal:
            // For a rect from -100 to 100 and amount 0.25, filling from the left cuts at -50 and
            // the normal (-1, 0) keeps what lies left of it.
            if (fill.origin == FillOrigin::Right)
                ClipToHalfPlane(outline_, {r.xMax() - r.width * amount, 0}, {1, 0}, a_);
            else
                ClipToHalfPlane(outline_, {r.xMin() + r.width * amount, 0}, {-1, 0}, a_);
            emit(a_);
            return;
        case FillMethod::Vertical:
            if (fill.origin == FillOrigin::Top)
                ClipToHalfPlane(outline_, {0, r.yMax() - r.height * amount}, {0, 1}, a_);
            else
                ClipToHalfPlane(outline_, {0, r.yMin() + r.height * amount}, {0, -1}, a_);
            emit(a_);
            return;
        case FillMethod::Radial360: {
            // Sweep in normalised rect space, split into wedges of at most a quarter turn (each convex).
            const Vector2 c = r.center(), half = r.size() * 0.5f;
            const float dir = fill.clockwise ? -1.0f : 1.0f;
            float from = StartAngle(fill.origin), left = 2 * kPi * amount;
            while (left > 1e-6f) {
                // Two half-planes can describe a wedge only below a half turn, hence the split:
                // amount 0.6 is 216 degrees, drawn as 90, 90 and 36.
                const float step = std::min(left, kPi / 2);
                const float to = from + dir * step;
                // Scaling by the half size stretches the angles with the rect, so a 45 degree ray
                // runs through its corner at any aspect ratio.
                const Vector2 d0{std::cos(from) * half.x, std::sin(from) * half.y};
                const Vector2 d1{std::cos(to) * half.x, std::sin(to) * half.y};
                // Inside the wedge: on the sweep side of the first ray and behind the second.
                const Vector2 n0 = fill.clockwise ? Vector2{d0.y, -d0.x} : Vector2{-d0.y, d0.x};
                const Vector2 n1 = fill.clockwise ? Vector2{-d1.y, d1.x} : Vector2{d1.y, -d1.x};
                ClipToHalfPlane(outline_, c, n0, a_);
                // The second cut needs its own buffer because ClipToHalfPlane empties its output
                // before reading the input.
                ClipToHalfPlane(a_, c, n1, b_);
                emit(b_);
                from = to;
                left -= step;
            }
            return;
        }
        case FillMethod::None:
            return;
    }
}

}  // namespace ps::ui
