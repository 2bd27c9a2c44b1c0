#include "platform/physics/shape_colliders.h"

#include <cmath>
#include <utility>

#include "platform/log/log.h"

namespace ps {
namespace {

// Shortest edge Box2D keeps (its linear slop), local units.
constexpr float kShortestEdge = 0.005f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

BoxCollider::BoxCollider(Vector2 size, const ColliderDef& def) : Collider(def), size_{1, 1} {
    // Written as a negated test so that NaN, which fails any > comparison, is refused too; size_
    // then keeps the 1 x 1 set above.
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y))
        log::Error("BoxCollider: a size needs a positive width and height; 1 x 1 is used");
    else
        size_ = size;
}

ColliderOutline BoxCollider::Outline() const {
    ColliderOutline o;
    o.kind = ColliderOutline::Kind::Polygon;
    // Size {2, 1} with offset {1, 0} gives h = {1, 0.5} and corners from {0, -0.5} to {2, 0.5}.
    const Vector2 h = size_ * 0.5f, c = offset();
    o.points[0] = {c.x - h.x, c.y - h.y};
    o.points[1] = {c.x + h.x, c.y - h.y};
    o.points[2] = {c.x + h.x, c.y + h.y};
    o.points[3] = {c.x - h.x, c.y + h.y};
    o.count = 4;
    return o;
}

CircleCollider::CircleCollider(float radius, const ColliderDef& def) : Collider(def), radius_(0.5f) {
    if (!(radius > 0) || !std::isfinite(radius))
        log::Error("CircleCollider: a radius must be positive; 0.5 is used");
    else
        radius_ = radius;
}

ColliderOutline CircleCollider::Outline() const {
    ColliderOutline o;
    o.kind = ColliderOutline::Kind::Circle;
    o.center = offset();
    o.radius = radius_;
    return o;
}

std::string PolygonCollider::CheckOutline(std::span<const Vector2> p) {
    const size_t n = p.size();
    if (n < 3 || n > static_cast<size_t>(ColliderOutline::kMaxPoints))
        return "an outline needs 3 to 8 points, not " + std::to_string(n);
    for (const Vector2& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return "an outline point is not a finite number";
    float area = 0;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        // The indices wrap so the closing edge and its corners are checked too: with n = 4 and i =
        // 3, a, b and c are points 3, 0 and 1.
        const Vector2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        if ((b - a).Length() < kShortestEdge) return "two outline points lie too close together";
        const float turn = Cross(b - a, c - b);
        // The sign is the winding at this corner; either is accepted, but two corners that differ
        // mean a dent.
        const int s = turn > 0 ? 1 : (turn < 0 ? -1 : 0);
        if (s == 0) return "three outline points lie on one line";
        if (sign != 0 && s != sign) return "the outline is not convex";
        sign = s;
        // Shoelace sum, twice the signed area: the unit square adds 0.5 four times, and the 2 is
        // halved below.
        area += Cross(a, b);
    }
    if (std::abs(area) * 0.5f < kShortestEdge * kShortestEdge) return "the outline has no area";
    return {};
}

PolygonCollider::PolygonCollider(std::vector<Vector2> points, const ColliderDef& def) : Collider(def) {
    if (const std::string why = CheckOutline(points); !why.empty()) {
        log::Error("PolygonCollider: " + why + "; the unit square is used");
        points_ = UnitSquare();
    } else {
        points_ = std::move(points);
    }
}

ColliderOutline PolygonCollider::Outline() const {
    ColliderOutline o;
    o.kind = ColliderOutline::Kind::Polygon;
    o.count = static_cast<int>(points_.size());
    for (int i = 0; i < o.count; ++i) o.points[i] = points_[static_cast<size_t>(i)] + offset();
    return o;
}

}  // namespace ps
