#pragma once
// Results and inputs of physics queries.
#include "platform/base/math.h"

namespace ps {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // valid until that collider is disabled or destroyed
    Vector3 point;                 // world point hit (z: the collider's z for depth rays)
    Vector3 normal;                // surface normal for in-plane rays; minus the ray direction for depth rays
    float distance = 0;            // along the ray from its origin, world units
};

/// A ray from a camera through a screen point (what a camera's ScreenPointToRay gives).
struct CameraRay {
    Vector3 origin;
    Vector3 direction;  // need not be unit length
};

/// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

}  // namespace ps
