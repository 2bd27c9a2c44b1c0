#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace ps {

namespace {

constexpr float kFeather = 0.5f;  // half of the soft edge, pixels
constexpr float kMiterLimit = 3.0f;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

float TurnOf(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float orientation) {
    return TurnOf(a, b, p) * orientation >= 0 && TurnOf(b, c, p) * orientation >= 0 &&
           TurnOf(c, a, p) * orientation >= 0;
}

SDL_Vertex MakeVertex(Vector2 p, SDL_Color c) {
    return SDL_Vertex{{p.x, p.y}, c, {0, 0}};
}

}  // namespace

SDL_Color ToSdlColor(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Finds for each corner the vector that, times an offset, moves both adjoining edges outward by
// that offset. With unit normals a and b it is (a + b) / (1 + a.b): normals (1, 0) and (0, 1) give
// (1, 1), the moved corner of a square.
void MeshBuilder::ComputeMiters(float orientation) {
    const size_t n = points_.size();
    miters_.resize(n);
    auto edgeNormal = [&](size_t i) {
        const Vector2 e = points_[(i + 1) % n] - points_[i];
        const float len = e.Length();
        // A repeated point has no edge direction; the zero normal marks it, and the corner then
        // takes the normal of its other edge.
        if (len < 1e-6f) return Vector2{0, 0};
        return Vector2{e.y, -e.x} * (orientation / len);
    };
    Vector2 prev = edgeNormal(n - 1);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 next = edgeNormal(i);
        const Vector2 a = prev.Dot(prev) > 0 ? prev : next;
        const Vector2 b = next.Dot(next) > 0 ? next : prev;
        // Close to zero where the outline folds back on itself; dividing by it would throw the
        // corner far away, so one normal is used instead.
        const float denom = 1.0f + a.Dot(b);
        Vector2 m = denom > 1e-3f ? (a + b) / denom : a;
        const float len = m.Length();
        // Shortens the miter at corners sharper than about 39 degrees, where it would stick out as
        // a long spike.
        if (len > kMiterLimit) m = m * (kMiterLimit / len);
        miters_[i] = m;
        prev = next;
    }
}

float MeshBuilder::InnerRadius() const {
    const size_t n = points_.size();
    Vector2 centre{0, 0};
    for (Vector2 p : points_) centre += p;
    centre = centre / static_cast<float>(n);
    float radius = 1e30f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = points_[i], e = points_[(i + 1) % n] - a;
        const float len = e.Length();
        if (len < 1e-6f) continue;
        // The cross product divided by the edge length is the perpendicular distance from the
        // centre to the edge's line.
        radius = std::min(radius, std::fabs((centre.x - a.x) * e.y - (centre.y - a.y) * e.x) / len);
    }
    return radius;
}

