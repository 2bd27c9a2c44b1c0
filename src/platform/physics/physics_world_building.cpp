// PhysicsWorld: Box2D fixtures, masses and joints built from the components.
#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/shape_colliders.h"

namespace ps {
using namespace physics_detail;

// Tears down the old fixture and builds a new one on whichever body should carry the collider now:
// the owning Rigidbody's, or a static body of its own when there is no owner. The flag is cleared
// first because MarkDirty ignores a collider that is already flagged. Needs the owner's body_ to
// exist.
void PhysicsWorld::RebuildCollider(Collider& c) {
    c.dirty_ = false;
    if (c.fixture_) {
        // The body losing the fixture may not be the one that gets the new one, so it is noted
        // here. Box2D works out mass from densities again when a fixture is destroyed, which would
        // otherwise replace the set mass.
        if (c.attachedTo_) MarkMassDirty(*c.attachedTo_);
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
    }
    Transform& t = c.transform();
    Rigidbody* owner = OwnerOf(c);
    b2Body* body = nullptr;
    if (owner) {
        if (c.ownBody_) {
            world_->DestroyBody(c.ownBody_);
            c.ownBody_ = nullptr;
        }
        body = owner->body_;
    } else {
        const Vector3 pos = t.position();
        const float angle = t.eulerAngles().z;
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            c.ownBody_ = world_->CreateBody(&def);
        }
        c.ownBody_->SetTransform({pos.x, pos.y}, angle * kDeg2Rad);
        // Recording the pose just given to the body keeps SyncIn from taking it for an outside
        // move.
        c.pose_ = {pos, angle, {pos.x, pos.y}, angle * kDeg2Rad};
        body = c.ownBody_;
    }
    c.attachedTo_ = owner;
    c.builtScale_ = ShapeScale(t);
    c.builtLayer_ = c.gameObject().layer();

    // Shape points go from the collider's local space to world space (scale, rotation and all),
    // then into the frame of the body as it stands at the transforms.
    Vector3 bodyPos;
    float bodyAngle;
    // The owner's transform is read instead of its b2Body, because Prepare builds colliders before
    // SyncIn has moved the bodies.
    if (owner) {
        bodyPos = owner->transform().position();
        bodyAngle = owner->transform().eulerAngles().z * kDeg2Rad;
    } else {
        bodyPos = c.pose_.transformPosition;
        bodyAngle = c.pose_.bodyAngle;
    }
    // Turning by the negative angle undoes the body's rotation. With the body at (2, 0) turned 90
    // degrees, a world point (2, 1) gives dx 0, dy 1 and ends up at (1, 0) in the body's frame.
    const float cs = std::cos(-bodyAngle), sn = std::sin(-bodyAngle);
    auto toBody = [&](Vector2 local) {
        const Vector3 w = t.TransformPoint(Vector3{local.x, local.y, 0});
        const float dx = w.x - bodyPos.x, dy = w.y - bodyPos.y;
        return b2Vec2{cs * dx - sn * dy, sn * dx + cs * dy};
    };

    const ColliderOutline outline = c.Outline();
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape* shape = nullptr;
    if (outline.kind == ColliderOutline::Kind::Circle) {
        const Vector3 s = c.builtScale_;
        // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 at scale
        // (2, -3) becomes 1.5.
        circle.m_radius = outline.radius * std::max(std::abs(s.x), std::abs(s.y));
        circle.m_p = toBody(outline.center);
        if (circle.m_radius > b2_linearSlop) shape = &circle;
    } else if (outline.kind == ColliderOutline::Kind::Polygon) {
        Vector2 pts[ColliderOutline::kMaxPoints];
        // Clamping keeps the loops inside the fixed arrays; an outline whose count had to be
        // clamped is then rejected by the comparison below.
        const int count = std::clamp(outline.count, 0, ColliderOutline::kMaxPoints);
        for (int i = 0; i < count; ++i) pts[i] = FromB2(toBody(outline.points[i]));
        if (count == outline.count &&
            PolygonCollider::CheckOutline({pts, static_cast<size_t>(count)}).empty()) {
            b2Vec2 v[ColliderOutline::kMaxPoints];
            for (int i = 0; i < count; ++i) v[i] = ToB2(pts[i]);
            polygon.Set(v, count);
            shape = &polygon;
        }
    }
    // The owner, scale and layer are already recorded, so Prepare does not retry this collider on
    // each call, only after one of its triggers for a rebuild, such as a new scale or owner.
    if (!shape) {
        log::Debug("Physics: the collider on \"" + c.gameObject().name +
                   "\" has no area at its scale; it is left out");
        return;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    // An equal density for all shapes gives a centre and inertia by area; ApplyMass then scales
    // them to the mass that was set.
    fd.density = 1;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.isSensor = c.trigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&fd);
    if (owner) MarkMassDirty(*owner);
}

