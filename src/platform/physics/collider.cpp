#include "platform/physics/collider.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"

namespace ps {

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::FindFor(*this)) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::Refresh() {
    if (world_) world_->MarkDirty(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (fixture_) fixture_->SetSensor(trigger);
}

void Collider::SetOffset(Vector2 offset) {
    offset_ = offset;
    Refresh();
}

void Collider::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    if (fixture_) fixture_->SetFriction(friction_);
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    if (fixture_) fixture_->SetRestitution(bounciness_);
}

bool Collider::OverlapPoint(Vector2 worldPoint) {
    if (world_) world_->Prepare(0);
    return fixture_ && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

}  // namespace ps
