// PhysicsWorld: fixed steps, with bodies brought to their transforms before and the poses
// written back after.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/base/stable_sort_in_place.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace ps {
using namespace physics_detail;

namespace {

/// Moves `body` to its transform when the transform was moved from outside; true when it did.
bool SyncIn(b2Body* body, Transform& t, BodyPose& pose) {
    const Vector3 pos = t.position();
    const Quaternion rotation = t.rotation();
    if (pos == pose.transformPosition && rotation == pose.transformRotation) return false;
    const float angle = t.eulerAngles().z;
    if (pos == pose.transformPosition && angle == pose.transformAngle) {
        pose.transformRotation = rotation;
        return false;
    }
    const float rad = angle == pose.transformAngle ? pose.bodyAngle : angle * kDeg2Rad;
    body->SetTransform({pos.x, pos.y}, rad);
    pose = {pos, angle, {pos.x, pos.y}, rad, rotation};
    // Bodies asleep against a moved one would otherwise stay where they were.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    return true;
}

}  // namespace

void PhysicsWorld::Prepare(float stepSeconds) {
    Impl& m = *impl_;
    if (structureDirty_) {
        structureDirty_ = false;
        for (Collider* c : m.colliders)
            if (OwnerOf(*c) != c->attachedTo_ || (!c->attachedTo_ && !c->ownBody_)) MarkDirty(*c);
        for (HingeJoint* j : m.joints)
            if (!j->joint_) MarkDirty(*j);
    }
    for (Collider* c : m.colliders) {
        if (c->dirty_) continue;
        if (!SameScale(ShapeScale(c->transform()), c->builtScale_)) {
            MarkDirty(*c);
        } else if (c->gameObject().layer() != c->builtLayer_) {
            c->builtLayer_ = c->gameObject().layer();
            if (c->fixture_) c->fixture_->Refilter();
            worldTouched_ = true;
        }
    }
    // Building may mark more (a rebuilt collider's body needs its mass again): walk by index.
    for (size_t i = 0; i < m.dirtyColliders.size(); ++i)
        if (m.dirtyColliders[i]->dirty_) RebuildCollider(*m.dirtyColliders[i]);
    m.dirtyColliders.clear();
    for (Rigidbody* rb : m.massDirty) ApplyMass(*rb);
    m.massDirty.clear();
    for (size_t i = 0; i < m.dirtyJoints.size(); ++i)
        if (m.dirtyJoints[i]->dirty_) BuildJoint(*m.dirtyJoints[i]);
    m.dirtyJoints.clear();

    if (!m.bodiesSorted) {
        for (Rigidbody* rb : m.bodies) rb->depth_ = Depth(rb->transform());
        ps::StableSortInPlace(m.bodies.begin(), m.bodies.end(),
                              [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
        m.bodiesSorted = true;
    }
    for (Rigidbody* rb : m.bodies) {
        if (SyncIn(rb->body_, rb->transform(), rb->pose_)) worldTouched_ = true;
        if (rb->hasMoveTarget_ && stepSeconds > 0) {
            rb->hasMoveTarget_ = false;
            worldTouched_ = true;
            const b2Vec2 now = rb->body_->GetPosition();
            if (rb->kinematic_) {
                rb->velocityBeforeMove_ = FromB2(rb->body_->GetLinearVelocity());
                rb->body_->SetLinearVelocity(
                    {(rb->moveTarget_.x - now.x) / stepSeconds, (rb->moveTarget_.y - now.y) / stepSeconds});
                rb->movedByTarget_ = true;
            } else {
                rb->body_->SetTransform(ToB2(rb->moveTarget_), rb->body_->GetAngle());
            }
        }
    }
    for (Collider* c : m.colliders)
        if (c->ownBody_ && SyncIn(c->ownBody_, c->transform(), c->pose_)) worldTouched_ = true;
}

bool PhysicsWorld::AnyBodyAwake() const {
    for (const Rigidbody* rb : impl_->bodies)
        if (rb->body_->IsAwake()) return true;
    return false;
}

void PhysicsWorld::WriteBack() {
    // Parents come first (the list is sorted by depth), so a child written later is not dragged off
    // again; a resting dynamic child that a parent's move did drag is put back where its body is.
    for (Rigidbody* rb : impl_->bodies) {
        b2Body* body = rb->body_;
        if (rb->movedByTarget_) {
            rb->movedByTarget_ = false;
            body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
        }
        const Vector2 p = FromB2(body->GetPosition());
        const float a = body->GetAngle();
        BodyPose& pose = rb->pose_;
        Transform& t = rb->transform();
        const bool bodyMoved = p != pose.bodyPosition || a != pose.bodyAngle;
        bool dragged = false;
        if (!bodyMoved) {
            if (rb->kinematic_) continue;
            dragged = t.position() != pose.transformPosition ||
                      (t.rotation() != pose.transformRotation && t.eulerAngles().z != pose.transformAngle);
            if (!dragged) continue;
        }
        const Vector3 now = t.position();
        if (a != pose.bodyAngle || dragged) {
            const Vector3 e = t.eulerAngles();
            t.SetPositionAndRotation({p.x, p.y, now.z}, Quaternion::Euler({e.x, e.y, a * kRad2Deg}));
        } else {
            t.SetPosition({p.x, p.y, now.z});
        }
        pose = {t.position(), t.eulerAngles().z, p, a, t.rotation()};
    }
}

// ---- stepping ----

void PhysicsWorld::Tick(Engine& engine, FramePhase phase) {
    if (phase != FramePhase::Physics) return;
    const float dt = engine.time().deltaTime;
    if (std::isfinite(dt) && dt > 0) accumulator_ += dt;
    const float h = settings_.fixedTimeStep;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of h; the
    // remainder may then be slightly negative and is reset below.
    while (accumulator_ >= h * (1 - 1e-4f) && steps < settings_.maxStepsPerFrame) {
        Step(h);
        accumulator_ -= h;
        ++steps;
    }
    if (accumulator_ >= h * (1 - 1e-4f) || accumulator_ < 0) accumulator_ = 0;  // the backlog is dropped
}

void PhysicsWorld::Step(float seconds) {
    const float h = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    Prepare(h);
    if (h <= 0) return;
    ++stepCount_;
    // Everything asleep and nothing changed: Box2D's step, the write-back and the trigger pass would
    // find nothing to do.
    if (!worldTouched_ && !AnyBodyAwake()) return;
    worldTouched_ = false;
    world_->Step(h, settings_.velocityIterations, settings_.positionIterations);
    WriteBack();
    Settle(h);
    UpdateTriggers();
}
}  // namespace ps
