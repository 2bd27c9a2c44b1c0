// PhysicsWorld: components joining and leaving, and what they ask to have rebuilt.
#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace ps {
using namespace physics_detail;

void PhysicsWorld::AddBody(Rigidbody& rb) {
    worldTouched_ = true;
    Transform& t = rb.transform();
    const Vector3 pos = t.position();
    const float angle = t.eulerAngles().z;
    b2BodyDef def;
    def.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = {pos.x, pos.y};
    def.angle = angle * kDeg2Rad;
    if (!rb.kinematic_) {
        def.linearVelocity = {rb.pendingVelocity_.x, rb.pendingVelocity_.y};
        def.angularVelocity = rb.pendingAngularVelocity_;
    }
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    rb.pose_ = {pos, angle, {pos.x, pos.y}, def.angle};
    rb.depth_ = Depth(t);
    rb.serial_ = nextSerial_++;
    impl_->bodies.push_back(&rb);
    impl_->bodiesSorted = false;
    structureDirty_ = true;
    ApplyMass(rb);  // forces given before the colliders are built already meet the set mass
    MarkMassDirty(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    worldTouched_ = true;
    if (rb.body_) {
        for (Collider* c : impl_->colliders)
            if (c->attachedTo_ == &rb) MarkDirty(*c);
        world_->DestroyBody(rb.body_);  // says goodbye to its fixtures and joints
        rb.body_ = nullptr;
    }
    rb.world_ = nullptr;
    rb.hasMoveTarget_ = rb.movedByTarget_ = false;
    Erase(impl_->bodies, &rb);
    Erase(impl_->massDirty, &rb);
    structureDirty_ = true;
}

// Only queues the collider; its fixture appears in the next Prepare, so many can be added before
// anything is built.
void PhysicsWorld::AddCollider(Collider& c) {
    c.world_ = this;
    c.serial_ = nextSerial_++;
    impl_->colliders.push_back(&c);
    MarkDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    worldTouched_ = true;
    if (c.fixture_) {
        if (c.attachedTo_) MarkMassDirty(*c.attachedTo_);
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.attachedTo_ = nullptr;
    c.world_ = nullptr;
    c.dirty_ = false;
    Erase(impl_->colliders, &c);
    Erase(impl_->dirtyColliders, &c);
    auto& o = impl_->overlaps;
    o.erase(std::remove_if(o.begin(), o.end(), [&](const Impl::Pair& p) { return p.a == &c || p.b == &c; }),
            o.end());
}

void PhysicsWorld::AddJoint(HingeJoint& j) {
    j.world_ = this;
    impl_->joints.push_back(&j);
    MarkDirty(j);
}

void PhysicsWorld::RemoveJoint(HingeJoint& j) {
    worldTouched_ = true;
    if (j.joint_) {
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
    }
    j.world_ = nullptr;
    j.dirty_ = false;
    Erase(impl_->joints, &j);
    Erase(impl_->dirtyJoints, &j);
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (c.dirty_ || c.world_ != this) return;
    c.dirty_ = true;
    worldTouched_ = true;
    impl_->dirtyColliders.push_back(&c);
}

void PhysicsWorld::MarkDirty(HingeJoint& j) {
    if (j.dirty_ || j.world_ != this) return;
    j.dirty_ = true;
    worldTouched_ = true;
    impl_->dirtyJoints.push_back(&j);
}

// A body that turns dynamic can make a skipped joint worth building, so those without a Box2D
// joint are queued. Turning kinematic leaves existing joints in place.
void PhysicsWorld::BodyTypeChanged(Rigidbody& rb) {
    if (rb.kinematic_) return;
    for (HingeJoint* j : impl_->joints)
        if (!j->joint_) MarkDirty(*j);
}

void PhysicsWorld::MarkMassDirty(Rigidbody& rb) {
    worldTouched_ = true;
    if (std::find(impl_->massDirty.begin(), impl_->massDirty.end(), &rb) == impl_->massDirty.end())
        impl_->massDirty.push_back(&rb);
}
}  // namespace ps
