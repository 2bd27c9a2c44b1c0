#include "platform/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/pixel_span.h"

namespace ps {

namespace {

constexpr int kMaxPolygon = 512;
// Coordinates are clamped to this many pixels either way: far beyond any target, and small enough for
// the fixed-point edge walk.
constexpr float kMaxCoord = 16777216.0f;
constexpr double kFixedOne = 4294967296.0;  // edge crossings in 32.32 fixed point
constexpr int64_t kFixedHalf = int64_t{1} << 31;

struct Bounds {
    int x0, y0, x1, y1;  // half-open
};

/// ceil(v) for |v| within kMaxCoord: a compare and a cast in place of a call into the maths library.
inline int Ceil(float v) {
    const int t = static_cast<int>(v);
    return t + (static_cast<float>(t) < v ? 1 : 0);
}

inline Vector2 Place(const SDL_Vertex& v, Vector2 origin) {
    return {std::clamp(v.position.x + origin.x, -kMaxCoord, kMaxCoord),
            std::clamp(v.position.y + origin.y, -kMaxCoord, kMaxCoord)};
}

inline float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// One edge that is not horizontal, from its upper end `lo` to `hi`. It spans the rows whose centre
/// lies in [lo.y, hi.y); its crossing of row y's centre line is x0 + (y - row0) * slope in fixed point,
/// exact from row to row (stepping adds the slope), so every shape that shares the edge gets the very
/// same crossings whichever rows it walks.
struct EdgeWalk {
    int row0 = 0, row1 = 0;
    int64_t x0 = 0, slope = 0;

    EdgeWalk() = default;
    EdgeWalk(Vector2 lo, Vector2 hi) : row0(Ceil(lo.y - 0.5f)), row1(Ceil(hi.y - 0.5f)) {
        // A slope this steep spans one row at most, where it is never used.
        const double s =
            std::clamp((static_cast<double>(hi.x) - lo.x) / (static_cast<double>(hi.y) - lo.y), -1e8, 1e8);
        const double x = std::clamp(lo.x + (row0 + 0.5 - lo.y) * s, -1e8, 1e8);
        x0 = static_cast<int64_t>(x * kFixedOne);
        slope = static_cast<int64_t>(s * kFixedOne);
    }
    int64_t CrossingAt(int y) const { return x0 + static_cast<int64_t>(y - row0) * slope; }
};

/// First pixel whose centre is at or right of `crossing`, clamped to [lo, hi].
inline int FirstPixelFrom(int64_t crossing, int lo, int hi) {
    const int64_t c = (crossing - kFixedHalf + (int64_t{1} << 32) - 1) >> 32;
    return static_cast<int>(std::clamp<int64_t>(c, lo, hi));
}

/// One side of a convex polygon, walked down from its top vertex to its bottom one.
struct Chain {
    const Vector2* p;
    int n, at, bottom, step;
    EdgeWalk edge;
    int64_t x = 0;  // the edge's crossing of the current row

    /// Moves to the edge that spans row y (or, on a gap, the next one below it); false past the bottom.
    bool Reach(int y) {
        if (edge.row1 > y) return true;
        do {
            if (at == bottom) return false;
            const int next = at + step == n ? 0 : (at + step < 0 ? n - 1 : at + step);
            if (p[next].y > p[at].y) edge = EdgeWalk(p[at], p[next]);
            at = next;
        } while (edge.row1 <= y);
        x = edge.CrossingAt(y);
        return true;
    }
    /// On to the next row: integer steps, the same crossings CrossingAt gives.
    void Step() { x += edge.slope; }
};

/// Calls span(y, xs, xe) for the pixels of every row of the convex polygon `p` (positive area in
/// x-right, y-down terms) whose centres are inside it. Pixel centres on a left edge and rows on a top
/// edge belong to the polygon, those on a right or bottom edge do not, so polygons sharing edges tile
/// without gaps or overlap.
template <class Span>
void ScanConvex(const Vector2* p, int n, const Bounds& clip, Span&& span) {
    int top = 0, bottom = 0;
    for (int i = 1; i < n; ++i) {
        if (p[i].y < p[top].y) top = i;
        if (p[i].y > p[bottom].y) bottom = i;
    }
    const int y0 = std::max(clip.y0, Ceil(p[top].y - 0.5f));
    const int y1 = std::min(clip.y1, Ceil(p[bottom].y - 0.5f));
    Chain left{p, n, top, bottom, -1, {}}, right{p, n, top, bottom, 1, {}};
    left.edge.row1 = right.edge.row1 = y0;  // nothing walked yet
    for (int y = y0; y < y1; ++y, left.Step(), right.Step()) {
        if (!left.Reach(y) || !right.Reach(y)) break;
        if (y < left.edge.row0 || y < right.edge.row0) continue;
        const int xs = FirstPixelFrom(left.x, clip.x0, clip.x1),
                  xe = FirstPixelFrom(right.x, clip.x0, clip.x1);
        if (xs < xe) span(y, xs, xe);
    }
}

/// Colour of a polygon: one colour, or a plane over it (value = base + ddx * (x - o.x) + ddy * (y - o.y)),
/// where a soft edge (one colour fading out) varies alpha only.
struct Shade {
    enum class Kind { Uniform, Alpha, Full } kind = Kind::Uniform;
    int r = 0, g = 0, b = 0, a = 0;
    float base[4]{}, ddx[4]{}, ddy[4]{};
    Vector2 o{};

