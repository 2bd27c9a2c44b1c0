#pragma once
// A body moved by the physics world: dynamic (forces, gravity, contacts) or kinematic (moved by its
// transform, its velocity or MovePosition; pushes dynamic bodies, is pushed by nothing).
// Colliders on its object and on children without a Rigidbody of their own belong to it.
// Values may be set before the body exists; they apply when it is enabled in a scene with a
// PhysicsWorld. Angles are degrees in transforms and radians per second in angular velocity.
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/physics/body_pose.h"

class b2Body;

namespace ps {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons for the next step (scaled by the step length and the mass)
    Acceleration,    // like Force, ignoring the mass
    Impulse,         // an instant change of momentum
    VelocityChange,  // an instant change of velocity, ignoring the mass
};

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    bool isKinematic() const { return kinematic_; }
    /// A kinematic body ignores forces and gravity; switching back keeps the current velocity.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// Multiplies the world's gravity for this body (default 1).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Mass in kilograms (default 1), whatever the size of the colliders. Values ≤ 0 are refused.
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Linear and angular damping (default 0).
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    /// Stops the body from turning.
    void SetFreezeRotation(bool freeze);

    /// Velocity in world units per second (z is always 0).
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Angular velocity in radians per second; only z (the turn in the x/y plane) is used.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    /// World position of the body (its transform's, z included).
    Vector3 position() const;

    /// Adds a force (x, y used) through the centre of mass. Ignored while kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point, which also turns the body. Ignored while kinematic.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `explosionPosition` (see ExplosionForce in explosion.h for the
    /// falloff and the upward modifier). With ForceMode::Force it acts for one step, like AddForce;
    /// call it each frame for a lasting push. Ignored while kinematic.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
    /// Kinematic: moves to `position` over the next step, pushing what is in the way.
    /// Dynamic: teleports there. z is kept from the transform.
    void MovePosition(Vector3 position);
    void WakeUp();
    bool IsSleeping() const;

    /// The Box2D body while enabled in a world, else nullptr.
    b2Body* body() const { return body_; }

  private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplySettings();
    void ApplyForce(Vector3 force, const Vector3* worldPoint, ForceMode mode);

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0;
    Vector3 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
    BodyPose pose_;
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_{};
    bool movedByTarget_ = false;
    Vector2 velocityBeforeMove_{};
    int depth_ = 0;  // hierarchy depth, so parents write back before children
    uint64_t serial_ = 0;
};

}  // namespace ps
