#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <box2d/box2d.h>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/physics/trigger_listener.h"

namespace ps {
namespace {

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Longest ray the broad phase is asked about.
constexpr float kLongestRay = 1e6f;
// Depth differences below this count as the same depth.
constexpr float kSameDepth = 1e-5f;

std::vector<std::pair<const Scene*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
    return worlds;
}

/// Scales that differ by rounding only (a turning body's lossy scale wobbles) count as equal.
bool SameScale(Vector3 a, Vector3 b) {
    auto same = [](float x, float y) {
        return std::abs(x - y) <= 1e-4f * std::max(1.0f, std::max(std::abs(x), std::abs(y)));
    };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

/// The size a collider's shape is built at: the lengths of its world axes, x negative when the
/// world mirrors it. Unlike lossyScale it stays put while a body under a mirrored parent turns.
Vector3 ShapeScale(const Transform& t) {
    const Affine& m = t.localToWorldMatrix();
    const Vector3 x{m.m[0][0], m.m[1][0], m.m[2][0]};
    const Vector3 y{m.m[0][1], m.m[1][1], m.m[2][1]};
    const Vector3 z{m.m[0][2], m.m[1][2], m.m[2][2]};
    const float sx = x.Length();
    return {x.Dot(y.Cross(z)) < 0 ? -sx : sx, y.Length(), z.Length()};
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

/// Nearest Rigidbody with a live body on `c`'s object or above it.
Rigidbody* OwnerOf(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->body()) return rb;
    return nullptr;
}

void Erase(auto& list, const auto* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

/// Picks the better of two hits under a depth ray: nearer, then higher pick order, then newer.
bool Better(float t, const Collider& c, float bestT, const Collider* best, uint64_t serial,
            uint64_t bestSerial) {
    if (!best) return true;
    if (t < bestT - kSameDepth) return true;
    if (t > bestT + kSameDepth) return false;
    if (c.pickOrder() != best->pickOrder()) return c.pickOrder() > best->pickOrder();
    return serial > bestSerial;
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactFilter, b2DestructionListener {
    explicit Impl(PhysicsWorld& w) : world(w) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider* ca = ColliderOf(a);
        const Collider* cb = ColliderOf(b);
        if (!ca || !cb) return true;
        return world.LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
    }
    void SayGoodbye(b2Joint* joint) override {
        auto* h = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer);
        if (!h) return;
        h->joint_ = nullptr;
        world.MarkDirty(*h);
    }
    void SayGoodbye(b2Fixture* fixture) override {
        Collider* c = ColliderOf(fixture);
        if (!c) return;
        c->fixture_ = nullptr;
        c->attachedTo_ = nullptr;
        world.MarkDirty(*c);
    }

    struct Pair {
        Collider* a;  // the one registered first
        Collider* b;
    };
    static bool PairLess(const Pair& x, const Pair& y) {
        if (x.a->serial_ != y.a->serial_) return x.a->serial_ < y.a->serial_;
        return x.b->serial_ < y.b->serial_;
    }
    static bool PairEqual(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }

    PhysicsWorld& world;
    std::vector<Rigidbody*> bodies;  // sorted by hierarchy depth when bodiesSorted
    bool bodiesSorted = true;
    std::vector<Collider*> colliders;
    std::vector<HingeJoint*> joints;
    std::vector<Collider*> dirtyColliders;
    std::vector<HingeJoint*> dirtyJoints;
    std::vector<Rigidbody*> massDirty;
    std::vector<Pair> overlaps, current, entered, exited;
    std::vector<b2Fixture*> found;  // query scratch
    std::vector<Collider*> overlapScratch;
};

// ---- lifetime ----

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : engine_(engine), settings_(settings), impl_(std::make_unique<Impl>(*this)) {
    if (!(settings_.fixedTimeStep > 0)) {
        log::Error("Physics: the fixed time step must be positive; 1/60 s is used");
        settings_.fixedTimeStep = 1.0f / 60;
    }
    settings_.maxStepsPerFrame = std::max(1, settings_.maxStepsPerFrame);
    world_ = std::make_unique<b2World>(ToB2(settings_.gravity));
    world_->SetContactFilter(impl_.get());
    world_->SetDestructionListener(impl_.get());
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    for (auto& entry : Registry())
        if (entry.first == &engine.scene())
            log::Warning("Physics: a second world for one scene replaces the first");
    Registry().emplace_back(&engine.scene(), this);
    engine.AddSystem(FramePhase::Physics, *this);
    // Components enabled before the world existed join it now.
    Scene& scene = engine.scene();
    for (Rigidbody* rb : scene.FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled() && !rb->world_) AddBody(*rb);
    for (Collider* c : scene.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled() && !c->world_) AddCollider(*c);
    for (HingeJoint* j : scene.FindObjectsOfType<HingeJoint>())
        if (j->isActiveAndEnabled() && !j->world_) AddJoint(*j);
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSystem(*this);
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [this](const auto& e) { return e.second == this; }),
              reg.end());
    // Detach every component; the Box2D objects go with the world.
    for (HingeJoint* j : impl_->joints) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    for (Collider* c : impl_->colliders) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attachedTo_ = nullptr;
    }
    for (Rigidbody* b : impl_->bodies) {
        b->world_ = nullptr;
        b->body_ = nullptr;
    }
    world_->SetDestructionListener(nullptr);
    world_->SetContactFilter(nullptr);
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
    auto& reg = Registry();
    for (auto it = reg.rbegin(); it != reg.rend(); ++it)
        if (it->first == &scene) return it->second;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::FindFor(const Component& component) {
    if (PhysicsWorld* w = Find(component.scene())) return w;
    static bool warned = false;
    if (!warned) {
        warned = true;
        log::Warning("Physics: \"" + component.gameObject().name +
                     "\" has physics components but its scene has no PhysicsWorld; they stay inert");
    }
    return nullptr;
}

