#include "battle/looks/battle_look.h"

#include <algorithm>
#include "battle/looks/lift_off.h"

#include <string>
#include <tuple>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/render/shape_renderer.h"

namespace ps {

namespace {
using ps::Color;
using ps::ShapeDef;
using ps::ShapeKind;
using ps::Vector2;

// The position is relative to the parent, so the whole look moves with the floor, tower or level
// it was built on.
ps::GameObject& Child(ps::GameObject& parent, const char* name, ps::Vector3 local = {}) {
    ps::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(local);
    return child;
}

// One object may carry many shapes, so the centre is stored as an offset inside the shape instead
// of moving the object. A radius of 0 selects the plain rectangle, and the default outline is
// invisible.
void Rect(ps::GameObject& o, Vector2 centre, Vector2 size, Color color, int layer, int order = 0,
          float radius = 0, Color outline = Color::Clear(), float outlineWidth = 0) {
    o.AddComponent<ps::ShapeRenderer>(
        ShapeDef{.kind = radius > 0 ? ShapeKind::RoundedRectangle : ShapeKind::Rectangle,
                 .size = size,
                 .cornerRadius = radius,
                 .offset = centre,
                 .color = color,
                 .outlineColor = outline,
                 .outlineWidth = outlineWidth,
                 .sortingLayer = layer,
                 .orderInLayer = order});
}

// Points are in the object's own space; there is no separate centre.
void Polygon(ps::GameObject& o, std::vector<Vector2> points, Color color, int layer, int order = 0,
             Color outline = Color::Clear(), float outlineWidth = 0) {
    o.AddComponent<ps::ShapeRenderer>(ShapeDef{.kind = ShapeKind::Polygon,
                                               .points = std::move(points),
                                               .color = color,
                                               .outlineColor = outline,
                                               .outlineWidth = outlineWidth,
                                               .sortingLayer = layer,
                                               .orderInLayer = order});
}

void Circle(ps::GameObject& o, Vector2 centre, float diameter, Color color, int layer, int order = 0) {
    o.AddComponent<ps::ShapeRenderer>(ShapeDef{.kind = ShapeKind::Circle,
                                               .size = {diameter, diameter},
                                               .offset = centre,
                                               .color = color,
                                               .sortingLayer = layer,
                                               .orderInLayer = order});
}

// Alpha is left alone, so a see-through colour stays as see-through as it was.
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// White takes on the colour's own alpha before mixing; otherwise lightening a translucent colour
// would also make it more solid.
Color Lighter(Color c, float t) {
    return Color::Lerp(c, Color::White().WithAlpha(c.a), t);
}

// Room, blocks and gate are all laid out from the pillar and board sizes, so changing one of these
// moves them together.
constexpr float kWall = 0.42f;  // side pillars
constexpr float kPlank = 0.5f;  // floor board the figures stand on
constexpr float kLine = 0.2f;   // border lines

// Courses of blocks on the side pillars and the lintel: small bricks, or big stones.
void DrawBlocks(ps::GameObject& body, const FloorTemplate& t, Color shade, bool stone) {
    const float half = t.width / 2;
    const float course = stone ? 0.9f : 0.55f;
    const float blockW = kWall * (stone ? 0.7f : 0.55f);
    const float radius = stone ? 0.1f : 0.05f;
    int row = 0;
    // A course is started while 0.6 of its height still fits below the lintel, so the top block
    // may reach a little way into it.
    for (float y = kPlank + 0.12f; y + course * 0.6f < t.height - kWall; y += course, ++row) {
        // Alternate rows shift left and right by 0.03, which keeps the courses from looking ruled.
        const float nudge = (row % 2) ? 0.03f : -0.03f;
        for (float side : {-1.f, 1.f})
            Rect(body, {side * (half - kWall / 2) + nudge, y + course * 0.4f}, {blockW, course * 0.78f},
                 shade, BattleSorting::Wall, 2, radius);
    }
    const float blockL = stone ? 1.1f : 0.62f;
    const float stepL = blockL + (stone ? 0.15f : 0.28f);
    // The extra 0.01 keeps a last block that fits exactly from being lost to rounding. On a floor
    // 6 wide, small bricks start at -2.27 and step by 0.9, which gives six of them.
    for (float x = -half + kWall + blockL / 2; x + blockL / 2 < half - kWall + 0.01f; x += stepL)
        Rect(body, {x, t.height - kWall / 2}, {blockL, kWall * 0.55f}, shade, BattleSorting::Wall, 2, radius);
}

// A wall torch on each pillar: warm light for the room. It hangs on the pillar itself, clear of the
// room where the number labels stand.
void DrawTorches(ps::GameObject& body, const FloorTemplate& t) {
    // The torches share the room's layer, which is in front of the pillar's blocks, and their
    // orders start above the room's own panels.
    const float x = t.width / 2 - kWall / 2;
    const float y = t.height * 0.7f;
    for (float side : {-1.f, 1.f}) {
        Circle(body, {side * x, y + 0.3f}, 0.5f, Color::Hex(0xFFB347).WithAlpha(0.12f), BattleSorting::Room,
               3);
        Rect(body, {side * x, y - 0.1f}, {0.1f, 0.45f}, Color::Hex(0x3B2A1E), BattleSorting::Room, 4);
        Circle(body, {side * x, y + 0.26f}, 0.2f, Color::Hex(0xFF8C1A), BattleSorting::Room, 5);
        Circle(body, {side * x, y + 0.29f}, 0.1f, Color::Hex(0xFFE27A), BattleSorting::Room, 6);
    }
}

void DrawRoof(ps::GameObject& body, const FloorTemplate& t, Color roof) {
    const float half = t.width / 2 + 0.7f;
    const float h = t.height;
    const Color dark = Darker(roof, 0.62f);
    Polygon(body, {{-half, h - 0.1f}, {half, h - 0.1f}, {0, h + 3.1f}}, roof, BattleSorting::Wall, 3, dark,
            0.18f);
    // tile rows
    for (int i = 1; i <= 3; ++i) {
        const float y = h - 0.1f + static_cast<float>(i) * 0.78f;
        const float w = half * (1 - static_cast<float>(i) * 0.78f / 3.2f);
        Rect(body, {0, y}, {w * 2 - 0.3f, 0.12f}, dark, BattleSorting::Wall, 4);
    }
    // flag
    Rect(body, {0, h + 3.6f}, {0.12f, 1.2f}, Color::Hex(0x4A3A2A), BattleSorting::Wall, 2);
    Polygon(body, {{0.06f, h + 4.2f}, {1.1f, h + 3.9f}, {0.06f, h + 3.6f}}, Color::Hex(0xFFD23F),
            BattleSorting::Wall, 2);
}
}  // namespace

FloorParts BuildFloorLook(ps::GameObject& floor, const FloorTemplate& t) {
    FloorParts parts;
    const float half = t.width / 2;
    const float h = t.height;
    const Color wall = ParseHexColor(t.wallColor);
    const Color shade = ParseHexColor(t.wallShade);
    const Color room = ParseHexColor(t.roomColor);
    const Color plank = ParseHexColor(t.plankColor);
    const Color line = ParseHexColor(t.lineColor);

    ps::GameObject& body = Child(floor, "Body");
    parts.body = &body.transform();
    Rect(body, {0, h / 2}, {t.width, h}, wall, BattleSorting::Wall, 0, 0.12f, Darker(wall, 0.7f), 0.08f);
    // The room the figures stand in: darker at the back, lit towards the floor.
    const Vector2 roomSize{t.width - 2 * kWall, h - kPlank - kWall};
    const float roomY = kPlank + roomSize.y / 2;
    Rect(body, {0, roomY}, roomSize, room, BattleSorting::Room, 0, 0.2f);
    Rect(body, {0, kPlank + roomSize.y * 0.3f}, {roomSize.x - 0.3f, roomSize.y * 0.55f}, Lighter(room, 0.12f),
         BattleSorting::Room, 1, 0.25f);
    Rect(body, {0, kPlank + roomSize.y - 0.12f}, {roomSize.x, 0.24f}, Darker(room, 0.6f), BattleSorting::Room,
         2);
    DrawBlocks(body, t, shade, t.style == FloorStyle::Stone);
    DrawTorches(body, t);
    // Floor board with a lit top edge.
    Rect(body, {0, kPlank / 2}, {t.width + 0.2f, kPlank}, plank, BattleSorting::Wall, 5, 0.08f);
    Rect(body, {0, kPlank - 0.06f}, {t.width + 0.2f, 0.12f}, Lighter(plank, 0.3f), BattleSorting::Wall, 6);
    if (t.roof) {
        ps::GameObject& roof = Child(body, "Roof");
        DrawRoof(roof, t, ParseHexColor(t.roofColor));
        roof.AddComponent<LiftOff>();
        parts.roof = &roof;
    }

    if (t.lines) {
        parts.lineBottom = &Child(floor, "LineBottom");
        Rect(*parts.lineBottom, {0, kLine / 2}, {t.width, kLine}, line, BattleSorting::Lines);
        parts.lineLeft = &Child(floor, "LineLeft");
        Rect(*parts.lineLeft, {-half + kLine / 2, h / 2}, {kLine, h}, line, BattleSorting::Lines);
        parts.lineRight = &Child(floor, "LineRight");
        Rect(*parts.lineRight, {half - kLine / 2, h / 2}, {kLine, h}, line, BattleSorting::Lines);
        parts.linetop = &Child(floor, "LineTop");
        Rect(*parts.linetop, {0, h - kLine / 2}, {t.width, kLine}, line, BattleSorting::Lines);
        for (ps::GameObject* l : {parts.lineBottom, parts.lineLeft, parts.lineRight, parts.linetop})
            l->SetActive(false);

        const Color drop = ParseHexColor(t.dropColor);
        const Color hover = ParseHexColor(t.hoverColor);
        parts.overlays[0] = &Child(floor, "DropOverlay");
        Rect(*parts.overlays[0], {0, h / 2}, {t.width + 0.3f, h + 0.3f}, drop, BattleSorting::Overlay, 0,
             0.3f, Lighter(drop, 0.5f).WithAlpha(0.95f), 0.16f);
        parts.overlays[1] = &Child(floor, "HoverOverlay");
        Rect(*parts.overlays[1], {0, h / 2}, {t.width + 0.5f, h + 0.5f}, hover, BattleSorting::Overlay, 1,
             0.35f, Lighter(hover, 0.4f).WithAlpha(1), 0.3f);
        parts.overlays[0]->SetActive(false);
        parts.overlays[1]->SetActive(false);
    }

    if (t.gate) {
        const Color iron = ParseHexColor(t.gateColor);
        ps::GameObject& gate = Child(floor, "Gate");
        // Bars hang from the ceiling so that shrinking them on y draws them up.
        ps::GameObject& bars = Child(gate, "Bars", {0, h - kWall, 0});
        const float drop = h - kWall - kPlank;
        const int count = static_cast<int>(roomSize.x / 0.62f);
        const float step = roomSize.x / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float x = -roomSize.x / 2 + step * (static_cast<float>(i) + 0.5f);
            Rect(bars, {x, -drop / 2}, {0.16f, drop}, iron, BattleSorting::Gate, 0, 0.06f);
            Rect(bars, {x - 0.03f, -drop / 2}, {0.05f, drop}, Lighter(iron, 0.35f), BattleSorting::Gate, 1);
        }
        for (float y : {0.22f, 0.55f, 0.88f})
            Rect(bars, {0, -drop * y}, {roomSize.x, 0.18f}, Darker(iron, 0.8f), BattleSorting::Gate, 2,
                 0.05f);
        // Padlock in the middle.
        Circle(bars, {0, -drop * 0.55f + 0.32f}, 0.62f, Color::Hex(0xB8871F), BattleSorting::Gate, 3);
        Circle(bars, {0, -drop * 0.55f + 0.32f}, 0.34f, Darker(iron, 0.8f), BattleSorting::Gate, 4);
        Rect(bars, {0, -drop * 0.55f - 0.1f}, {0.9f, 0.7f}, Color::Hex(0xF2C14E), BattleSorting::Gate, 5,
             0.12f, Color::Hex(0x9C6B12), 0.07f);
        Circle(bars, {0, -drop * 0.55f - 0.05f}, 0.16f, Color::Hex(0x3B2A08), BattleSorting::Gate, 6);
        parts.gate = &gate;
        gate.SetActive(false);
    }
    return parts;
}

