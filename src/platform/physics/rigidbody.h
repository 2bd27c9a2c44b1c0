#pragma once
// A body moved by the physics world: dynamic (forces, gravity, contacts) or kinematic (moved by its
// transform, its velocity or MovePosition; pushes dynamic bodies, is pushed by nothing).
// Colliders on its object and on children without a Rigidbody of their own belong to it.
// Made from a BodyDef, copied at creation:
//   object.AddComponent<Rigidbody>(BodyDef{.type = BodyType::Kinematic, .mass = 2});
// The body exists while the component is enabled in a scene with a PhysicsWorld.
// Angles are degrees in transforms and radians per second in angular velocity.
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

enum class BodyType {
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved by its transform, its velocity or MovePosition; ignores forces
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    float mass = 1;              // kilograms, whatever the size of the colliders; > 0
    float gravityScale = 1;      // times the world's gravity; 0 floats
    float linearDamping = 0;     // per second, >= 0
    float angularDamping = 0;    // per second, >= 0
    bool fixedRotation = false;  // never turns
    Vector2 linearVelocity{};    // world units per second at the start (dynamic bodies)
    float angularVelocity = 0;   // radians per second at the start (dynamic bodies)
};

class Rigidbody final : public Component {
  public:
    /// Values out of range are refused with an error and the default is used.
    explicit Rigidbody(const BodyDef& def = {});
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    bool isKinematic() const { return kinematic_; }
    /// A kinematic body ignores forces and gravity; switching back keeps the current velocity.
    void SetKinematic(bool kinematic);
    float gravityScale() const { return gravityScale_; }
    float mass() const { return mass_; }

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

    /// Whether the body is in a physics world now (enabled in a scene that has one).
    bool isSimulated() const { return body_ != nullptr; }

  private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplyForce(Vector3 force, const Vector3* worldPoint, ForceMode mode);

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool kinematic_ = false;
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
    int depth_ = 0;          // hierarchy depth, so parents write back before children
    float restSeconds_ = 0;  // awake and slower than the settle speeds this long
    uint64_t settleVisit_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace ps
