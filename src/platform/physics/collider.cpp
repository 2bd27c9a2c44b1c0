/*
 * Ties a collider's enabled state to its membership in the scene's PhysicsWorld, with world_ as
 * the mark of being registered.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"

namespace ps {

Collider::Collider(const ColliderDef& def)
    : trigger_(def.isTrigger),
      offset_(def.offset),
      pickOrder_(def.pickOrder),
      friction_(std::max(0.0f, def.friction)),
      bounciness_(std::clamp(def.bounciness, 0.0f, 1.0f)) {}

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

bool Collider::OverlapPoint(Vector2 worldPoint) {
    // Preparing may build or replace fixture_, so it has to come before the test; a collider still
    // without a fixture contains no point.
    if (world_) world_->Prepare(0);
    return fixture_ && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

}  // namespace ps
