#include "platform/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>

namespace ps {

namespace {

struct Bounds {
    int x0, y0, x1, y1;  // half-open
};

inline uint32_t Pack(int r, int g, int b, int a) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
           (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

/// x / 255 rounded, for x in [0, 255 * 255].
inline int Div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// dst = src * a + dst * (1 - a); alpha = a + dstAlpha * (1 - a).
inline uint32_t Blend(uint32_t dst, int r, int g, int b, int a) {
    const int ia = 255 - a;
    const int dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255, da = static_cast<int>(dst >> 24);
    return Pack(Div255(r * a + dr * ia), Div255(g * a + dg * ia), Div255(b * a + db * ia),
                a + Div255(da * ia));
}

/// ceil(v) clamped to [lo, hi]: a compare and a cast in place of a call into the maths library. Clamping
/// first keeps the cast defined and changes no span, as every bound is clamped to the row's range anyway.
inline int CeilWithin(float v, int lo, int hi) {
    const float c = std::min(std::max(v, static_cast<float>(lo)), static_cast<float>(hi));
    const int t = static_cast<int>(c);
    return t + (static_cast<float>(t) < c ? 1 : 0);
}

inline int ClampChannel(float v) {
    return v <= 0 ? 0 : (v >= 255 ? 255 : static_cast<int>(v + 0.5f));
}

struct Edge {
    // Crossing of the row's centre line, computed from the endpoints in a fixed order so that the two
    // triangles sharing an edge get the very same value.
    float ax, ay, slope;  // x = ax + (y - ay) * slope
    bool left;            // the inside lies to the right of the crossing
    bool horizontal;
    bool keepBelow;  // horizontal edges: the inside is below (larger y)
    float y;         // horizontal edges: their y
};

Edge MakeEdge(Vector2 a, Vector2 b) {
    Edge e{};
    const float dy = b.y - a.y, dx = b.x - a.x;
    if (dy == 0) {
        e.horizontal = true;
        e.y = a.y;
        e.keepBelow = dx > 0;  // inside when dx * (y - a.y) > 0 for a positive-area triangle
        return e;
    }
    const Vector2 lo = a.y < b.y ? a : b, hi = a.y < b.y ? b : a;
    e.ax = lo.x;
    e.ay = lo.y;
    e.slope = (hi.x - lo.x) / (hi.y - lo.y);
    e.left = dy < 0;  // inside when -dy * px + ... > 0
    return e;
}

void FillTriangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2, const PixelTarget& target,
                  Vector2 origin, const Bounds& clip, bool blend) {
    Vector2 p0{v0.position.x + origin.x, v0.position.y + origin.y};
    Vector2 p1{v1.position.x + origin.x, v1.position.y + origin.y};
    Vector2 p2{v2.position.x + origin.x, v2.position.y + origin.y};
    const SDL_Color* c0 = &v0.color;
    const SDL_Color* c1 = &v1.color;
    const SDL_Color* c2 = &v2.color;
    float area2 = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (!(std::fabs(area2) > 1e-9f)) return;
    if (area2 < 0) {
        std::swap(p1, p2);
        std::swap(c1, c2);
        area2 = -area2;
    }
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))) + 1);
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))) + 1);
    if (x0 >= x1 || y0 >= y1) return;

    const Edge edges[3] = {MakeEdge(p0, p1), MakeEdge(p1, p2), MakeEdge(p2, p0)};
    const bool sameRgb = c0->r == c1->r && c0->r == c2->r && c0->g == c1->g && c0->g == c2->g &&
                         c0->b == c1->b && c0->b == c2->b;
    const bool uniform = sameRgb && c0->a == c1->a && c0->a == c2->a;
    // Colour as a plane over the triangle: value = base + dx * (x - p0.x) + dy * (y - p0.y).
    float base[4], ddx[4], ddy[4];
    const float s0[4] = {float(c0->r), float(c0->g), float(c0->b), float(c0->a)};
    const float s1[4] = {float(c1->r), float(c1->g), float(c1->b), float(c1->a)};
    const float s2[4] = {float(c2->r), float(c2->g), float(c2->b), float(c2->a)};
    for (int k = 0; k < 4; ++k) {
        base[k] = s0[k];
        ddx[k] = ((s1[k] - s0[k]) * (p2.y - p0.y) - (s2[k] - s0[k]) * (p1.y - p0.y)) / area2;
        ddy[k] = ((s2[k] - s0[k]) * (p1.x - p0.x) - (s1[k] - s0[k]) * (p2.x - p0.x)) / area2;
    }

    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        int xs = x0, xe = x1;
        bool empty = false;
        for (const Edge& e : edges) {
            if (e.horizontal) {
                // Pixels on the edge's own line belong to the triangle below it.
                if (e.keepBelow ? !(py >= e.y) : !(py < e.y)) empty = true;
                continue;
            }
            const float cross = e.ax + (py - e.ay) * e.slope;
            const int bound = CeilWithin(cross - 0.5f, x0, x1);
            if (e.left)
                xs = std::max(xs, bound);
            else
                xe = std::min(xe, bound);
        }
        if (empty || xs >= xe) continue;
        uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
        if (uniform) {
            const int r = c0->r, g = c0->g, b = c0->b, a = c0->a;
            if (!blend || a == 255) {
                std::fill(row + xs, row + xe, Pack(r, g, b, a));
            } else if (a > 0) {
                for (int x = xs; x < xe; ++x) row[x] = Blend(row[x], r, g, b, a);
            }
            continue;
        }
        const float fx = static_cast<float>(xs) + 0.5f - p0.x, fy = py - p0.y;
        if (sameRgb) {
            // A soft edge: one colour fading out, so only alpha varies along the row.
            const int r = c0->r, g = c0->g, b = c0->b;
            float va = base[3] + ddx[3] * fx + ddy[3] * fy;
            for (int x = xs; x < xe; ++x, va += ddx[3]) {
                const int a = ClampChannel(va);
                if (!blend || a == 255)
                    row[x] = Pack(r, g, b, a);
                else if (a > 0)
                    row[x] = Blend(row[x], r, g, b, a);
            }
            continue;
        }
        float v[4];
        for (int k = 0; k < 4; ++k) v[k] = base[k] + ddx[k] * fx + ddy[k] * fy;
        for (int x = xs; x < xe; ++x) {
            const int r = ClampChannel(v[0]), g = ClampChannel(v[1]), b = ClampChannel(v[2]),
                      a = ClampChannel(v[3]);
            if (!blend || a == 255)
                row[x] = Pack(r, g, b, a);
            else if (a > 0)
                row[x] = Blend(row[x], r, g, b, a);
            for (int k = 0; k < 4; ++k) v[k] += ddx[k];
        }
    }
}

