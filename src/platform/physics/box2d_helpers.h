#pragma once
// Small helpers the physics world's parts share: conversions to and from Box2D, the collider a
// fixture stands for, the size and owner a collider is built with. Only for this folder's sources.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ps::physics_detail {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

inline Collider* ColliderOf(b2Fixture* f) {
    // Box2D 2.4 keeps user data as a uintptr_t; it holds the Collider pointer stored at creation.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Longest ray the broad phase is asked about.
inline constexpr float kLongestRay = 1e6f;
// Depth differences below this count as the same depth.
inline constexpr float kSameDepth = 1e-5f;

/// Scales that differ by rounding only (a turning body's lossy scale wobbles) count as equal.
inline bool SameScale(Vector3 a, Vector3 b) {
    auto same = [](float x, float y) {
        return std::abs(x - y) <= 1e-4f * std::max(1.0f, std::max(std::abs(x), std::abs(y)));
    };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

/// The size a collider's shape is built at: the lengths of its world axes, x negative when the
/// world mirrors it. Unlike lossyScale it stays put while a body under a mirrored parent turns.
inline Vector3 ShapeScale(const Transform& t) {
    const Affine& m = t.localToWorldMatrix();
    const Vector3 x{m.m[0][0], m.m[1][0], m.m[2][0]};
    const Vector3 y{m.m[0][1], m.m[1][1], m.m[2][1]};
    const Vector3 z{m.m[0][2], m.m[1][2], m.m[2][2]};
    const float sx = x.Length();
    return {x.Dot(y.Cross(z)) < 0 ? -sx : sx, y.Length(), z.Length()};
}

inline int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

/// Nearest Rigidbody with a live body on `c`'s object or above it.
inline Rigidbody* OwnerOf(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = ComponentAs<Rigidbody>(comp.get()); rb && rb->isSimulated()) return rb;
    return nullptr;
}

inline void Erase(auto& list, const auto* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

/// Collects every fixture whose box a query meets.
struct Collect final : b2QueryCallback {
    explicit Collect(std::vector<b2Fixture*>& found) : out(found) {}
    bool ReportFixture(b2Fixture* f) override {
        out.push_back(f);
        return true;
    }
    std::vector<b2Fixture*>& out;
};

}  // namespace ps::physics_detail