TowerLookParts BuildTowerLook(ps::GameObject& tower, const TowerTemplate& t) {
    constexpr float kDepth = 0.9f;
    const float width = t.footprint * 0.86f;
    const Color stone = ParseHexColor(t.foundationColor);
    ps::GameObject& base = Child(tower, "Foundation", {t.floorsX, 0, 0});
    Rect(base, {0, -kDepth / 2}, {width, kDepth}, stone, BattleSorting::Foundation, 0, 0.15f,
         Darker(stone, 0.7f), 0.08f);
    Rect(base, {0, -0.12f}, {width - 0.2f, 0.16f}, Lighter(stone, 0.25f), BattleSorting::Foundation, 1);
    return {&base.transform(), width, kDepth};
}

LevelLookParts BuildLevelLook(ps::GameObject& level, const LevelTemplate& t) {
    const Color skyTop = ParseHexColor(t.skyTop);
    const Color skyBottom = ParseHexColor(t.skyBottom);
    const Color hill = ParseHexColor(t.hillColor);
    const Color grass = ParseHexColor(t.grassColor);
    const Color dirt = ParseHexColor(t.dirtColor);
    // Beyond the ground range the sky, hills and ground go on: a zoomed-out view never ends in an edge.
    constexpr float kBeyond = 400, kHigh = 600, kDeep = 300;
    const BackdropExtent extent{t.groundFrom - kBeyond, -kDeep, t.groundTo + kBeyond, kHigh};
    const float width = extent.right - extent.left;
    const float mid = (extent.left + extent.right) / 2;

    ps::GameObject& sky = Child(level, "Sky");
    // Smooth enough on any screen: thin bands from the zenith colour at y 44 down to the horizon.
    constexpr int kBands = 32;
    constexpr float kTop = 44, kBand = kTop / kBands;
    Rect(sky, {mid, (kTop + kHigh) / 2}, {width, kHigh - kTop + 0.5f}, skyTop, BattleSorting::Sky, 0);
    for (int i = 0; i < kBands; ++i) {
        const float f = static_cast<float>(i) / (kBands - 1);
        Rect(sky, {mid, kTop - (static_cast<float>(i) + 0.5f) * kBand}, {width, kBand + 0.05f},
             Color::Lerp(skyTop, skyBottom, f), BattleSorting::Sky, i + 1);
    }
    // Clouds in one loose row, over every sky band (lowered, they reach the bands near the horizon);
    // the level lowers the row under the HUD's texts once its camera is set.
    ps::GameObject& clouds = Child(level, "Clouds");
    float cloudsTop = 0;
    for (float x = t.groundFrom + 6; x < t.groundTo; x += 23) {
        const float y = 26 - 1.5f * static_cast<float>((static_cast<int>(x) / 23) % 3);
        for (auto [dx, dy, d] :
             {std::tuple{0.f, 0.f, 4.f}, {2.6f, 0.8f, 4.6f}, {5.2f, 0.f, 3.6f}, {2.6f, -0.6f, 4.f}}) {
            Circle(clouds, {x + dx, y + dy}, d, Color::White().WithAlpha(0.9f), BattleSorting::Sky,
                   kBands + 1);
            cloudsTop = std::max(cloudsTop, y + dy + d / 2);
        }
    }
    // Hills along the whole width; beyond the ground range they are fewer and larger.
    ps::GameObject& hills = Child(level, "Hills");
    for (float x = t.groundFrom; x < t.groundTo; x += 17)
        Circle(hills, {x, -2}, static_cast<float>(22 + 6 * ((static_cast<int>(x - t.groundFrom) / 17) % 2)),
               Darker(hill, 0.92f), BattleSorting::Hills, 0);
    for (float x = t.groundFrom + 8; x < t.groundTo; x += 19)
        Circle(hills, {x, -4}, 18, hill, BattleSorting::Hills, 1);
    for (float side : {-1.f, 1.f})
        for (float d = 30; d < kBeyond + 40; d += 45) {
            const float x = side < 0 ? t.groundFrom - d + 20 : t.groundTo + d - 20;
            Circle(hills, {x, -6}, 46, Darker(hill, 0.92f), BattleSorting::Hills, 0);
            Circle(hills, {x + 22 * side, -10}, 38, hill, BattleSorting::Hills, 1);
        }

    ps::GameObject& ground = Child(level, "Ground");
    Rect(ground, {mid, -kDeep / 2}, {width, kDeep}, dirt, BattleSorting::Ground, 0);
    Rect(ground, {mid, -0.6f}, {width, 1.4f}, grass, BattleSorting::Ground, 1);
    Rect(ground, {mid, -0.05f}, {width, 0.3f}, Lighter(grass, 0.25f), BattleSorting::Ground, 2);
    for (float x = t.groundFrom + 1.5f; x < t.groundTo; x += 3.7f)
        Circle(ground, {x, -3.2f - (static_cast<float>(static_cast<int>(x) % 3) * 1.4f)}, 0.7f,
               Darker(dirt, 0.78f), BattleSorting::Ground, 3);
    return {extent, &clouds.transform(), cloudsTop};
}

// A gate that is switched on again starts with its bars at full length.
void GateLook::OnEnable() {
    if (bars) bars->SetLocalScale(ps::Vector3::One());
}

// At phase 0.5 the bars are 0.54 of their length, and at the end a stub of 0.08 remains at the
// ceiling. In any other state they are drawn at full length.
void GateLook::Update() {
    if (!anim || !bars) return;
    const float lift = anim->CurrentState() == "Opening" ? anim->Phase() : 0.f;
    bars->SetLocalScale({1, 1 - 0.92f * lift, 1});
}

}  // namespace ps