    static Shade Of(SDL_Color c) {
        Shade s;
        s.r = c.r, s.g = c.g, s.b = c.b, s.a = c.a;
        return s;
    }
    /// The plane through three vertices; false when they enclose no area.
    static bool Plane(Vector2 p0, Vector2 p1, Vector2 p2, SDL_Color c0, SDL_Color c1, SDL_Color c2,
                      Shade& out) {
        const float area2 = Cross(p0, p1, p2);
        if (!(std::fabs(area2) > 1e-9f)) return false;
        out = Of(c0);
        const bool sameRgb =
            c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b && c0.b == c2.b;
        if (sameRgb && c0.a == c1.a && c0.a == c2.a) return true;
        out.kind = sameRgb ? Kind::Alpha : Kind::Full;
        out.o = p0;
        const float s0[4] = {float(c0.r), float(c0.g), float(c0.b), float(c0.a)};
        const float s1[4] = {float(c1.r), float(c1.g), float(c1.b), float(c1.a)};
        const float s2[4] = {float(c2.r), float(c2.g), float(c2.b), float(c2.a)};
        const float inv = 1.0f / area2;
        for (int k = sameRgb ? 3 : 0; k < 4; ++k) {  // a soft edge needs the alpha plane only
            out.base[k] = s0[k];
            out.ddx[k] = ((s1[k] - s0[k]) * (p2.y - p0.y) - (s2[k] - s0[k]) * (p1.y - p0.y)) * inv;
            out.ddy[k] = ((s2[k] - s0[k]) * (p1.x - p0.x) - (s1[k] - s0[k]) * (p2.x - p0.x)) * inv;
        }
        return true;
    }
    /// Whether the plane gives `c` at `p`, to within half a step on every channel.
    bool Holds(Vector2 p, SDL_Color c) const {
        if (kind != Kind::Full && !(c.r == r && c.g == g && c.b == b)) return false;
        if (kind == Kind::Uniform) return c.a == a;
        const float want[4] = {float(c.r), float(c.g), float(c.b), float(c.a)};
        for (int k = kind == Kind::Alpha ? 3 : 0; k < 4; ++k)
            if (!(std::fabs(base[k] + ddx[k] * (p.x - o.x) + ddy[k] * (p.y - o.y) - want[k]) <= 0.5f))
                return false;
        return true;
    }

