// PhysicsWorld: lifetime, the world registry and the settings.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <string>
#include <utility>

#include <box2d/box2d.h>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world_impl.h"

namespace ps {
using namespace physics_detail;

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : engine_(engine), settings_(settings), impl_(std::make_unique<Impl>(*this)) {
    if (!(settings_.fixedTimeStep > 0)) {
        log::Error("Physics: the fixed time step must be positive; 1/60 s is used");
        settings_.fixedTimeStep = 1.0f / 60;
    }
    settings_.maxStepsPerFrame = std::max(1, settings_.maxStepsPerFrame);
    // Room for a busy level up front, so the lists do not grow during the first fights.
    constexpr size_t kExpected = 512;
    Impl& m = *impl_;
    for (auto* list : {&m.colliders, &m.dirtyColliders, &m.overlapScratch}) list->reserve(kExpected);
    for (auto* list : {&m.joints, &m.dirtyJoints}) list->reserve(kExpected);
    for (auto* list : {&m.bodies, &m.massDirty}) list->reserve(kExpected);
    for (auto* list : {&m.settleGroup, &m.settleStack}) list->reserve(kExpected);
    for (auto* list : {&m.overlaps, &m.current, &m.entered, &m.exited}) list->reserve(kExpected);
    m.found.reserve(kExpected);
    world_ = std::make_unique<b2World>(ToB2(settings_.gravity));
    world_->SetContactFilter(impl_.get());
    world_->SetDestructionListener(impl_.get());
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    engine.Attach(*this);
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
    engine_.Detach(*this);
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

PhysicsWorld* PhysicsWorld::FindFor(const Component& component) {
    if (PhysicsWorld* w = component.engine().physics()) return w;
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
    worldTouched_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Layers out of range count as colliding; the check also keeps the array index and the shift
    // within bounds.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (ignoredPairs_[a] & (1u << b)) == 0;
}
}  // namespace ps
