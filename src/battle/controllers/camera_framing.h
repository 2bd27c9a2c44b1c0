#pragma once
// Where the battle camera stops during a level and what it must show there, and the framing that
// keeps all of it on screen: the camera pans only sideways, so one height and one size serve every
// stop of a level. The framing keeps what the player drags to inside the band the in-game HUD
// leaves free (below the title row, above the power-up button and the banner).
#include <span>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace ps {

struct Level;
class FloorController;
class InteractObjController;
class TowerController;

class TextLabel;

/// An axis-aligned world rectangle; an empty one has left > right.
struct WorldRect {
    float left = 1, bottom = 1, right = 0, top = 0;

    bool Empty() const { return left > right || bottom > top; }
    void Add(const WorldRect& other);
    /// True when the two come closer than `gapX` across or `gapY` up and down.
    bool Overlaps(const WorldRect& other, float gapX = 0, float gapY = 0) const;
};

/// The part of the 9:16 view, in fractions (0 bottom/left, 1 top/right), that the HUD leaves free.
struct ViewBand {
    float low = 0, high = 1, side = 0;
    float ground = 0;  ///< the towers' foundations may reach down to here, under `low`
};
/// Above the power-up button and the banner, below the title, objective and the corner buttons; the
/// foundations under the floors may stand lower, down to just over the power-up button.
inline constexpr ViewBand kHudFreeBand{
    .low = 400.0f / 1920.0f, .high = 1545.0f / 1920.0f, .side = 0.015f, .ground = 350.0f / 1920.0f};
/// The HUD's title and objective cover the view's top this far (a fraction of its height): nothing
/// drawn in the sky (clouds) stands behind them.
inline constexpr float kHudTextDepth = 290.0f / 1920.0f;
/// Width over height of the battle view.
inline constexpr float kViewAspect = 9.0f / 16.0f;

/// One place the camera stands during a level.
struct CameraStop {
    std::string name;        ///< "start", "preview", "Towers[2]", "boss"
    float x = 0;             ///< camera x
    int tower = -1;          ///< the tower whose floors are shown, -1 for none
    bool heroStart = false;  ///< the hero on its start floor is shown
    bool boss = false;       ///< the boss is shown
    bool hud = true;         ///< the in-game HUD is up
};

/// The stops of the built `level` (towers and markers in the scene) in the order the session makes
/// them, the first at `startX`.
std::vector<CameraStop> LevelCameraStops(const Level& level, float startX);

/// World rectangles of the things the player must see.
WorldRect FloorRect(const FloorController& floor);
/// The stone foundation under a tower's floors (empty for a tower without one).
WorldRect FoundationRect(const TowerController& tower);
WorldRect ObjectRect(const InteractObjController& object);
/// A number label's text box (its width estimated from the digits' advance).
WorldRect LabelRect(const TextLabel& label);
/// Everything shown at `stop`: floors with their objects and labels, the hero, the boss.
WorldRect StopContent(const Level& level, const CameraStop& stop);
/// The foundations under the towers shown at `stop`.
WorldRect StopFoundations(const Level& level, const CameraStop& stop);

struct CameraFrame {
    Vector3 start{};  ///< the camera at the first stop
    float size = 0;   ///< orthographic half height
};

/// The smallest change of `base` (never closer) that puts each stop's content inside `band` and its
/// `foundations` (one per stop, or none) over the band's ground line; the first stop's x moves to
/// centre its content when the content is too wide for the base size.
CameraFrame FrameStops(std::span<const CameraStop> stops, std::span<const WorldRect> contents,
                       CameraFrame base, ViewBand band = kHudFreeBand,
                       std::span<const WorldRect> foundations = {});

}  // namespace ps
