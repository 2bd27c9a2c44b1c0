#pragma once
// Base of the shapes the physics world knows. A collider belongs to the nearest Rigidbody on its
// object or above it; without one it is static and follows its transform. Its layer is its
// object's layer. A trigger collider makes no contacts but reports overlaps (ITriggerListener).
// Sizes are in the object's local units: the object's world scale applies. Each shape is made
// from its geometry and a ColliderDef, copied at creation:
//   object.AddComponent<BoxCollider>(Vector2{2, 1}, ColliderDef{.offset = {0, 0.5f}, .isTrigger = true});
#include <cstdint>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/physics/body_pose.h"

class b2Body;
class b2Fixture;

namespace ps {

class PhysicsWorld;
class Rigidbody;

/// A shape in the collider's local space (offset included, before scale): a circle or a convex polygon.
struct ColliderOutline {
    static constexpr int kMaxPoints = 8;
    enum class Kind { None, Circle, Polygon };
    Kind kind = Kind::None;
    Vector2 center;              // circle
    float radius = 0;            // circle
    Vector2 points[kMaxPoints];  // polygon, convex, either winding
    int count = 0;
};

struct ColliderDef {
    Vector2 offset{};        // shift of the shape from the object's origin, local units
    float friction = 0.6f;   // surface friction, >= 0
    float bounciness = 0;    // restitution, 0 to 1
    bool isTrigger = false;  // reports overlaps (ITriggerListener) and makes no contacts
    int pickOrder = 0;       // breaks ties at one depth under a depth ray (higher wins)
};

class Collider : public Component {
  public:
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return trigger_; }
    Vector2 offset() const { return offset_; }
    int pickOrder() const { return pickOrder_; }
    /// Changes the tie-break under a depth ray; it affects queries only.
    void SetPickOrder(int order) { pickOrder_ = order; }
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }

    /// The Rigidbody this collider moves with, or nullptr when static (or not yet built).
    Rigidbody* attachedRigidbody() const { return attachedTo_; }
    /// Whether the world point (x/y) lies inside the shape (built and moved to its transform first).
    bool OverlapPoint(Vector2 worldPoint);
    /// Rebuilds the shape before the next step or query, e.g. after moving this object relative to
    /// its Rigidbody.
    void Refresh();

    /// The shape to build (in local space, before scale).
    virtual ColliderOutline Outline() const = 0;

  protected:
    /// Friction and bounciness out of range are clamped.
    explicit Collider(const ColliderDef& def);

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody
    Rigidbody* attachedTo_ = nullptr;
    bool trigger_ = false;
    bool dirty_ = false;
    Vector2 offset_{};
    int pickOrder_ = 0;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    Vector3 builtScale_{};
    int builtLayer_ = 0;
    BodyPose pose_;  // of the own static body
    uint64_t serial_ = 0;
};

}  // namespace ps
