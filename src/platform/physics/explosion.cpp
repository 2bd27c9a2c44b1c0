/*
 * Scales a unit direction by a strength that fades linearly with distance.
 */
#include "platform/physics/explosion.h"

namespace ps {

Vector3 ExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, Vector3 body) {
    float scale = 1;
    if (radius > 0) {
        const float distance = Vector3::Distance(center, body);
        if (distance >= radius) return {};
        // At distance 1 with radius 4, scale is 0.75.
        scale = 1 - distance / radius;
    }
    const Vector3 from = center - Vector3{0, upwardsModifier, 0};
    return (body - from).Normalized() * (force * scale);
}

}  // namespace ps