/// Span of a uniform colour into one row.
inline void FillSpan(uint32_t* row, int xs, int xe, SDL_Color c, bool blend) {
    if (!blend || c.a == 255) {
        std::fill(row + xs, row + xe, Pack(c.r, c.g, c.b, c.a));
    } else if (c.a > 0) {
        for (int x = xs; x < xe; ++x) row[x] = Blend(row[x], c.r, c.g, c.b, c.a);
    }
}

constexpr int kMaxPolygon = 512;

/// Fills a convex polygon of one colour row by row, walking its left and right chains: the same pixels
/// as its fan of triangles, with one span per row instead of one per triangle.
void FillConvex(const SDL_Vertex* v, const int* order, int n, const PixelTarget& target, Vector2 origin,
                const Bounds& clip, bool blend) {
    Vector2 p[kMaxPolygon];
    float area2 = 0;
    for (int i = 0; i < n; ++i) p[i] = {v[order[i]].position.x + origin.x, v[order[i]].position.y + origin.y};
    for (int i = 0; i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    if (!(std::fabs(area2) > 1e-9f)) return;
    if (area2 < 0) std::reverse(p, p + n);
    struct Chain {
        float ylo, yhi;
        Edge edge;
    };
    Chain left[kMaxPolygon], right[kMaxPolygon];
    int nl = 0, nr = 0;
    float ymin = p[0].y, ymax = p[0].y, xmin = p[0].x, xmax = p[0].x;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        ymin = std::min(ymin, a.y);
        ymax = std::max(ymax, a.y);
        xmin = std::min(xmin, a.x);
        xmax = std::max(xmax, a.x);
        if (a.y == b.y) continue;  // horizontal: the half-open row ranges of the others decide
        const Edge e = MakeEdge(a, b);
        (e.left ? left[nl++] : right[nr++]) = {std::min(a.y, b.y), std::max(a.y, b.y), e};
    }
    auto byY = [](const Chain& x, const Chain& y) { return x.ylo < y.ylo; };
    std::sort(left, left + nl, byY);
    std::sort(right, right + nr, byY);
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(xmin)));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(xmax)) + 1);
    // Rows whose centre lies in [ymin, ymax).
    const int y0 = std::max(clip.y0, static_cast<int>(std::ceil(ymin - 0.5f)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(ymax - 0.5f)));
    const SDL_Color c = v[order[0]].color;
    int il = 0, ir = 0;
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        while (il < nl && py >= left[il].yhi) ++il;
        while (ir < nr && py >= right[ir].yhi) ++ir;
        if (il >= nl || ir >= nr) break;
        if (py < left[il].ylo || py < right[ir].ylo) continue;
        const Edge& l = left[il].edge;
        const Edge& r = right[ir].edge;
        const int xs = CeilWithin(l.ax + (py - l.ay) * l.slope - 0.5f, x0, x1);
        const int xe = CeilWithin(r.ax + (py - r.ay) * r.slope - 0.5f, x0, x1);
        if (xs < xe) FillSpan(target.pixels + static_cast<size_t>(y) * target.pitch, xs, xe, c, blend);
    }
}

/// Length of the run of fan triangles (a, b, b+1), (a, b+1, b+2), ... starting at triangle `t`, when the
/// fan is one colour and convex; 0 otherwise.
int ConvexFanRun(const MeshBatch& batch, size_t t) {
    const auto& idx = batch.indices;
    const auto& v = batch.vertices;
    const int a = idx[t], b = idx[t + 1];
    if (idx[t + 2] != b + 1) return 0;
    int count = 1;
    while (t + 3 * count + 2 < idx.size() && count + 2 < kMaxPolygon && idx[t + 3 * count] == a &&
           idx[t + 3 * count + 1] == b + count && idx[t + 3 * count + 2] == b + count + 1)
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
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = at(i), q = at((i + 1) % n), r = at((i + 2) % n);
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
    int order[kMaxPolygon];
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (const int run = ConvexFanRun(batch, i)) {
            order[0] = idx[i];
            for (int k = 0; k <= run; ++k) order[k + 1] = idx[i + 1] + k;
            FillConvex(v.data(), order, run + 2, target, origin, bounds, blend);
            i += 3 * (run - 1);
            continue;
        }
        const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        FillTriangle(v[a], v[b], v[c], target, origin, bounds, blend);
    }
}

}  // namespace ps
