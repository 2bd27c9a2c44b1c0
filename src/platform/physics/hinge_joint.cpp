#include "platform/physics/hinge_joint.h"

#include <box2d/box2d.h>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ps {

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

void HingeJoint::Changed() {
    if (world_) world_->MarkDirty(*this);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    connectedObject_ = body ? body->gameObject().Ref() : ObjectRef{};
    Changed();
}

void HingeJoint::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Changed();
}

void HingeJoint::SetLimits(bool use, JointLimits limits) {
    if (use && !(limits.min <= limits.max)) {
        log::Error("HingeJoint on \"" + gameObject().name + "\": the lower limit " +
                   std::to_string(limits.min) + " lies above the upper limit " + std::to_string(limits.max));
        return;
    }
    useLimits_ = use;
    limits_ = limits;
    Changed();
}

void HingeJoint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Changed();
}

}  // namespace ps