    void Fill(uint32_t* row, int y, int xs, int xe, bool blend) const {
        if (kind == Kind::Uniform) return FillSpan(row + xs, xe - xs, r, g, b, a, blend);
        const float fx = static_cast<float>(xs) + 0.5f - o.x, fy = static_cast<float>(y) + 0.5f - o.y;
        if (kind == Kind::Alpha)
            return FillAlphaRamp(row + xs, xe - xs, r, g, b, base[3] + ddx[3] * fx + ddy[3] * fy, ddx[3],
                                 blend);
        float v[4];
        for (int k = 0; k < 4; ++k) v[k] = base[k] + ddx[k] * fx + ddy[k] * fy;
        for (int x = xs; x < xe; ++x) {
            const int rv = RampAlpha(v[0]), gv = RampAlpha(v[1]), bv = RampAlpha(v[2]), av = RampAlpha(v[3]);
            if (!blend || av == 255)
                row[x] = PackArgb(rv, gv, bv, av);
            else if (av > 0)
                row[x] = BlendArgb(row[x], rv, gv, bv, av);
            for (int k = 0; k < 4; ++k) v[k] += ddx[k];
        }
    }
};

/// Fills the convex polygon `p` (either winding; reordered in place) with `shade`.
void FillPolygon(Vector2* p, int n, const Shade& shade, const PixelTarget& target, const Bounds& clip,
                 bool blend) {
    float area2 = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) area2 += p[j].x * p[i].y - p[i].x * p[j].y;
    if (!(std::fabs(area2) > 1e-9f)) return;
    if (area2 < 0) std::reverse(p, p + n);
    if (shade.kind == Shade::Kind::Uniform && (shade.a == 0 && blend)) return;
    ScanConvex(p, n, clip, [&](int y, int xs, int xe) {
        shade.Fill(target.pixels + static_cast<size_t>(y) * target.pitch, y, xs, xe, blend);
    });
}

/// Length of the run of fan triangles (a, b, b+1), (a, b+1, b+2), ... starting at triangle `t`, when the
/// fan is one colour and convex; 0 otherwise.
int ConvexFanRun(const MeshBatch& batch, size_t t) {
    const auto& idx = batch.indices;
    const auto& v = batch.vertices;
    const int a = idx[t], b = idx[t + 1];
    if (idx[t + 2] != b + 1) return 0;
    int count = 1;
    for (size_t next = t + 3; next + 2 < idx.size() && count + 2 < kMaxPolygon && idx[next] == a &&
                              idx[next + 1] == b + count && idx[next + 2] == b + count + 1;
         next += 3)
        ++count;
    if (count < 2) return 0;
    const int last = b + count;
    if (a < 0 || b < 0 || last >= static_cast<int>(v.size()) || a >= static_cast<int>(v.size())) return 0;
    const SDL_Color c = v[a].color;
    auto same = [&](const SDL_Color& o) { return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a; };
    for (int i = b; i <= last; ++i)
        if (!same(v[i].color)) return 0;
    // Convex: every corner of a, b, ..., last turns the same way.
    int sign = 0;
    const int n = count + 2;
    auto at = [&](int i) { return i == 0 ? v[a].position : v[b + i - 1].position; };
    SDL_FPoint p = at(n - 2), q = at(n - 1);
    for (int i = 0; i < n; ++i, p = q, q = at(i - 1)) {
        const SDL_FPoint r = at(i);
        const float cross = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
        if (std::fabs(cross) < 1e-6f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return 0;
    }
    return count;
}

/// Whether a, b, c, d is a strictly convex quadrilateral.
bool IsConvexQuad(const Vector2* q) {
    float first = 0;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) & 3], q[(i + 2) & 3]);
        if (!(std::fabs(c) > 1e-6f)) return false;
        if (i == 0)
            first = c;
        else if ((c > 0) != (first > 0))
            return false;
    }
    return true;
}

}  // namespace

void RasterizeTriangles(const MeshBatch& batch, const PixelTarget& target, Vector2 origin,
                        const PixelRect& clip, bool blend) {
    if (!target.pixels) return;
    const Bounds bounds{std::max(clip.x, 0), std::max(clip.y, 0), std::min(clip.x + clip.w, target.width),
                        std::min(clip.y + clip.h, target.height)};
    if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) return;
    const auto& v = batch.vertices;
    const auto& idx = batch.indices;
    const int n = static_cast<int>(v.size());
    auto valid = [n](int i) { return i >= 0 && i < n; };
    Vector2 p[kMaxPolygon];
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (const int run = ConvexFanRun(batch, i)) {
            // A convex fan of one colour: one polygon, one span per row instead of one per triangle.
            p[0] = Place(v[idx[i]], origin);
            for (int k = 0; k <= run; ++k) p[k + 1] = Place(v[idx[i + 1] + k], origin);
            FillPolygon(p, run + 2, Shade::Of(v[idx[i]].color), target, bounds, blend);
            i += 3 * static_cast<size_t>(run - 1);
            continue;
        }
        const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        p[0] = Place(v[a], origin);
        p[1] = Place(v[b], origin);
        p[2] = Place(v[c], origin);
        Shade shade;
        if (!Shade::Plane(p[0], p[1], p[2], v[a].color, v[b].color, v[c].color, shade)) continue;
        // Triangles (a, b, c), (a, c, d) on one colour plane, such as the bands of soft edges and
        // outlines: one quadrilateral.
        if (i + 5 < idx.size() && idx[i + 3] == a && idx[i + 4] == c && valid(idx[i + 5])) {
            const SDL_Vertex& d = v[idx[i + 5]];
            p[3] = Place(d, origin);
            if (IsConvexQuad(p) && shade.Holds(p[3], d.color)) {
                FillPolygon(p, 4, shade, target, bounds, blend);
                i += 3;
                continue;
            }
        }
        FillPolygon(p, 3, shade, target, bounds, blend);
    }
}

}  // namespace ps
