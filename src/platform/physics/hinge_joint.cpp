#include "platform/physics/hinge_joint.h"

#include <string>

#include <box2d/box2d.h>

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ps {

HingeJoint::HingeJoint(const HingeJointDef& def)
    : connected_(def.connectedBody),
      connectedObject_(def.connectedBody ? def.connectedBody->gameObject().Ref() : ObjectRef{}),
      anchor_(def.anchor),
      enableCollision_(def.enableCollision) {
    // The negated comparison also refuses NaN limits, which min > max would let through.
    if (def.useLimits && !(def.limits.min <= def.limits.max)) {
        log::Error("HingeJoint: the lower limit " + std::to_string(def.limits.min) +
                   " lies above the upper limit " + std::to_string(def.limits.max) +
                   "; the joint turns freely");
        // Leaves useLimits_ false and limits_ at its defaults.
        return;
    }
    useLimits_ = def.useLimits;
    limits_ = def.limits;
}

HingeJoint::~HingeJoint() {
    if (world_) world_->RemoveJoint(*this);
}

void HingeJoint::OnEnable() {
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::FindFor(*this)) w->AddJoint(*this);
}

void HingeJoint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

void HingeJoint::Refresh() {
    if (world_) world_->MarkDirty(*this);
}

float HingeJoint::separation() const {
    // Without this check an unbuilt hinge would dereference null.
    if (!joint_) return 0;
    return (joint_->GetAnchorA() - joint_->GetAnchorB()).Length();
}

}  // namespace ps