// Gives a dynamic body its set mass while keeping the centre that its shapes imply. Starting from
// ResetMassData makes repeated calls give the same result instead of scaling an already scaled
// inertia.
void PhysicsWorld::ApplyMass(Rigidbody& rb) {
    if (!rb.body_ || rb.kinematic_) return;
    rb.body_->ResetMassData();
    b2MassData md;
    rb.body_->GetMassData(&md);
    const float lever = md.center.LengthSquared();
    if (md.mass > 0) {
        const float centreInertia = md.I - md.mass * lever;
        md.I = centreInertia * (rb.mass_ / md.mass) + rb.mass_ * lever;
    } else {
        // Without shape mass there is nothing to scale: the mass sits at the origin, and with zero
        // inertia torques do not turn the body.
        md.center = {0, 0};
        md.I = 0;
    }
    md.mass = rb.mass_;
    rb.body_->SetMassData(&md);
}

// Replaces the Box2D joint, or leaves joint_ null when a body is not ready. A null joint_ is what
// Prepare and BodyTypeChanged look for when they queue joints to try again.
void PhysicsWorld::BuildJoint(HingeJoint& j) {
    j.dirty_ = false;
    if (j.joint_) {
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
    }
    Rigidbody* self = j.GetComponent<Rigidbody>();
    if (!self || !self->body_) return;  // built again when the body comes (structure change)
    Rigidbody* other = j.connected_;
    b2Body* otherBody = ground_;
    if (other) {
        // The connected body must still be a component of a live object.
        bool alive = false;
        // The stored pointer is only compared, not followed, until it is found among the live
        // object's components.
        if (GameObject* o = j.connectedObject_.Get())
            for (const auto& comp : o->components()) alive = alive || comp.get() == other;
        // A lost partner is forgotten, and otherBody stays ground_, so the hinge then holds to the
        // world.
        if (!alive) {
            j.connected_ = nullptr;
            j.connectedObject_ = {};
            other = nullptr;
        } else if (!other->body_) {
            return;
        } else {
            otherBody = other->body_;
        }
    }
    // Between two bodies that do not react to forces a joint does nothing; it is built once one
    // of them turns dynamic (BodyTypeChanged), at the pose the parts then hold.
    if (self->body_->GetType() != b2_dynamicBody && otherBody->GetType() != b2_dynamicBody) return;
    if (otherBody == self->body_) {
        log::Error("HingeJoint on \"" + j.gameObject().name +
                   "\" connects its body to itself; it is not built");
        return;
    }
    const Vector3 anchor = j.transform().TransformPoint(Vector3{j.anchor_.x, j.anchor_.y, 0});
    b2RevoluteJointDef def;
    // The joint angle is this body's turn relative to the connected one.
    def.Initialize(otherBody, self->body_, {anchor.x, anchor.y});
    def.collideConnected = j.enableCollision_;
    def.enableLimit = j.useLimits_;
    // Limits are in degrees and Box2D wants radians: 90 becomes about 1.57. They count from the
    // relative turn the bodies have at Initialize, which is angle zero.
    def.lowerAngle = j.limits_.min * kDeg2Rad;
    def.upperAngle = j.limits_.max * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = world_->CreateJoint(&def);
}
}  // namespace ps