void MeshBuilder::Triangulate(LoopKind kind, float orientation, int base, MeshBatch& batch) {
    const int n = static_cast<int>(inner_.size());
    if (kind != LoopKind::Concave) {
        for (int i = 1; i + 1 < n; ++i) {
            batch.indices.push_back(base);
            batch.indices.push_back(base + i);
            batch.indices.push_back(base + i + 1);
        }
        return;
    }
    remaining_.resize(n);
    for (int i = 0; i < n; ++i) remaining_[i] = i;
    int guard = 0;
    while (remaining_.size() > 3 && guard < n * n) {
        const int m = static_cast<int>(remaining_.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            const int ia = remaining_[(i + m - 1) % m], ib = remaining_[i], ic = remaining_[(i + 1) % m];
            const Vector2 a = inner_[ia], b = inner_[ib], c = inner_[ic];
            if (TurnOf(a, b, c) * orientation <= 0) continue;
            bool blocked = false;
            for (int j = 0; j < m && !blocked; ++j) {
                const int k = remaining_[j];
                if (k == ia || k == ib || k == ic) continue;
                blocked = Inside(inner_[k], a, b, c, orientation);
            }
            if (blocked) continue;
            batch.indices.push_back(base + ia);
            batch.indices.push_back(base + ib);
            batch.indices.push_back(base + ic);
            remaining_.erase(remaining_.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-touching outline: fan what is left
        ++guard;
    }
    for (size_t i = 1; i + 1 < remaining_.size(); ++i) {
        batch.indices.push_back(base + remaining_[0]);
        batch.indices.push_back(base + remaining_[i]);
        batch.indices.push_back(base + remaining_[i + 1]);
    }
}

void MeshBuilder::AddLoop(std::span<const Vector2> loop, const Affine2& toScreen, LoopKind kind,
                          const FillStyle& style, MeshSink& sink) {
    if (loop.size() < 3) return;
    points_.clear();
    for (Vector2 p : loop) points_.push_back(toScreen.Apply(p));
    float area2 = 0;
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = points_[i], b = points_[(i + 1) % n];
        // Shoelace sum: twice the signed area, whose sign gives the winding.
        area2 += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area2) < 1e-6f) return;
    const float orientation = area2 > 0 ? 1.0f : -1.0f;
    ComputeMiters(orientation);

    const bool outlined = style.outlineWidth > 0 && style.outline.a > 0;
    // Shapes under about two pixels across are too thin to shrink for the soft edge: draw them crisp.
    const float inner = kind == LoopKind::Convex ? InnerRadius() : 1e30f;
    const bool feather = style.feather && inner >= 1.0f;
    const SDL_Color edge = outlined ? style.outline : style.fill;
    SDL_Color clearEdge = edge;
    clearEdge.a = 0;
    Ring rings[4];
    int ringCount = 0;
    bool solidOutline = false;  // the outline covers the whole shape
    const float f = feather ? kFeather : 0.0f;
    // Rings run from outside to inside. With a feather and a 2 pixel outline the offsets are 0.5
    // (clear), -0.5 and -2.
    if (feather) rings[ringCount++] = {f, clearEdge};
    rings[ringCount++] = {-f, edge};
    if (outlined) {
        float w = style.outlineWidth;
        // An outline wider than a convex shape's inner radius would turn the fill inside out.
        w = std::min(w, std::max(inner - f, 0.0f));
        // True when less than half a pixel of fill would be left. The interior then takes the
        // outline colour.
        solidOutline = w >= inner - f - 0.5f;
        // Only the shape's outer edge is soft: the seam between outline and fill lies inside the shape,
        // where a blended band would cost much and show little.
        rings[ringCount++] = {-std::max(w, f), style.outline};
    }

    // Interior: the innermost ring, filled.
    const Ring& innermost = rings[ringCount - 1];
    inner_.resize(n);
    for (size_t i = 0; i < n; ++i) inner_[i] = points_[i] + miters_[i] * innermost.offset;
    const SDL_Color interior = solidOutline ? style.outline : style.fill;
    if (interior.a > 0) {
        MeshBatch& batch = sink.Target(interior.a < 255);
        // Read after Target, which may flush the batch and so change where the new vertices start.
        const int base = static_cast<int>(batch.vertices.size());
        for (Vector2 p : inner_) batch.vertices.push_back(MakeVertex(p, interior));
        Triangulate(kind, orientation, base, batch);
    }
    if (ringCount < 2) return;

    // Bands between consecutive rings.
    bool blended = false;
    for (int r = 0; r < ringCount; ++r) blended = blended || rings[r].color.a < 255;
    // The ring vertices are added afresh, as this call may return another batch or empty the one
    // holding the interior.
    MeshBatch& batch = sink.Target(blended);
    const int base = static_cast<int>(batch.vertices.size());
    for (int r = 0; r < ringCount; ++r)
        for (size_t i = 0; i < n; ++i)
            batch.vertices.push_back(MakeVertex(points_[i] + miters_[i] * rings[r].offset, rings[r].color));
    const int count = static_cast<int>(n);
    for (int r = 0; r + 1 < ringCount; ++r) {
        if (std::fabs(rings[r].offset - rings[r + 1].offset) < 1e-4f) continue;
        const bool invisible = rings[r].color.a == 0 && rings[r + 1].color.a == 0;
        if (invisible) continue;
        const int outer = base + r * count, in = base + (r + 1) * count;
        // Two triangles per edge join the rings; j wraps round to close the band.
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            batch.indices.insert(batch.indices.end(),
                                 {outer + i, outer + j, in + j, outer + i, in + j, in + i});
        }
    }
}

}  // namespace ps