// ---- settings ----

void PhysicsWorld::SetGravity(Vector2 gravity) {
    settings_.gravity = gravity;
    world_->SetGravity(ToB2(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::Error("Physics: IgnoreLayerCollision needs layers in 0..31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    if (ignore) {
        ignoredPairs_[a] |= 1u << b;
        ignoredPairs_[b] |= 1u << a;
    } else {
        ignoredPairs_[a] &= ~(1u << b);
        ignoredPairs_[b] &= ~(1u << a);
    }
    for (Collider* c : impl_->colliders)
        if (c->fixture_) c->fixture_->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (ignoredPairs_[a] & (1u << b)) == 0;
}

// ---- registration ----

void PhysicsWorld::AddBody(Rigidbody& rb) {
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
    def.gravityScale = rb.useGravity_ ? rb.gravityScale_ : 0.0f;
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

void PhysicsWorld::AddCollider(Collider& c) {
    c.world_ = this;
    c.serial_ = nextSerial_++;
    impl_->colliders.push_back(&c);
    MarkDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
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
    impl_->dirtyColliders.push_back(&c);
}

void PhysicsWorld::MarkDirty(HingeJoint& j) {
    if (j.dirty_ || j.world_ != this) return;
    j.dirty_ = true;
    impl_->dirtyJoints.push_back(&j);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& rb) {
    if (rb.kinematic_) return;
    for (HingeJoint* j : impl_->joints)
        if (!j->joint_) MarkDirty(*j);
}

void PhysicsWorld::MarkMassDirty(Rigidbody& rb) {
    if (std::find(impl_->massDirty.begin(), impl_->massDirty.end(), &rb) == impl_->massDirty.end())
        impl_->massDirty.push_back(&rb);
}

// ---- building ----

void PhysicsWorld::RebuildCollider(Collider& c) {
    c.dirty_ = false;
    if (c.fixture_) {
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
    if (owner) {
        bodyPos = owner->transform().position();
        bodyAngle = owner->transform().eulerAngles().z * kDeg2Rad;
    } else {
        bodyPos = c.pose_.transformPosition;
        bodyAngle = c.pose_.bodyAngle;
    }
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
        circle.m_radius = outline.radius * std::max(std::abs(s.x), std::abs(s.y));
        circle.m_p = toBody(outline.center);
        if (circle.m_radius > b2_linearSlop) shape = &circle;
    } else if (outline.kind == ColliderOutline::Kind::Polygon) {
        std::vector<Vector2> pts;
        pts.reserve(static_cast<size_t>(outline.count));
        for (int i = 0; i < outline.count; ++i) pts.push_back(FromB2(toBody(outline.points[i])));
        if (PolygonCollider::CheckOutline(pts).empty()) {
            b2Vec2 v[ColliderOutline::kMaxPoints];
            for (int i = 0; i < outline.count; ++i) v[i] = ToB2(pts[static_cast<size_t>(i)]);
            polygon.Set(v, outline.count);
            shape = &polygon;
        }
    }
    if (!shape) {
        log::Debug("Physics: the collider on \"" + c.gameObject().name +
                   "\" has no area at its scale; it is left out");
        return;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = 1;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.isSensor = c.trigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&fd);
    if (owner) MarkMassDirty(*owner);
}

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
        md.center = {0, 0};
        md.I = 0;
    }
    md.mass = rb.mass_;
    rb.body_->SetMassData(&md);
}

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
        if (GameObject* o = j.connectedObject_.Get())
            for (const auto& comp : o->components()) alive = alive || comp.get() == other;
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
    def.lowerAngle = j.limits_.min * kDeg2Rad;
    def.upperAngle = j.limits_.max * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = world_->CreateJoint(&def);
}

