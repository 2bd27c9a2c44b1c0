/*
 * Applies a small turn each frame, sized by the frame time so that the speed does not depend on
 * the frame rate. The turning itself is a free function that other code can call.
 */
#include "screens/widgets/spinning_object.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace ps {

void RotateAboutLocalAxis(ps::Transform& transform, ps::Vector3 axis, float degrees) {
    // A zero axis gives no direction to turn about, so the rotation is left alone.
    if (axis.Length() <= 0) return;
    // Multiplying on the right makes the axis local, so it turns along with the object.
    ps::Quaternion q = transform.localRotation() * ps::Quaternion::AngleAxis(degrees, axis);
    // Renormalise so endless turning does not drift.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n > 0) q = {q.x / n, q.y / n, q.z / n, q.w / n};
    transform.SetLocalRotation(q);
}

void SpinningObject::Update() {
    RotateAboutLocalAxis(transform(), axis, spinSpeed * time().deltaTime);
}

}  // namespace ps
