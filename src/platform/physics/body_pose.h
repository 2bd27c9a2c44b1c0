#pragma once
// The pose a body and its transform last agreed on. A transform that no longer matches it was
// moved from outside (the body follows); a body that no longer matches it was moved by the
// simulation (the transform follows).
#include "platform/base/math.h"

namespace ps {

struct BodyPose {
    Vector3 transformPosition;  // world position read back from the transform
    float transformAngle = 0;   // degrees about z, read back from the transform
    Vector2 bodyPosition;       // as given to or read from the body
    float bodyAngle = 0;        // radians, as given to or read from the body
    // The transform's world rotation when it last matched, so a still transform is known without
    // reading its angle back; all zero (no rotation is) until then.
    Quaternion transformRotation{0, 0, 0, 0};
};

}  // namespace ps
