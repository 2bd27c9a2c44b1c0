// PhysicsWorld: trigger overlaps found after each step, reported as they begin and end.
#include <algorithm>
#include <iterator>

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/trigger_listener.h"

namespace ps {
using namespace physics_detail;

namespace {

// Walks by index and reads the size each time, since a listener may add components while it is
// being called.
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

// Tells both sides about each other. When a collider sits on a child of its body's object, both
// the child and the body's object hear of it; when they are the same object, it is told once.
void DeliverBoth(Collider& a, Collider& b, bool enter) {
    Deliver(a.gameObject(), b, enter);
    if (Rigidbody* rb = a.attachedRigidbody(); rb && &rb->gameObject() != &a.gameObject())
        Deliver(rb->gameObject(), b, enter);
    Deliver(b.gameObject(), a, enter);
    if (Rigidbody* rb = b.attachedRigidbody(); rb && &rb->gameObject() != &b.gameObject())
        Deliver(rb->gameObject(), a, enter);
}

}  // namespace

// Finds all present trigger pairs anew and compares them with those of the step before, so enter
// and exit come from the difference instead of Box2D's contact events.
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
            // Colliders on one body move together and do not count as overlapping.
            if (!other || other == c || f->GetBody() == bc) continue;
            if (bc->GetType() == b2_staticBody && f->GetBody()->GetType() == b2_staticBody) continue;
            // The query matches bounding boxes only; this tests the real shapes at their current
            // poses.
            if (!b2TestOverlap(fc->GetShape(), 0, f->GetShape(), 0, bc->GetTransform(),
                               f->GetBody()->GetTransform()))
                continue;
            // Two triggers find each other once from each side. Putting the earlier serial first
            // makes both finds equal, so unique can remove one after sorting.
            m.current.push_back(c->serial_ < other->serial_ ? Impl::Pair{c, other} : Impl::Pair{other, c});
        }
    }
    std::sort(m.current.begin(), m.current.end(), Impl::PairLess);
    m.current.erase(std::unique(m.current.begin(), m.current.end(), Impl::PairEqual), m.current.end());
    m.entered.clear();
    m.exited.clear();
    // If the last step had 1-2 and 1-3 and this one has 1-3 and 2-3, then 2-3 has entered and 1-2
    // has exited.
    std::set_difference(m.current.begin(), m.current.end(), m.overlaps.begin(), m.overlaps.end(),
                        std::back_inserter(m.entered), Impl::PairLess);
    std::set_difference(m.overlaps.begin(), m.overlaps.end(), m.current.begin(), m.current.end(),
                        std::back_inserter(m.exited), Impl::PairLess);
    // Swapped before any listener runs, so that RemoveCollider, called from one, edits the list
    // the next step compares with. Exits are then reported before enters.
    m.overlaps.swap(m.current);
    // Listeners may disable colliders (which drops their pairs) or enable new ones.
    for (const Impl::Pair& p : m.exited)
        if (p.a->world_ == this && p.b->world_ == this) DeliverBoth(*p.a, *p.b, false);
    for (const Impl::Pair& p : m.entered)
        if (p.a->world_ == this && p.b->world_ == this) DeliverBoth(*p.a, *p.b, true);
}
}  // namespace ps