namespace {

/// Moves `body` to its transform when the transform was moved from outside.
void SyncIn(b2Body* body, Transform& t, BodyPose& pose) {
    const Vector3 pos = t.position();
    const float angle = t.eulerAngles().z;
    if (pos == pose.transformPosition && angle == pose.transformAngle) return;
    const float rad = angle == pose.transformAngle ? pose.bodyAngle : angle * kDeg2Rad;
    body->SetTransform({pos.x, pos.y}, rad);
    pose = {pos, angle, {pos.x, pos.y}, rad};
    // Bodies asleep against a moved one would otherwise stay where they were.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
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
        std::stable_sort(m.bodies.begin(), m.bodies.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
        m.bodiesSorted = true;
    }
    for (Rigidbody* rb : m.bodies) {
        SyncIn(rb->body_, rb->transform(), rb->pose_);
        if (rb->hasMoveTarget_ && stepSeconds > 0) {
            rb->hasMoveTarget_ = false;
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
        if (c->ownBody_) SyncIn(c->ownBody_, c->transform(), c->pose_);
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
            dragged = t.position() != pose.transformPosition || t.eulerAngles().z != pose.transformAngle;
            if (!dragged) continue;
        }
        const Vector3 now = t.position();
        if (a != pose.bodyAngle || dragged) {
            const Vector3 e = t.eulerAngles();
            t.SetPositionAndRotation({p.x, p.y, now.z}, Quaternion::Euler({e.x, e.y, a * kRad2Deg}));
        } else {
            t.SetPosition({p.x, p.y, now.z});
        }
        pose = {t.position(), t.eulerAngles().z, p, a};
    }
}

// ---- stepping ----

void PhysicsWorld::Tick(Engine& engine, FramePhase phase) {
    if (phase != FramePhase::Physics) return;
    const float dt = engine.time().deltaTime;
    if (std::isfinite(dt) && dt > 0) accumulator_ += dt;
    const float h = settings_.fixedTimeStep;
    int steps = 0;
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
    world_->Step(h, settings_.velocityIterations, settings_.positionIterations);
    ++stepCount_;
    WriteBack();
    UpdateTriggers();
}

// ---- triggers ----

namespace {

struct Collect final : b2QueryCallback {
    explicit Collect(std::vector<b2Fixture*>& found) : out(found) {}
    bool ReportFixture(b2Fixture* f) override {
        out.push_back(f);
        return true;
    }
    std::vector<b2Fixture*>& out;
};

void Deliver(GameObject& object, Collider& other, bool enter) {
    const auto& comps = object.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* comp = comps[i].get();
        auto* listener = dynamic_cast<ITriggerListener*>(comp);
        if (!listener || !comp->isActiveAndEnabled()) continue;
        if (enter)
            listener->OnTriggerEnter(other);
        else
            listener->OnTriggerExit(other);
    }
}

void DeliverBoth(Collider& a, Collider& b, bool enter) {
    Deliver(a.gameObject(), b, enter);
    if (Rigidbody* rb = a.attachedRigidbody(); rb && &rb->gameObject() != &a.gameObject())
        Deliver(rb->gameObject(), b, enter);
    Deliver(b.gameObject(), a, enter);
    if (Rigidbody* rb = b.attachedRigidbody(); rb && &rb->gameObject() != &b.gameObject())
        Deliver(rb->gameObject(), a, enter);
}

}  // namespace

