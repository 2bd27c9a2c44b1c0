// PhysicsWorld: ray casts and point overlaps.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace ps {
using namespace physics_detail;

namespace {

/// Picks the better of two hits under a depth ray: nearer, then higher pick order, then newer.
bool Better(float t, const Collider& c, float bestT, const Collider* best, uint64_t serial,
            uint64_t bestSerial) {
    // With no best yet, bestT and bestSerial hold placeholders and must not be compared.
    if (!best) return true;
    // Depths within kSameDepth count as equal, so rounding noise does not override the pick order.
    if (t < bestT - kSameDepth) return true;
    if (t > bestT + kSameDepth) return false;
    if (c.pickOrder() != best->pickOrder()) return c.pickOrder() > best->pickOrder();
    return serial > bestSerial;
}

// Keeps the nearest accepted fixture. Box2D reports fixtures in no set order, so each accepted hit
// shortens the ray and later reports can only be nearer.
struct ClosestRay final : b2RayCastCallback {
    ClosestRay(LayerMask layers, QueryTriggers which) : mask(layers), triggers(which) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = ColliderOf(f);
        // Returning -1 makes Box2D skip this fixture and go on with the ray unshortened.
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

// Rays lying in the plane go to Box2D; others are tested against the z plane of each candidate
// collider. Distances are along the normalized direction, whatever length the caller passed.
std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
    const Vector3 d = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (d == Vector3{} || !(maxDistance > 0) || mask.IsEmpty()) return std::nullopt;
    // Brings in moved transforms and pending rebuilds first. Zero seconds leaves MovePosition
    // targets waiting for a real step.
    Prepare(0);
    // The cap turns an infinite distance into finite end points.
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
        // The fraction is relative to the ray as cast: 0.25 with a reach of 8 is a distance of 2.
        hit.distance = ray.hitFraction * reach;
        return hit;
    }

    // Through depth: each collider is met where the ray crosses its z plane.
    const Vector3 end = origin + d * reach;
    b2AABB box;
    // The box spans the ray's whole path in x and y. The margin keeps it from having no width when
    // the ray runs straight along z.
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
        // From z -10 with d.z 0.5, a collider at z 5 is met at t = 15 / 0.5 = 30. A negative t
        // lies behind the origin.
        const float t = (z - origin.z) / d.z;
        if (t < 0 || t > maxDistance) continue;
        const Vector3 p = origin + d * t;
        // The query only compares bounding boxes, so the exact shape is tested at the crossing
        // point.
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

// Appends to out without clearing it and returns how many were added, not the size of the list.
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
    // Separate from found, which OverlapPointAll clears and fills during the call below.
    std::vector<Collider*>& all = impl_->overlapScratch;
    all.clear();
    OverlapPointAll(point, mask, all, triggers);
    Collider* best = nullptr;
    float bestZ = 0;
    for (Collider* c : all) {
        // Here z takes the place of the ray distance in Better. With no collider at the point the
        // result stays null.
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
