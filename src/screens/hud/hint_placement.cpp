#include "screens/hud/hint_placement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ps {

namespace {

constexpr std::array<float, 8> kRises = {0, 60, 120, 180, 240, 300, 360, 420};
constexpr std::array<float, 7> kShifts = {0, -150, 150, -300, 300, -450, 450};

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

ui::Rect Around(Vector2 centre, Vector2 size, float margin) {
    return {centre.x - size.x * 0.5f - margin, centre.y - size.y * 0.5f - margin, size.x + 2 * margin,
            size.y + 2 * margin};
}

// The place with the bubble `by` from its usual one, slid sideways into the area.
HintPlace At(Vector2 point, Vector2 usual, Vector2 bubbleSize, const ui::Rect& area, Vector2 by) {
    Vector2 bubble{usual.x + by.x, usual.y + by.y};
    const float half = bubbleSize.x * 0.5f + kHintClearance;
    const float left = point.x + bubble.x - half, right = point.x + bubble.x + half;
    if (left < area.xMin()) bubble.x += area.xMin() - left;
    if (right > area.xMax()) bubble.x += area.xMax() - right;
    // The arrow hangs under the bubble, as near over the point as the bubble's width allows.
    const float reach = std::max(0.0f, bubbleSize.x * 0.5f - kHintArrowSize);
    return {bubble, {std::clamp(0.0f, bubble.x - reach, bubble.x + reach), bubble.y - kHintArrowBelow}, true};
}

bool Clear(const HintPlace& place, Vector2 point, Vector2 bubbleSize, const ui::Rect& area,
           std::span<const ui::Rect> numbers) {
    const ui::Rect bubble =
        Around({point.x + place.bubble.x, point.y + place.bubble.y}, bubbleSize, kHintClearance);
    const float arrowBox = kHintArrowSize * std::sqrt(2.0f);
    const ui::Rect arrow =
        Around({point.x + place.arrow.x, point.y + place.arrow.y}, {arrowBox, arrowBox}, kHintClearance);
    if (bubble.yMax() > area.yMax()) return false;
    for (const ui::Rect& number : numbers)
        if (Overlap(bubble, number) || Overlap(arrow, number)) return false;
    return true;
}

}  // namespace

HintPlace PlaceHint(Vector2 point, Vector2 usual, Vector2 bubbleSize, const ui::Rect& area,
                    std::span<const ui::Rect> numbers) {
    // Nearest first: the cost of a place is how far it moved, a step up counting as a step aside.
    struct Candidate {
        Vector2 by;
        float cost;
    };
    std::array<Candidate, kRises.size() * kShifts.size()> candidates{};
    size_t n = 0;
    for (float rise : kRises)
        for (float shift : kShifts) candidates[n++] = {{shift, rise}, std::abs(shift) + rise};
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    for (const Candidate& c : candidates) {
        const HintPlace place = At(point, usual, bubbleSize, area, c.by);
        if (Clear(place, point, bubbleSize, area, numbers)) return place;
    }
    HintPlace fallback = At(point, usual, bubbleSize, area, {});
    fallback.clear = false;
    return fallback;
}

}  // namespace ps
