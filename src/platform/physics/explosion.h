#pragma once
// The force an explosion puts on a body, the rule behind Rigidbody::AddExplosionForce.
#include "platform/base/math.h"

namespace ps {

/// Force on a body whose centre of mass is at `body`, from an explosion of strength `force` at
/// `center` with `radius`:
/// - magnitude `force` × (1 − distance ÷ radius), falling linearly to 0 at the radius and 0 beyond;
///   a radius of 0 (or less) applies the full force at any distance;
/// - direction from the explosion to the body, where for the direction only the centre is taken
///   `upwardsModifier` units lower (a positive modifier lifts bodies);
/// - zero when the body sits on the (shifted) centre.
Vector3 ExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, Vector3 body);

}  // namespace ps