void PhysicsWorld::UpdateTriggers() {
    Impl& m = *impl_;
    m.current.clear();
    for (Collider* c : m.colliders) {
        if (!c->trigger_ || !c->fixture_) continue;
        b2Fixture* fc = c->fixture_;
        b2Body* bc = fc->GetBody();
        m.found.clear();
        Collect collect(m.found);
        world_->QueryAABB(&collect, fc->GetAABB(0));
        for (b2Fixture* f : m.found) {
            Collider* other = ColliderOf(f);
            if (!other || other == c || f->GetBody() == bc) continue;
            if (bc->GetType() == b2_staticBody && f->GetBody()->GetType() == b2_staticBody) continue;
            if (!b2TestOverlap(fc->GetShape(), 0, f->GetShape(), 0, bc->GetTransform(),
                               f->GetBody()->GetTransform()))
                continue;
            m.current.push_back(c->serial_ < other->serial_ ? Impl::Pair{c, other} : Impl::Pair{other, c});
        }
    }
    std::sort(m.current.begin(), m.current.end(), Impl::PairLess);
    m.current.erase(std::unique(m.current.begin(), m.current.end(), Impl::PairEqual), m.current.end());
    m.entered.clear();
    m.exited.clear();
    std::set_difference(m.current.begin(), m.current.end(), m.overlaps.begin(), m.overlaps.end(),
                        std::back_inserter(m.entered), Impl::PairLess);
    std::set_difference(m.overlaps.begin(), m.overlaps.end(), m.current.begin(), m.current.end(),
                        std::back_inserter(m.exited), Impl::PairLess);
    m.overlaps.swap(m.current);
    // Listeners may disable colliders (which drops their pairs) or enable new ones.
    for (const Impl::Pair& p : m.exited)
        if (p.a->world_ == this && p.b->world_ == this) DeliverBoth(*p.a, *p.b, false);
    for (const Impl::Pair& p : m.entered)
        if (p.a->world_ == this && p.b->world_ == this) DeliverBoth(*p.a, *p.b, true);
}

// ---- queries ----

namespace {

struct ClosestRay final : b2RayCastCallback {
    ClosestRay(LayerMask layers, QueryTriggers sensors) : mask(layers), triggers(sensors) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = ColliderOf(f);
        if (!c || !mask.Contains(c->gameObject().layer())) return -1;
        if (triggers == QueryTriggers::Ignore && f->IsSensor()) return -1;
        hit = c;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;
    }
    LayerMask mask;
    QueryTriggers triggers;
    Collider* hit = nullptr;
    b2Vec2 hitPoint{}, hitNormal{};
    float hitFraction = 1;
};

