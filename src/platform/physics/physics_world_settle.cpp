// PhysicsWorld: groups of bodies that have come to rest are put to sleep.
#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace ps {
using namespace physics_detail;

namespace {

Rigidbody* BodyOf(b2Body* body) {
    if (body->GetType() == b2_staticBody) return nullptr;
    // Box2D 2.4 keeps user data as a uintptr_t; a moving body's holds its Rigidbody, stored at creation.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<Rigidbody*>(body->GetUserData().pointer);
}

}  // namespace

void PhysicsWorld::Settle(float seconds) {
    if (!(settings_.settleSeconds > 0)) return;
    Impl& m = *impl_;
    const float linear2 = settings_.settleLinearSpeed * settings_.settleLinearSpeed;
    const float angular = settings_.settleAngularSpeed;
    bool anyRested = false;
    for (Rigidbody* rb : m.bodies) {
        const b2Body* body = rb->body_;
        if (!body->IsAwake()) {
            rb->restSeconds_ = 0;
            continue;
        }
        const bool slow = body->GetLinearVelocity().LengthSquared() <= linear2 &&
                          body->GetAngularVelocity() <= angular && body->GetAngularVelocity() >= -angular;
        rb->restSeconds_ = slow ? rb->restSeconds_ + seconds : 0;
        anyRested = anyRested || rb->restSeconds_ >= settings_.settleSeconds;
    }
    if (!anyRested) return;
    // A group is what Box2D solves together: bodies linked by joints or touching contacts (static
    // bodies do not link). It sleeps only when every body in it has rested long enough.
    const uint64_t visit = ++m.settleVisit;
    for (Rigidbody* seed : m.bodies) {
        if (seed->settleVisit_ == visit || seed->restSeconds_ < settings_.settleSeconds) continue;
        m.settleGroup.clear();
        m.settleStack.clear();
        m.settleStack.push_back(seed->body_);
        seed->settleVisit_ = visit;
        bool rested = true;
        while (!m.settleStack.empty()) {
            b2Body* body = m.settleStack.back();
            m.settleStack.pop_back();
            m.settleGroup.push_back(body);
            const Rigidbody* rb = BodyOf(body);
            if (!rb || rb->restSeconds_ < settings_.settleSeconds) rested = false;
            auto reach = [&](b2Body* other) {
                Rigidbody* next = BodyOf(other);
                if (!next || next->settleVisit_ == visit) return;
                next->settleVisit_ = visit;
                m.settleStack.push_back(other);
            };
            for (b2JointEdge* j = body->GetJointList(); j; j = j->next) reach(j->other);
            for (b2ContactEdge* c = body->GetContactList(); c; c = c->next)
                if (c->contact->IsTouching() && c->contact->IsEnabled()) reach(c->other);
        }
        if (!rested) continue;
        for (b2Body* body : m.settleGroup) {
            body->SetAwake(false);
            BodyOf(body)->restSeconds_ = 0;
        }
    }
}

}  // namespace ps
