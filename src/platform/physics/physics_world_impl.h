#pragma once
// The bookkeeping PhysicsWorld's parts share: the registered components, what waits to be built,
// trigger pairs and query scratch. Only for this folder's sources.
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/box2d_helpers.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"

namespace ps {

struct PhysicsWorld::Impl : b2ContactFilter, b2DestructionListener {
    explicit Impl(PhysicsWorld& w) : world(w) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider* ca = physics_detail::ColliderOf(a);
        const Collider* cb = physics_detail::ColliderOf(b);
        if (!ca || !cb) return true;
        return world.LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
    }
    // Box2D calls this when a joint dies with one of its bodies, not on DestroyJoint. Clearing
    // joint_ prevents a second destroy of the same joint.
    void SayGoodbye(b2Joint* joint) override {
        // Box2D 2.4 keeps user data as a uintptr_t; it holds the HingeJoint stored at creation.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        auto* h = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer);
        if (!h) return;
        h->joint_ = nullptr;
        world.MarkDirty(*h);
    }
    void SayGoodbye(b2Fixture* fixture) override {
        Collider* c = physics_detail::ColliderOf(fixture);
        if (!c) return;
        c->fixture_ = nullptr;
        c->attachedTo_ = nullptr;
        world.MarkDirty(*c);
    }

    struct Pair {
        Collider* a;  // the one registered first
        Collider* b;
    };
    // Ordering by serial number gives the same order on each run, which addresses would not.
    // Sorting and both set differences must use this same order.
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
    std::vector<b2Body*> settleGroup, settleStack;  // Settle's scratch
    uint64_t settleVisit = 0;
};

}  // namespace ps
