#include "platform/physics/rigidbody.h"

#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "platform/log/log.h"
#include "platform/physics/explosion.h"
#include "platform/physics/physics_world.h"

namespace ps {
namespace {

/// `value` when it passes `ok`, else `fallback` with an error naming what was refused.
float Checked(float value, bool ok, float fallback, const char* what) {
    // The caller does the test, so a NaN fails comparisons such as value >= 0 and gets the
    // fallback too.
    if (ok) return value;
    log::Error("Rigidbody: " + std::string(what) + " " + std::to_string(value) + " is refused; " +
               std::to_string(fallback) + " is used");
    return fallback;
}

}  // namespace

// Refused values are logged and replaced, so construction does not fail. No Box2D body is made
// here; the velocities wait for AddBody.
Rigidbody::Rigidbody(const BodyDef& def)
    : kinematic_(def.type == BodyType::Kinematic),
      freezeRotation_(def.fixedRotation),
      gravityScale_(
          Checked(def.gravityScale, std::isfinite(def.gravityScale), 1, "a gravity scale must be finite,")),
      mass_(Checked(def.mass, def.mass > 0 && std::isfinite(def.mass), 1, "a mass must be positive,")),
      drag_(Checked(def.linearDamping, def.linearDamping >= 0, 0, "a damping must not be negative,")),
      angularDrag_(
          Checked(def.angularDamping, def.angularDamping >= 0, 0, "a damping must not be negative,")),
      pendingVelocity_{def.linearVelocity.x, def.linearVelocity.y, 0},
      pendingAngularVelocity_(def.angularVelocity) {}

Rigidbody::~Rigidbody() {
    // The world's lists hold plain pointers to this component, so it must leave them before it
    // goes.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (world_) return;
    // If no world is found the component stays without a body, and world_ remains null.
    if (PhysicsWorld* w = PhysicsWorld::FindFor(*this)) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!world_) return;
    // Cleared so that the body starts at rest when enabled again, instead of with the last
    // velocity that was set.
    pendingVelocity_ = {};
    pendingAngularVelocity_ = 0;
    world_->RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    // Set before the calls below, since ApplyMass and BodyTypeChanged both read it and do nothing
    // for a kinematic body.
    kinematic_ = kinematic;
    if (!body_) return;
    if (kinematic) {
        // A kinematic body only moves when told to: drop what the simulation gave it.
        body_->SetLinearVelocity({0, 0});
        body_->SetAngularVelocity(0);
    }
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Box2D derives the mass from the fixtures again on SetType, so the set mass has to be put
    // back.
    world_->ApplyMass(*this);
    world_->BodyTypeChanged(*this);
    body_->SetAwake(true);
}

Vector3 Rigidbody::velocity() const {
    if (!body_) return kinematic_ ? Vector3{} : pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y, 0};
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (kinematic_) return;  // kinematic bodies move by their transform or MovePosition
    // Stored even when a body exists; the body's own velocity is what the getter returns then.
    pendingVelocity_ = {v.x, v.y, 0};
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

Vector3 Rigidbody::angularVelocity() const {
    if (!body_) return {0, 0, kinematic_ ? 0.0f : pendingAngularVelocity_};
    return {0, 0, body_->GetAngularVelocity()};
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (kinematic_) return;
    pendingAngularVelocity_ = w.z;
    if (body_) body_->SetAngularVelocity(w.z);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

// All four modes come down to a Box2D force or impulse. The true arguments wake a sleeping body.
void Rigidbody::ApplyForce(Vector3 force, const Vector3* at, ForceMode mode) {
    if (!body_ || kinematic_) return;
    b2Vec2 f{force.x, force.y};
    // Box2D divides by the mass, so multiplying first cancels it: a velocity change of 3 at mass 2
    // becomes an impulse of 6 and adds 3 to the speed.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // A push away from the centre of mass also turns the body; without a point it goes through the
    // centre and adds no spin.
    if (at) {
        const b2Vec2 p{at->x, at->y};
        if (instant)
            body_->ApplyLinearImpulse(f, p, true);
        else
            body_->ApplyForce(f, p, true);
    } else {
        if (instant)
            body_->ApplyLinearImpulseToCenter(f, true);
        else
            body_->ApplyForceToCenter(f, true);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    ApplyForce(force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    ApplyForce(force, &worldPoint, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!body_ || kinematic_) return;
    // The centre of mass where the transform is now (it may have moved since the last step).
    const Vector3 pos = transform().position();
    const float angle = transform().eulerAngles().z * kDeg2Rad;
    const b2Vec2 local = body_->GetLocalCenter();
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Rotates the local centre and adds the position: at (2, 0) turned 90 degrees, a local centre
    // (1, 0) lies at (2, 1).
    const Vector3 at{pos.x + cs * local.x - sn * local.y, pos.y + sn * local.x + cs * local.y, pos.z};
    ApplyForce(ExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier, at),
               nullptr, mode);
}

// With a body, the target waits for the next step, and a later call before it replaces the target.
// Without one, the transform moves at once and no target is left behind. The z of p is ignored
// either way.
void Rigidbody::MovePosition(Vector3 p) {
    moveTarget_ = {p.x, p.y};
    hasMoveTarget_ = body_ != nullptr;
    if (!body_) {
        const Vector3 now = transform().position();
        transform().SetPosition({p.x, p.y, now.z});
    }
}

void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody::IsSleeping() const {
    // Without a body the answer is false.
    return body_ && !body_->IsAwake();
}

}  // namespace ps
