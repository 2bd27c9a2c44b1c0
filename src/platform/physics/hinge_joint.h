#pragma once
// Pins the Rigidbody on this object to another body (or to the world) at an anchor, around which
// both may turn, optionally within angle limits: the joints of a ragdoll. Built when both bodies
// exist and one of them is dynamic (between kinematic or static bodies it would hold nothing);
// rebuilt by itself when one of them comes back after being disabled.
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

class b2Joint;

namespace ps {

class PhysicsWorld;
class Rigidbody;

struct JointLimits {
    float min = -45;  // degrees, relative to the angle between the bodies when the joint was made
    float max = 45;
};

class HingeJoint : public Component {
  public:
    ~HingeJoint() override;

    void OnEnable() override;
    void OnDisable() override;

    /// The other body; nullptr pins this one to the world.
    Rigidbody* connectedBody() const { return connected_; }
    void SetConnectedBody(Rigidbody* body);
    /// The pivot in this object's local space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    bool useLimits() const { return useLimits_; }
    JointLimits limits() const { return limits_; }
    /// Turns the angle limits on or off; min must not exceed max (an error, limits unchanged).
    void SetLimits(bool use, JointLimits limits = {});
    /// Whether the two joined bodies still collide with each other (default false).
    void SetEnableCollision(bool enable);

    /// The Box2D joint while built, else nullptr.
    b2Joint* joint() const { return joint_; }

  private:
    friend class PhysicsWorld;
    void Changed();

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    Rigidbody* connected_ = nullptr;
    ObjectRef connectedObject_;  // to tell whether connected_ still lives
    Vector2 anchor_{};
    bool useLimits_ = false;
    JointLimits limits_;
    bool enableCollision_ = false;
    bool dirty_ = false;
};

}  // namespace ps
