#pragma once
// Where the in-game HUD's parts stand on the reference canvas: the level title and the objective at
// the top, restart and skip in the top corners with home under restart and pause under skip, power-up
// at the bottom.
// The battle camera keeps the level out of these areas.
#include <array>

#include "platform/ui/rect_layout.h"

namespace ps {

namespace hud_layout {

inline constexpr ps::ui::RectSpec kTitle{
    .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -110}, .sizeDelta = {520, 110}};
inline constexpr ps::ui::RectSpec kObjective{
    .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -212}, .sizeDelta = {620, 104}};
inline constexpr ps::ui::RectSpec kRestart{
    .anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {110, -130}, .sizeDelta = {170, 150}};
inline constexpr ps::ui::RectSpec kSkip{
    .anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-130, -130}, .sizeDelta = {170, 150}};
inline constexpr ps::ui::RectSpec kHome{
    .anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {100, -300}, .sizeDelta = {150, 110}};
inline constexpr ps::ui::RectSpec kPause{
    .anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-100, -300}, .sizeDelta = {150, 110}};
inline constexpr ps::ui::RectSpec kPowerUp{
    .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, 265}, .sizeDelta = {420, 150}};

struct Area {
    const char* name;
    ps::ui::RectSpec placement;
};
/// Every part the level must stay clear of (the banner is the ad network's own strip).
inline constexpr std::array<Area, 7> kAreas{{{"the title", kTitle},
                                             {"the objective", kObjective},
                                             {"Retry", kRestart},
                                             {"Skip", kSkip},
                                             {"Home", kHome},
                                             {"Pause", kPause},
                                             {"Power Up", kPowerUp}}};

/// `placement` on the full reference canvas, in fractions of its width and height (0 bottom-left).
constexpr ps::ui::Rect Fraction(const ps::ui::RectSpec& placement) {
    const ps::Vector2 canvas = ps::ui::kReferenceResolution;
    const ps::ui::RectPlacement placed = ps::ui::PlaceRect(ps::ui::Rect{0, 0, canvas.x, canvas.y}, placement);
    return ps::ui::Rect{(placed.localPosition.x + placed.rect.x) / canvas.x,
                        (placed.localPosition.y + placed.rect.y) / canvas.y, placed.rect.width / canvas.x,
                        placed.rect.height / canvas.y};
}

}  // namespace hud_layout

}  // namespace ps
