#pragma once
// Turns closed outlines into coloured triangles for SDL_RenderGeometry: fill, inner outline, soft edge.
#include <SDL.h>

#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/affine2.h"

namespace ps {

/// Triangles waiting to be drawn with one SDL_RenderGeometry call.
struct MeshBatch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

/// Where a MeshBuilder writes; returns the batch for geometry that does (or does not) need alpha blending.
class MeshSink {
  public:
    virtual ~MeshSink() = default;
    virtual MeshBatch& Target(bool blended) = 0;
};

/// How an outline is triangulated inside.
enum class LoopKind {
    Convex,        ///< fan from any corner
    FanFromFirst,  ///< star-shaped around its first point (pies, radial fills)
    Concave,       ///< any simple polygon (ear clipping)
};

struct FillStyle {
    SDL_Color fill{255, 255, 255, 255};
    SDL_Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  ///< pixels, drawn inside the outline
    bool feather = true;     ///< soften the outer edge over about one pixel
};

/// 8-bit colour of `c`, channels clamped to [0, 1].
SDL_Color ToSdlColor(Color c);

/// Reusable tessellator: keeps its scratch buffers between calls (no allocation once warmed up).
class MeshBuilder {
  public:
    /// Maps `loop` through `toScreen` and appends its triangles to `sink`. Loops of fewer than 3 points draw
    /// nothing.
    void AddLoop(std::span<const Vector2> loop, const Affine2& toScreen, LoopKind kind,
                 const FillStyle& style, MeshSink& sink);

  private:
    struct Ring {
        float offset;  // along the outward miter, pixels
        SDL_Color color;
    };
    void ComputeMiters(float orientation);
    /// Distance from the centre of the points to the nearest edge line (convex outlines).
    float InnerRadius() const;
    void Triangulate(LoopKind kind, float orientation, int base, MeshBatch& batch);

    std::vector<Vector2> points_;
    std::vector<Vector2> miters_;
    std::vector<Vector2> inner_;
    std::vector<int> remaining_;
};

}  // namespace ps
