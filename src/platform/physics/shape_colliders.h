#pragma once
// The three collider shapes: box, circle and convex polygon.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/physics/collider.h"

namespace ps {

class BoxCollider : public Collider {
  public:
    /// Width and height in local units (default 1 × 1); values ≤ 0 are refused with an error.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    ColliderOutline Outline() const override;

  private:
    Vector2 size_{1, 1};
};

class CircleCollider : public Collider {
  public:
    /// Radius in local units (default 0.5), scaled by the larger of the object's x and y scale;
    /// values ≤ 0 are refused with an error.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderOutline Outline() const override;

  private:
    float radius_ = 0.5f;
};

class PolygonCollider : public Collider {
  public:
    /// A convex outline of 3 to 8 points in local units, either winding. Anything else (too few
    /// or many points, a dent, no area) is refused with an error naming the object, and the
    /// previous outline stays. Default: the unit square.
    bool SetPoints(const std::vector<Vector2>& points);
    const std::vector<Vector2>& points() const { return points_; }
    ColliderOutline Outline() const override;

    /// Why `points` cannot be an outline, or empty when they can.
    static std::string CheckOutline(const std::vector<Vector2>& points);

  private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace ps
