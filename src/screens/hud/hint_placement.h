#pragma once
// Where a tutorial hint's bubble and arrow go around the point the hint is placed at (the hero), so
// that neither covers a number the player must read. Plain geometry, in the local space of the HUD
// area.
#include <span>

#include "platform/base/math.h"
#include "platform/ui/rect.h"

namespace ps {

struct HintPlace {
    Vector2 bubble;     ///< the bubble's centre, from the hint's point
    Vector2 arrow;      ///< the arrow's centre, from the hint's point (under the bubble, towards the point)
    bool clear = true;  ///< false when no place cleared every number (the first place is given then)
};

/// Reference pixels between the bubble and a number or the area's edge.
inline constexpr float kHintClearance = 12;
/// The arrow's box (a square turned by 45 degrees) and how far under the bubble's middle it sits.
inline constexpr float kHintArrowSize = 50;
inline constexpr float kHintArrowBelow = 75;

/// The nearest place to the bubble's usual one (`usual` above `point`) whose bubble of `bubbleSize` and
/// arrow clear every rectangle of `numbers` and lie inside `area`: the bubble is moved up in steps, and
/// sideways, but never below the point; it always slides sideways to stay inside the area.
HintPlace PlaceHint(Vector2 point, Vector2 usual, Vector2 bubbleSize, const ui::Rect& area,
                    std::span<const ui::Rect> numbers);

}  // namespace ps