bool Passes(b2Fixture* f, const Collider* c, LayerMask mask, QueryTriggers triggers) {
    if (!c || !mask.Contains(c->gameObject().layer())) return false;
    return !(triggers == QueryTriggers::Ignore && f->IsSensor());
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
    const Vector3 d = direction.Normalized();
    if (d == Vector3{} || !(maxDistance > 0) || mask.IsEmpty()) return std::nullopt;
    Prepare(0);
    const float reach = std::min(maxDistance, kLongestRay);

    if (std::abs(d.z) < 1e-6f) {
        // In the plane: Box2D's ray cast against outlines.
        const Vector2 d2 = Vector2{d.x, d.y} / Vector2{d.x, d.y}.Length();  // |d.xy| is about 1
        const b2Vec2 p1{origin.x, origin.y};
        const b2Vec2 p2{origin.x + d2.x * reach, origin.y + d2.y * reach};
        ClosestRay ray(mask, triggers);
        world_->RayCast(&ray, p1, p2);
        if (!ray.hit) return std::nullopt;
        RaycastHit hit;
        hit.collider = ray.hit;
        hit.point = {ray.hitPoint.x, ray.hitPoint.y, origin.z};
        hit.normal = {ray.hitNormal.x, ray.hitNormal.y, 0};
        hit.distance = ray.hitFraction * reach;
        return hit;
    }

    // Through depth: each collider is met where the ray crosses its z plane.
    const Vector3 end = origin + d * reach;
    b2AABB box;
    box.lowerBound = {std::min(origin.x, end.x) - 1e-4f, std::min(origin.y, end.y) - 1e-4f};
    box.upperBound = {std::max(origin.x, end.x) + 1e-4f, std::max(origin.y, end.y) + 1e-4f};
    impl_->found.clear();
    Collect collect(impl_->found);
    world_->QueryAABB(&collect, box);
    Collider* best = nullptr;
    float bestT = 0;
    Vector3 bestPoint;
    for (b2Fixture* f : impl_->found) {
        Collider* c = ColliderOf(f);
        if (!Passes(f, c, mask, triggers)) continue;
        const float z = c->transform().position().z;
        const float t = (z - origin.z) / d.z;
        if (t < 0 || t > maxDistance) continue;
        const Vector3 p = origin + d * t;
        if (!f->TestPoint({p.x, p.y})) continue;
        if (Better(t, *c, bestT, best, c->serial_, best ? best->serial_ : 0)) {
            best = c;
            bestT = t;
            bestPoint = {p.x, p.y, z};
        }
    }
    if (!best) return std::nullopt;
    return RaycastHit{best, bestPoint, -d, bestT};
}

int PhysicsWorld::OverlapPointAll(Vector2 point, LayerMask mask, std::vector<Collider*>& out,
                                  QueryTriggers triggers) {
    Prepare(0);
    b2AABB box;
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    impl_->found.clear();
    Collect collect(impl_->found);
    world_->QueryAABB(&collect, box);
    int n = 0;
    for (b2Fixture* f : impl_->found) {
        Collider* c = ColliderOf(f);
        if (!Passes(f, c, mask, triggers) || !f->TestPoint(ToB2(point))) continue;
        out.push_back(c);
        ++n;
    }
    return n;
}

Collider* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*>& all = impl_->overlapScratch;
    all.clear();
    OverlapPointAll(point, mask, all, triggers);
    Collider* best = nullptr;
    float bestZ = 0;
    for (Collider* c : all) {
        const float z = c->transform().position().z;
        // Lowest z first; ties go as under a depth ray (higher pick order, then newer).
        if (Better(z, *c, bestZ, best, c->serial_, best ? best->serial_ : 0)) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace ps
