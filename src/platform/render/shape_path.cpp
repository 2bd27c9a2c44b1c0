/*
 * Builds shape outlines into a vector that the caller owns and can reuse. Curved shapes turn their
 * radius into pixels, ask ArcSegments how many chords that needs, and let AppendArc add the
 * points; straight ones push their corners directly. Builders hand over to a simpler one in edge
 * cases: a square capsule or a full pie becomes an ellipse, a barely rounded box a plain
 * rectangle.
 */
#include "platform/render/shape_path.h"

#include <algorithm>
#include <cmath>

namespace ps {

namespace {

constexpr int kMaxSegmentsPerCircle = 160;

// Adds segments + 1 points, both ends included, so a full turn ends on its first point again.
// `segments` divides and must be at least 1.
void AppendArc(Vector2 centre, Vector2 radius, float startDeg, float sweepDeg, int segments,
               std::vector<Vector2>& out) {
    for (int i = 0; i <= segments; ++i) {
        const float t =
            (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
        out.push_back({centre.x + radius.x * std::cos(t), centre.y + radius.y * std::sin(t)});
    }
}

/// Point where the ray from the origin at `rad` leaves the box of half size `h`.
Vector2 BoxBorderPoint(Vector2 h, float rad) {
    const float dx = std::cos(rad), dy = std::sin(rad);
    // Distances along the ray to the vertical and the horizontal side; the nearer is hit first,
    // and a side parallel to the ray counts as very far. For h = (2, 1) at 45 degrees, tx is 2.83
    // and ty 1.41, which gives (1, 1).
    const float tx = std::fabs(dx) > 1e-6f ? h.x / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? h.y / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {dx * t, dy * t};
}

}  // namespace

int ArcSegments(float radiusPixels, float sweepDeg) {
    const float sweep = std::fabs(sweepDeg) * kDeg2Rad;
    if (radiusPixels <= 0.5f || sweep <= 0) return 1;
    // A chord spanning angle s strays r * (1 - cos(s / 2)) from its arc; a quarter pixel of error
    // solved for s gives this step. Radius 50 gives about 0.2 radians, so a full circle takes 32
    // segments.
    const float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.25f / radiusPixels));
    const int limit = std::max(1, static_cast<int>(std::ceil(kMaxSegmentsPerCircle * sweep / (2 * kPi))));
    return std::clamp(static_cast<int>(std::ceil(sweep / step)), 1, limit);
}

void BuildRectanglePath(Vector2 size, std::vector<Vector2>& out) {
    out.clear();
    const Vector2 h = size * 0.5f;
    out.push_back({-h.x, -h.y});
    out.push_back({h.x, -h.y});
    out.push_back({h.x, h.y});
    out.push_back({-h.x, h.y});
}

void BuildRoundedRectanglePath(Vector2 size, float radius, float pixelsPerUnit, std::vector<Vector2>& out) {
    const Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    if (r * pixelsPerUnit < 0.5f) {
        BuildRectanglePath(size, out);
        return;
    }
    out.clear();
    const int seg = ArcSegments(r * pixelsPerUnit, 90);
    const Vector2 rr{r, r};
    AppendArc({h.x - r, -h.y + r}, rr, -90, 90, seg, out);
    AppendArc({h.x - r, h.y - r}, rr, 0, 90, seg, out);
    AppendArc({-h.x + r, h.y - r}, rr, 90, 90, seg, out);
    AppendArc({-h.x + r, -h.y + r}, rr, 180, 90, seg, out);
    // Sides shorter than the corners leave duplicate points where arcs meet.
    out.erase(std::unique(out.begin(), out.end(),
                          [](Vector2 p, Vector2 q) {
                              return std::fabs(p.x - q.x) < 1e-6f && std::fabs(p.y - q.y) < 1e-6f;
                          }),
              out.end());
    // std::unique compares neighbours only, so the closing point is tested against the first here.
    if (out.size() > 1 && std::fabs(out.front().x - out.back().x) < 1e-6f &&
        std::fabs(out.front().y - out.back().y) < 1e-6f)
        out.pop_back();
}

