#pragma once
// The three collider shapes: box, circle and convex polygon.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/physics/collider.h"

namespace ps {

class BoxCollider : public Collider {
  public:
    /// `size`: width and height in local units; values <= 0 are refused with an error (1 x 1 is used).
    explicit BoxCollider(Vector2 size = {1, 1}, const ColliderDef& def = {});
    Vector2 size() const { return size_; }
    ColliderOutline Outline() const override;

  private:
    Vector2 size_;
};

class CircleCollider : public Collider {
  public:
    /// `radius` in local units, scaled by the larger of the object's x and y scale; values <= 0
    /// are refused with an error (0.5 is used).
    explicit CircleCollider(float radius = 0.5f, const ColliderDef& def = {});
    float radius() const { return radius_; }
    ColliderOutline Outline() const override;

  private:
    float radius_;
};

class PolygonCollider : public Collider {
  public:
    /// A convex outline of 3 to 8 points in local units, either winding. Anything else (too few
    /// or many points, a dent, no area) is refused with an error and the unit square is used.
    explicit PolygonCollider(std::vector<Vector2> points = UnitSquare(), const ColliderDef& def = {});
    const std::vector<Vector2>& points() const { return points_; }
    static std::vector<Vector2> UnitSquare() {
        return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    }
    ColliderOutline Outline() const override;

    /// Why `points` cannot be an outline, or empty when they can.
    static std::string CheckOutline(std::span<const Vector2> points);

  private:
    std::vector<Vector2> points_;
};

}  // namespace ps
