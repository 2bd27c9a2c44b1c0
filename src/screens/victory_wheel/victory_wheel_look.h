#pragma once
// Builds the victory wheel as the victory screen shows it: a rim, eight coloured wedges with their
// "x N" multipliers, a hub, a fixed pointer at the top and the "+ N" value label with a coin under
// the wheel.
#include <vector>

#include "platform/base/math.h"
#include "screens/victory_wheel/victory_wheel_slot.h"

namespace ps {

class Transform;

class VictoryWheel;

struct VictoryWheelLookDef {
    ps::Vector2 position{0, 0};  // centre of the wheel in the parent, reference pixels
    float diameter = 640;        // reference pixels
    float spinSpeed = 120;       // degrees per second
    bool clockwise = true;       // turns about local -z when true, +z otherwise
    float valueFontSize = 110;   // reference pixels
};

/// Builds the wheel under `parent` (a UI element) with `slots`; the returned wheel lives on the
/// turning object, starts turning when that object is enabled, and its only value label is the one
/// under the wheel. The frame object holding everything is named "Victory Wheel".
VictoryWheel& BuildVictoryWheel(ps::Transform& parent, std::vector<VictoryWheelSlot> slots,
                                const VictoryWheelLookDef& def = {});

}  // namespace ps
