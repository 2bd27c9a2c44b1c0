#pragma once
// Pins the Rigidbody on this object to another body (or to the world) at an anchor, around which
// both may turn, optionally within angle limits: the joints of a ragdoll. Built when both bodies
// exist and one of them is dynamic (between kinematic or static bodies it would hold nothing);
// rebuilt by itself when one of them comes back after being disabled. Made from a HingeJointDef,
// copied at creation:
//   arm.AddComponent<HingeJoint>(HingeJointDef{.connectedBody = &torso, .anchor = {0, 1}});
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

struct HingeJointDef {
    Rigidbody* connectedBody = nullptr;  // the other body; nullptr pins this one to the world
    Vector2 anchor{};                    // the pivot, this object's local units
    bool useLimits = false;              // keep the turn within `limits`
    JointLimits limits{};                // degrees; min must not exceed max
    bool enableCollision = false;        // the two joined bodies still collide with each other
};

class HingeJoint : public Component {
  public:
    /// Limits with min above max are refused with an error and left off.
    explicit HingeJoint(const HingeJointDef& def = {});
    ~HingeJoint() override;

    void OnEnable() override;
    void OnDisable() override;

    Rigidbody* connectedBody() const { return connected_; }
    Vector2 anchor() const { return anchor_; }
    bool useLimits() const { return useLimits_; }
    JointLimits limits() const { return limits_; }

    /// Builds the joint again before the next step, at the pose the bodies then hold.
    void Refresh();

    /// Whether the joint holds its bodies now (both exist and one of them is dynamic).
    bool isBuilt() const { return joint_ != nullptr; }
    /// World distance between the pivot as seen from each body: about 0 while the joint holds,
    /// 0 when it is not built.
    float separation() const;

  private:
    friend class PhysicsWorld;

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