void BuildEllipsePath(Vector2 size, float pixelsPerUnit, std::vector<Vector2>& out) {
    out.clear();
    const Vector2 r{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // The floor of 8 keeps tiny ellipses round where ArcSegments would answer 1.
    const int seg = std::max(8, ArcSegments(std::max(r.x, r.y) * pixelsPerUnit, 360));
    AppendArc({0, 0}, r, 0, 360, seg, out);
    out.pop_back();  // the last point repeats the first
}

void BuildCapsulePath(Vector2 size, float pixelsPerUnit, std::vector<Vector2>& out) {
    const Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const float r = std::min(h.x, h.y);
    if (std::fabs(h.x - h.y) < 1e-6f) {
        BuildEllipsePath(size, pixelsPerUnit, out);
        return;
    }
    out.clear();
    const int seg = std::max(4, ArcSegments(r * pixelsPerUnit, 180));
    // The long sides are the gaps between two half circles: size (4, 2) gives radius 1 and centres
    // at x = 1 and x = -1.
    if (h.x > h.y) {
        AppendArc({h.x - r, 0}, {r, r}, -90, 180, seg, out);
        AppendArc({-h.x + r, 0}, {r, r}, 90, 180, seg, out);
    } else {
        AppendArc({0, h.y - r}, {r, r}, 0, 180, seg, out);
        AppendArc({0, -h.y + r}, {r, r}, 180, 180, seg, out);
    }
}

void BuildLineQuadPath(Vector2 a, Vector2 b, float width, std::vector<Vector2>& out) {
    out.clear();
    const Vector2 d = b - a;
    const float len = d.Length();
    if (len < 1e-6f || width <= 0) return;
    // `d` turned left and scaled to half the width: from (0, 0) to (4, 0) with width 2, n is (0,
    // 1) and the loop starts at (0, -1).
    const Vector2 n = Vector2{-d.y, d.x} * (0.5f * width / len);
    out.push_back(a - n);
    out.push_back(b - n);
    out.push_back(b + n);
    out.push_back(a + n);
}

void BuildPiePath(Vector2 size, float startDeg, float sweepDeg, float pixelsPerUnit,
                  std::vector<Vector2>& out) {
    const float sweep = std::clamp(sweepDeg, -360.0f, 360.0f);
    if (std::fabs(sweep) >= 360.0f) {
        BuildEllipsePath(size, pixelsPerUnit, out);
        return;
    }
    out.clear();
    if (std::fabs(sweep) < 1e-4f) return;
    const Vector2 r{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    out.push_back({0, 0});
    AppendArc({0, 0}, r, startDeg, sweep, ArcSegments(std::max(r.x, r.y) * pixelsPerUnit, sweep), out);
}

void BuildRadialBoxPath(Vector2 size, float startDeg, float sweepDeg, std::vector<Vector2>& out) {
    const float sweep = std::clamp(sweepDeg, -360.0f, 360.0f);
    if (std::fabs(sweep) >= 360.0f) {
        BuildRectanglePath(size, out);
        return;
    }
    out.clear();
    if (std::fabs(sweep) < 1e-4f) return;
    const Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const float start = startDeg * kDeg2Rad, end = (startDeg + sweep) * kDeg2Rad;
    const float dir = sweep > 0 ? 1.0f : -1.0f;
    out.push_back({0, 0});
    out.push_back(BoxBorderPoint(h, start));
    // Corners crossed by the sweep, in sweep order.
    const float sweepAbs = std::fabs(sweep) * kDeg2Rad;
    // Corners crossed by the sweep, in sweep order.
    const float cornerBase = std::atan2(h.y, h.x);
    const float corners[4] = {cornerBase, kPi - cornerBase, kPi + cornerBase, 2 * kPi - cornerBase};
    float deltas[4];
    for (int i = 0; i < 4; ++i) {
        // How far the sweep travels from its start to this corner, wrapped to one turn so that
        // sorting gives the order of crossing. For a square swept -90 degrees from 90, the corner
        // at 45 gets 45 and the one at 135 gets 315, so only the first is inside.
        float delta = std::fmod(dir * (corners[i] - start), 2 * kPi);
        if (delta < 0) delta += 2 * kPi;
        deltas[i] = delta;
    }
    std::sort(deltas, deltas + 4);
    for (float delta : deltas) {
        // The margins drop a corner that coincides with the start or end point, which is pushed
        // anyway.
        if (delta > 1e-5f && delta < sweepAbs - 1e-5f) {
            const float a = start + dir * delta;
            out.push_back({std::cos(a) >= 0 ? h.x : -h.x, std::sin(a) >= 0 ? h.y : -h.y});
        }
    }
    out.push_back(BoxBorderPoint(h, end));
}

bool IsConvexLoop(std::span<const Vector2> loop) {
    const size_t n = loop.size();
    if (n < 4) return true;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = loop[i], b = loop[(i + 1) % n], c = loop[(i + 2) % n];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A straight corner has no turn, so it neither sets the sign nor contradicts it. The first
        // clear turn sets the sign, so either winding passes.
        if (std::fabs(cross) < 1e-9f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

}  // namespace ps
