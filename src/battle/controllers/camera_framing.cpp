#include "battle/controllers/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "battle/controllers/character.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/looks/label_metrics.h"
#include "battle/session/game_manager.h"
#include "model/level.h"
#include "platform/core/transform.h"
#include "platform/render/text_label.h"

namespace ps {
namespace {

// The roof drawn over a tower's top floor.
constexpr float kRoofHeight = 3.2f;
// A figure's extent around its feet, before its scale.
constexpr float kFigureHalfWidth = 0.9f;
// Measured upwards only, since a figure's position is at its feet.
constexpr float kFigureHeight = 2.8f;

// A tower without the wanted marker is aimed at by its own position.
Vector3 MarkerX(Transform* marker, const TowerController& tower) {
    return marker ? marker->position() : tower.transform().position();
}

// A floor without data still counts as a room. Objects that are inactive are left out, and so are
// disabled labels, so hidden things do not force a wider zoom.
void AddFloor(WorldRect& rect, const FloorController& floor) {
    rect.Add(FloorRect(floor));
    if (const Floor* data = floor.Data())
        for (const InteractObj& obj : data->Objs)
            if (const InteractObjController* object = ControllerOf(obj);
                object && object->gameObject().activeInHierarchy()) {
                rect.Add(ObjectRect(*object));
                if (object->hpText && object->hpText->enabled()) rect.Add(LabelRect(*object->hpText));
            }
}

// The floors are gathered in a rectangle of their own so that the roof is added to this tower's
// top, whatever `rect` already holds. A tower without floors gets no roof.
void AddTower(WorldRect& rect, const TowerController& tower) {
    WorldRect floors;
    for (const FloorController* floor : tower.GetAllFloorInTower()) AddFloor(floors, *floor);
    if (!floors.Empty()) floors.top += kRoofHeight;
    rect.Add(floors);
}

}  // namespace

// Grows this rectangle to cover both. Empty ones are handled apart so that their placeholder edges
// never enter the minimum and maximum.
void WorldRect::Add(const WorldRect& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

// The gaps widen the test: with edges at 2 and 2.5 and gapX 1, 2.5 < 3 counts as overlapping
// across. The comparisons are strict, so with no gap, rectangles that merely touch do not overlap.
bool WorldRect::Overlaps(const WorldRect& other, float gapX, float gapY) const {
    if (Empty() || other.Empty()) return false;
    return left < other.right + gapX && other.left < right + gapX && bottom < other.top + gapY &&
           other.bottom < top + gapY;
}

// Three towers without a boss give "start" showing tower 1, "preview" showing tower 2 and
// "Towers[2]". Two towers without a boss give only "start".
std::vector<CameraStop> LevelCameraStops(const Level& level, float startX) {
    std::vector<CameraStop> stops;
    const int towers = static_cast<int>(level.Towers.size());
    if (towers == 0) return stops;
    // With several towers, tower 0 is where the hero begins, and the first stop shows tower 1
    // beside it. A lone tower is shown itself.
    stops.push_back({.name = "start", .x = startX, .tower = towers == 1 ? 0 : 1, .heroStart = true});
    const TowerController* last = ControllerOf(level.Towers.back());
    if (!last) return stops;
    if (towers > 2 || level.boss.hasBoss) {
        const Vector3 p =
            MarkerX(level.boss.hasBoss ? last->cameraHasBossPosition : last->cameraPointStart, *last);
        stops.push_back({.name = "preview",
                         .x = p.x,
                         .tower = level.boss.hasBoss ? -1 : towers - 1,
                         .boss = level.boss.hasBoss,
                         .hud = false});
    }
    // Begins at 2 because the start stop already covers towers 0 and 1.
    for (int k = 2; k < towers; ++k)
        if (const TowerController* tower = ControllerOf(level.Towers[static_cast<size_t>(k)]))
            stops.push_back({.name = "Towers[" + std::to_string(k) + "]",
                             .x = MarkerX(tower->cameraPointNext, *tower).x,
                             .tower = k});
    if (level.boss.hasBoss)
        stops.push_back({.name = "boss",
                         .x = MarkerX(last->cameraHasFightWithBossPosition, *last).x,
                         .boss = true,
                         .hud = false});
    return stops;
}

WorldRect FloorRect(const FloorController& floor) {
    const Vector3 p = floor.transform().position();
    const float half = floor.roomWidth * 0.5f;
    return {p.x - half, p.y, p.x + half, p.y + floor.WorldSize().y};
}

WorldRect FoundationRect(const TowerController& tower) {
    if (!tower.foundation) return {};
    const Vector3 p = tower.foundation->position();
    const Vector3 scale = tower.foundation->lossyScale();
    const float half = tower.foundationWidth * 0.5f * std::abs(scale.x);
    return {p.x - half, p.y - tower.foundationDepth * std::abs(scale.y), p.x + half, p.y};
}

WorldRect ObjectRect(const InteractObjController& object) {
    const Vector3 p = object.transform().position();
    const Vector3 scale = object.transform().lossyScale();
    const float half = kFigureHalfWidth * std::abs(scale.x);
    return {p.x - half, p.y, p.x + half, p.y + kFigureHeight * std::abs(scale.y)};
}

// The label is centred vertically on its anchor, and the alignment decides which way the text
// runs: for a width of 4 and an anchor at 10, left gives 10 to 14, centre 8 to 12, right 6 to 10.
WorldRect LabelRect(const TextLabel& label) {
    const Transform& t = label.transform();
    const float em = label.fontSize() * std::abs(t.lossyScale().y);
    const Vector3 anchor = t.TransformPoint({label.settings().offset.x, label.settings().offset.y, 0});
    const float width = em * LabelWidthEm(label.text());
    float left = anchor.x - width * 0.5f;
    if (label.alignment() == TextAlign::Left) left = anchor.x;
    if (label.alignment() == TextAlign::Right) left = anchor.x - width;
    return {left, anchor.y - em * 0.5f, left + width, anchor.y + em * 0.5f};
}

// Joins whatever the stop asks for: a tower, the hero's first floor with the hero and points
// label, and the boss with its label. The bounds check also skips the -1 of a boss preview, which
// has no tower.
WorldRect StopContent(const Level& level, const CameraStop& stop) {
    WorldRect rect;
    if (stop.tower >= 0 && stop.tower < static_cast<int>(level.Towers.size()))
        if (const TowerController* tower = ControllerOf(level.Towers[static_cast<size_t>(stop.tower)]))
            AddTower(rect, *tower);
    if (stop.heroStart && !level.Towers.empty() && !level.Towers[0].Floors.empty())
        if (const FloorController* start = ControllerOf(level.Towers[0].Floors[0])) AddFloor(rect, *start);
    if (stop.heroStart)
        if (const Character* hero = GameManager::Character()) {
            const Vector3 p = hero->transform().position();
            rect.Add({p.x - kFigureHalfWidth, p.y, p.x + kFigureHalfWidth, p.y + kFigureHeight});
            if (hero->pointText) rect.Add(LabelRect(*hero->pointText));
        }
    if (stop.boss && level.boss.hasBoss)
        if (const InteractObjController* boss = ControllerOf(level.boss.bossObj)) {
            rect.Add(ObjectRect(*boss));
            if (boss->hpText) rect.Add(LabelRect(*boss->hpText));
        }
    return rect;
}

WorldRect StopFoundations(const Level& level, const CameraStop& stop) {
    WorldRect rect;
    auto add = [&](int index) {
        if (index >= 0 && index < static_cast<int>(level.Towers.size()))
            if (const TowerController* tower = ControllerOf(level.Towers[static_cast<size_t>(index)]))
                rect.Add(FoundationRect(*tower));
    };
    add(stop.tower);
    if (stop.heroStart && stop.tower != 0) add(0);
    return rect;
}

CameraFrame FrameStops(std::span<const CameraStop> stops, std::span<const WorldRect> contents,
                       CameraFrame base, ViewBand band, std::span<const WorldRect> foundations) {
    CameraFrame frame = base;
    if (stops.empty() || contents.size() != stops.size() || !(base.size > 0)) return frame;
    const float across = 1 - 2 * band.side;
    // Half height needed to show a content `rect` from camera x `x` across the band's width.
    auto sizeAcross = [&](float x, const WorldRect& rect) {
        if (rect.Empty()) return 0.0f;
        const float reach = std::max(x - rect.left, rect.right - x);
        return reach / across / kViewAspect;
    };
    float needed = 0;
    for (size_t i = 1; i < stops.size(); ++i) needed = std::max(needed, sizeAcross(stops[i].x, contents[i]));
    const WorldRect& first = contents[0];
    if (!first.Empty() && sizeAcross(base.start.x, first) > std::max(needed, base.size))
        frame.start.x = (first.left + first.right) * 0.5f;  // centred, the preview comes back here
    needed = std::max(needed, sizeAcross(frame.start.x, first));

    WorldRect all;
    for (const WorldRect& rect : contents) all.Add(rect);
    if (all.Empty()) return frame;
    needed = std::max(needed, (all.top - all.bottom) / (2 * (band.high - band.low)));
    WorldRect ground;
    for (const WorldRect& rect : foundations) ground.Add(rect);
    if (!ground.Empty() && ground.bottom < all.bottom)
        needed = std::max(needed, (all.top - ground.bottom) / (2 * (band.high - band.ground)));
    frame.size = std::max(base.size, needed);
    // Camera heights that keep the top under the band's top and the bottom over its bottom (the
    // foundations over the ground line).
    const float lowest = all.top + frame.size - 2 * frame.size * band.high;
    float highest = all.bottom + frame.size - 2 * frame.size * band.low;
    if (!ground.Empty())
        highest = std::min(highest, ground.bottom + frame.size - 2 * frame.size * band.ground);
    frame.start.y = std::clamp(base.start.y, lowest, std::max(lowest, highest));
    return frame;
}

}  // namespace ps
