#include "castle/castle_prefabs.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>

#include "battle/looks/battle_look.h"
#include "battle/looks/figure_builder.h"
#include "battle/looks/figure_pose.h"
#include "battle/templates/battle_templates.h"
#include "battle/templates/figure_template_file.h"
#include "castle/ally_in_castle_controller.h"
#include "castle/castle_controller.h"
#include "castle/castle_floor.h"
#include "castle/drag_character_dance_controller.h"
#include "castle/fill_bar.h"
#include "castle/gold_burst.h"
#include "castle/money_ui_in_castle.h"
#include "data/game_data_assets.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/text_label.h"
#include "platform/ui/localized_text.h"
#include "screens/appearance/appearance_library.h"
#include "screens/appearance/character_appearance.h"

namespace ps {

namespace {

// The position is relative to the parent, so a nested part moves and scales with whatever holds
// it.
GameObject& Child(GameObject& parent, const std::string& name, Vector2 at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition({at.x, at.y, 0});
    return o;
}

// Returns the renderer rather than the object, which lets BuildBar take the transform of its fill
// from the result.
ShapeRenderer& Shape(GameObject& parent, const std::string& name, Vector2 at, ShapeDef def) {
    return Child(parent, name, at).AddComponent<ShapeRenderer>(std::move(def));
}

// Shapes are laid out by their centre. The castle's ground, for instance, is 8 high at y -4, which
// puts its top edge at y 0.
ShapeDef Box(Vector2 size, Color color, int layer, int order = 0) {
    return {.kind = ShapeKind::Rectangle,
            .size = size,
            .color = color,
            .sortingLayer = layer,
            .orderInLayer = order};
}

// Without the last two arguments the outline is clear and has width 0, so only callers that pass
// both a colour and a width get a visible rim.
ShapeDef Rounded(Vector2 size, float radius, Color color, int layer, int order = 0,
                 Color outline = Color::Clear(), float outlineWidth = 0) {
    return {.kind = ShapeKind::RoundedRectangle,
            .size = size,
            .cornerRadius = radius,
            .color = color,
            .outlineColor = outline,
            .outlineWidth = outlineWidth,
            .sortingLayer = layer,
            .orderInLayer = order};
}

// Points are relative to the child's own position, not centred for the caller. A banner can
// therefore start at y 0 and hang down to -1.1 from the spot it is given.
ShapeDef Polygon(std::vector<Vector2> points, Color color, int layer, int order = 0) {
    return {.kind = ShapeKind::Polygon,
            .points = std::move(points),
            .color = color,
            .sortingLayer = layer,
            .orderInLayer = order};
}

// Takes the diameter, not the radius. A clear fill with an outline gives a ring, which is how
// BuildLock draws the shackle.
ShapeDef Circle(float diameter, Color color, int layer, int order = 0, Color outline = Color::Clear(),
                float width = 0) {
    return {.kind = ShapeKind::Circle,
            .size = {diameter, diameter},
            .color = color,
            .outlineColor = outline,
            .outlineWidth = width,
            .sortingLayer = layer,
            .orderInLayer = order};
}

// Labels share order 2 on the Labels layer, which keeps the text above the plates at order 0 and
// the coin, play sign and bar fills at order 1.
TextLabel& Label(GameObject& parent, const std::string& name, Vector2 at, const std::string& text, float size,
                 Color color) {
    return Child(parent, name, at)
        .AddComponent<TextLabel>(TextLabelDef{.text = text,
                                              .color = color,
                                              .fontSize = size,
                                              .shadowColor = Color::Hex(0x1b1b24).WithAlpha(0.8f),
                                              .sortingLayer = BattleSorting::Labels,
                                              .orderInLayer = 2});
}

constexpr Color kOutline = Color::Hex(0x1b1b24);
constexpr Color kBarBack = Color::Hex(0x1b1b24);
constexpr Color kAdsOrange = Color::Hex(0xff9f1c);
constexpr Color kCoinRim = Color::Hex(0xc98a0b);

// The game's one coin (the counters' icon) in the world: rim, face, upright mark and shine.
void Coin(GameObject& parent, const std::string& name, Vector2 at, float diameter, int order) {
    GameObject& coin = Child(parent, name, at);
    const float d = diameter;
    Shape(coin, "Rim", {0, 0}, Circle(d, Color::Hex(0xC98A12), BattleSorting::Labels, order));
    Shape(coin, "Face", {0, d * 0.03f},
          Circle(d * 0.86f, Color::Hex(0xF7C531), BattleSorting::Labels, order + 1));
    Shape(coin, "Mark", {0, d * 0.03f},
          Rounded({d * 0.18f, d * 0.5f}, d * 0.09f, Color::Hex(0xC98A12), BattleSorting::Labels, order + 2));
    Shape(coin, "Shine", {-d * 0.2f, d * 0.24f},
          Circle(d * 0.16f, Color::White().WithAlpha(0.7f), BattleSorting::Labels, order + 3));
}

// The dark back is 0.16 larger than the fill in both directions, leaving a rim of 0.08 all round.
// The back has order 0 and the fill order 1, so the fill is drawn on top.
FillBar& BuildBar(GameObject& parent, const std::string& name, Vector2 at, float width, Color fillColor) {
    GameObject& bar = Child(parent, name, at);
    bar.AddComponent<ShapeRenderer>(
        Rounded({width + 0.16f, 0.42f}, 0.2f, kBarBack, BattleSorting::Labels, 0));
    ShapeRenderer& fill =
        Shape(bar, "Fill", {0, 0}, Rounded({width, 0.26f}, 0.13f, fillColor, BattleSorting::Labels, 1));
    FillBar& component = bar.AddComponent<FillBar>();
    component.fill = &fill.transform();
    // Has to equal the width the fill was drawn with above, since it describes the full bar to
    // FillBar.
    component.width = width;
    // Comes after fill and width are assigned, so that the bar is complete when it is set to
    // empty.
    component.SetFillAmount(0);
    return component;
}

// The price widget: the advertisement sign or the coin and price, and the two bars.
MoneyUIInCastle& BuildMoneyUI(GameObject& floor, const CastleTemplate& castle) {
    GameObject& widget = Child(floor, "MoneyUI", {0.35f, 0.25f});
    const Color gold = ParseHexColor(castle.colors.gold);
    const float barWidth = castle.floorWidth * 0.42f;

    GameObject& ads = Child(widget, "Ads", {0, 0.45f});
    ads.AddComponent<ShapeRenderer>(
        Rounded({1.9f, 0.9f}, 0.3f, kAdsOrange, BattleSorting::Labels, 0, kOutline, 0.07f));
    Shape(ads, "Play", {-0.5f, 0},
          Polygon({{-0.18f, -0.24f}, {0.26f, 0}, {-0.18f, 0.24f}}, Color::White(), BattleSorting::Labels, 1));
    Label(ads, "Text", {0.25f, 0}, "", 0.62f, Color::White())
        .gameObject()
        .AddComponent<ui::LocalizedText>()
        .Set("common.ad");
    ads.SetActive(false);

    GameObject& price = Child(widget, "Gold", {0, 0.45f});
    price.AddComponent<ShapeRenderer>(
        Rounded({2.6f, 0.9f}, 0.3f, Color::Hex(0x2a2f45), BattleSorting::Labels, 0, gold, 0.06f));
    Coin(price, "Coin", {-0.82f, 0}, 0.62f, 1);
    TextLabel& value = Label(price, "Value", {0.25f, 0}, "0", 0.62f, gold);
    price.SetActive(false);

    auto& money = widget.AddComponent<MoneyUIInCastle>();
    money.adsContent = &ads;
    money.goldContent = &price;
    money.textValue = &value;
    money.processWatchAds = &BuildBar(widget, "AdsBar", {0, -0.35f}, barWidth, kAdsOrange);
    money.processCollectGold = &BuildBar(widget, "GoldBar", {0, -0.35f}, barWidth, gold);
    widget.SetActive(false);
    return money;
}

// The padlock and the shade over a locked floor.
GameObject& BuildLock(GameObject& floor, const CastleTemplate& castle) {
    GameObject& lock = Child(floor, "Lock", {0, 0});
    // The same size as the room panel in BuildFloor, so the shade covers the room exactly and
    // leaves the tower's edges free. Change the two together.
    lock.AddComponent<ShapeRenderer>(Box({castle.floorWidth - 0.5f, castle.floorHeight - 0.35f},
                                         ParseHexColor(castle.colors.locked), BattleSorting::Overlay, 0));
    // One unit in from the left edge: a floor 6 wide puts the padlock at x -2.
    const float x = -castle.floorWidth * 0.5f + 1.0f;
    const Color steel = Color::Hex(0xb8c2cc);
    // The ring spans y -0.05 to 0.75, and the body, one order higher, reaches up to 0.35. The body
    // thus hides the ring's lower half and an arch remains.
    Shape(lock, "Shackle", {x, 0.35f}, Circle(0.8f, Color::Clear(), BattleSorting::Overlay, 1, steel, 0.16f));
    Shape(lock, "Body", {x, -0.05f},
          Rounded({1.0f, 0.8f}, 0.12f, Color::Hex(0xe0a526), BattleSorting::Overlay, 2, kOutline, 0.06f));
    Shape(lock, "Keyhole", {x, -0.05f}, Circle(0.2f, kOutline, BattleSorting::Overlay, 3));
    // Boards nailed across the doorway.
    Shape(lock, "Board", {0, -0.8f},
          Box({castle.floorWidth - 1.2f, 0.28f}, Color::Hex(0x6b4a2b).WithAlpha(0.85f),
              BattleSorting::Overlay, 1));
    lock.SetActive(false);  // a floor shows its lock once set up as locked
    return lock;
}

// What an unlocked floor shows: banners, a lamp and a carpet.
GameObject& BuildDecor(GameObject& floor, const CastleTemplate& castle, int index) {
    // Unlike the lock and the price widget, the decoration is left active, so a newly built floor
    // looks unlocked until it is set up.
    GameObject& decor = Child(floor, "Decor", {0, 0});
    const float w = castle.floorWidth, h = castle.floorHeight;
    // The colour alternates by position in the template's floor list, not by storey: entry 0 takes
    // the banner colour, entry 1 the roof colour, and the carpet below follows the same choice.
    const Color banner =
        index % 2 == 0 ? ParseHexColor(castle.colors.banner) : ParseHexColor(castle.colors.roof);
    const Color gold = ParseHexColor(castle.colors.gold);
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors one offset to both walls: with a width of 6 the banners hang at x -2.25 and
        // 2.25.
        const float x = side * (w * 0.5f - 0.75f);
        // The middle point of the lower edge is at -0.8 while the corners are at -1.1, which cuts
        // the notch of a swallowtail.
        Shape(decor, "Banner", {x, h * 0.5f - 0.25f},
              Polygon({{-0.35f, 0}, {0.35f, 0}, {0.35f, -1.1f}, {0, -0.8f}, {-0.35f, -1.1f}}, banner,
                      BattleSorting::Room, 2));
        Shape(decor, "Crest", {x, h * 0.5f - 0.65f}, Circle(0.28f, gold, BattleSorting::Room, 3));
    }
    // Order 3 puts the lamp over the chain at order 2. The chain reaches 0.125 below the lamp's
    // top, so its end is hidden and no gap shows.
    Shape(decor, "Lamp", {0, h * 0.5f - 0.45f},
          Circle(0.45f, Color::Hex(0xffe8a3), BattleSorting::Room, 3, kCoinRim, 0.06f));
    Shape(decor, "Chain", {0, h * 0.5f - 0.2f}, Box({0.06f, 0.3f}, kOutline, BattleSorting::Room, 2));
    // The lower edge is 0.22 above the floor's bottom, just over the plank's top at 0.21, so the
    // carpet lies on the plank.
    Shape(decor, "Carpet", {0, -h * 0.5f + 0.3f}, Box({w - 1.4f, 0.16f}, banner, BattleSorting::Room, 2));
    return decor;
}

// `index` is the position in the template's floor list and gives the name and banner colour;
// `storey` is the height within the tower, counted from 0.
CastleFloor& BuildFloor(GameObject& tower, const CastleTemplate& castle, int index, int storey) {
    const float w = castle.floorWidth, h = castle.floorHeight;
    // The floor's origin is its centre, hence the half storey: with a height of 4, storey 0 sits
    // at y 2 and storey 2 at y 10. Positions inside the floor are measured from there.
    GameObject& floor =
        Child(tower, "Floor" + std::to_string(index), {0, (static_cast<float>(storey) + 0.5f) * h});
    // Has to stay the layer that towerMask selects in MakeCastleFigurePrefab, or a dragged figure
    // would find no floor. The box covers the full cell, not just the smaller room panel.
    floor.SetLayer(kCastleFloorLayer);
    floor.AddComponent<BoxCollider>(Vector2{w, h}, ColliderDef{.isTrigger = true});
    floor.AddComponent<ShapeRenderer>(
        Box({w - 0.5f, h - 0.35f}, ParseHexColor(castle.colors.room), BattleSorting::Room, 0));
    Shape(floor, "Plank", {0, -h * 0.5f + 0.1f},
          Box({w - 0.2f, 0.22f}, ParseHexColor(castle.colors.wallDark), BattleSorting::Room, 1));
    // Arched windows on the back wall.
    for (float x : {-w * 0.22f, w * 0.22f})
        Shape(floor, "Window", {x, 0.35f},
              Rounded({0.7f, 1.1f}, 0.34f, Color::Hex(0x8fd3ff), BattleSorting::Room, 1,
                      ParseHexColor(castle.colors.wallDark), 0.08f));

    auto& component = floor.AddComponent<CastleFloor>();
    component.decor = &BuildDecor(floor, castle, index);
    component.lockImage = &BuildLock(floor, castle);
    component.moneyUI = &BuildMoneyUI(floor, castle);
    component.goldBurst = &Child(floor, "GoldBurst", {0, 0}).AddComponent<GoldBurst>();
    // Nearly level with the top of the plank, which ends 0.21 above the bottom edge, so figures
    // placed in a slot stand on the boards.
    const float feet = -h * 0.5f + 0.2f;
    // Slots are pushed in template order, so entry k of femalePosition is entry k of femaleSlots.
    // Reordering the template changes which place a slot number means; the same holds for the
    // collector slots below.
    for (size_t k = 0; k < castle.femaleSlots.size(); ++k)
        component.femalePosition.push_back(
            &Child(floor, "Female" + std::to_string(k), {castle.femaleSlots[k], feet}).transform());
    for (size_t k = 0; k < castle.blackManSlots.size(); ++k)
        component.blackManPosition.push_back(
            &Child(floor, "BlackMan" + std::to_string(k), {castle.blackManSlots[k], feet}).transform());
    // The hero has a single slot per floor, yet it is kept in a list like the other kinds.
    component.characterPosition.push_back(
        &Child(floor, "Character0", {castle.characterSlot, feet}).transform());
    return component;
}

// The tower's origin is its foot, and everything above the wall is placed from `height`. With no
// storeys the height is 0, so the battlements and roof stand directly on the base.
void BuildTower(GameObject& tower, const CastleTemplate& castle, int storeys) {
    const float w = castle.floorWidth, h = castle.floorHeight;
    const float height = static_cast<float>(storeys) * h;
    const Color wall = ParseHexColor(castle.colors.wall);
    const Color dark = ParseHexColor(castle.colors.wallDark);
    const Color roof = ParseHexColor(castle.colors.roof);
    // The extra 0.2 lets the wall run 0.1 past both ends, overlapping the base and the battlements
    // so no seam appears.
    Shape(tower, "Wall", {0, height * 0.5f}, Box({w, height + 0.2f}, wall, BattleSorting::Wall, 0));
    for (float side : {-1.0f, 1.0f})
        Shape(tower, "Edge", {side * (w * 0.5f - 0.12f), height * 0.5f},
              Box({0.24f, height + 0.2f}, dark, BattleSorting::Wall, 1));
    // Battlements and a pointed roof with a flag.
    const float merlon = w / 7;
    for (int k = 0; k < 4; ++k)
        Shape(tower, "Merlon", {-w * 0.5f + merlon * (0.5f + 2 * static_cast<float>(k)), height + 0.35f},
              Box({merlon, 0.7f}, wall, BattleSorting::Wall, 0));
    Shape(tower, "Roof", {0, height + 0.7f},
          Polygon({{-w * 0.42f, 0}, {w * 0.42f, 0}, {0, w * 0.5f}}, roof, BattleSorting::Wall, 2));
    // The roof's tip is at height + 0.7 + w / 2. The pole is 1 long and centred half a unit
    // higher, so it starts exactly at the tip.
    Shape(tower, "Pole", {0, height + 0.7f + w * 0.5f + 0.5f},
          Box({0.08f, 1.0f}, kOutline, BattleSorting::Wall, 2));
    // Starts at the pole's right edge, x 0.04, and its upper corner ends level with the pole's
    // top.
    Shape(tower, "Flag", {0.04f, height + 0.7f + w * 0.5f + 0.75f},
          Polygon({{0, -0.25f}, {0.9f, 0}, {0, 0.25f}}, ParseHexColor(castle.colors.banner),
                  BattleSorting::Wall, 3));
}

// A bare marker without a renderer; the controller needs just its transform. The point is in the
// castle's own space.
Transform& Spot(GameObject& root, const std::string& name, CastlePoint at) {
    return Child(root, name, {at.x, at.y}).transform();
}

}  // namespace

void DefineCastleLayers() {
    // A layer that already carries its name is skipped, so each builder can call this without
    // caring which prefab is built first.
    for (const auto& [layer, name] :
         {std::pair{kCastleFigureLayer, "CastleFigure"}, std::pair{kCastleFloorLayer, "CastleFloor"}})
        if (PhysicsLayers::NameToLayer(name) != layer) PhysicsLayers::Define(layer, name);
}

Prefab MakeCastlePrefab(const CastleTemplate& castle) {
    return Prefab{
        castle.Id, [castle](GameObject& root) {
            DefineCastleLayers();
            auto& controller = root.AddComponent<CastleController>();
            const float span = castle.floorWidth * 3 + 1.2f;
            // Deep enough for the tallest phone screen, which shows more below the path.
            Shape(root, "Ground", {0, -12},
                  Box({80, 24}, ParseHexColor(castle.colors.ground), BattleSorting::Ground));
            Shape(root, "Path", {0, -0.6f}, Box({80, 1.2f}, Color::Hex(0xd9c08c), BattleSorting::Ground, 1));
            // Clouds behind the towers, bushes and trees along the path.
            for (const auto& [x, y, w] : {std::tuple{-8.5f, 26.5f, 5.0f}, std::tuple{8.0f, 29.0f, 6.0f}}) {
                GameObject& cloud = Child(root, "Cloud", {x, y});
                cloud.AddComponent<ShapeRenderer>(ShapeDef{.kind = ShapeKind::Capsule,
                                                           .size = {w, w * 0.32f},
                                                           .color = Color::White().WithAlpha(0.85f),
                                                           .sortingLayer = BattleSorting::Hills});
                Shape(cloud, "Puff", {-w * 0.12f, w * 0.14f},
                      Circle(w * 0.42f, Color::White().WithAlpha(0.85f), BattleSorting::Hills));
            }
            for (float x : {-11.0f, -6.5f, -2.0f, 3.0f, 7.5f, 11.5f})
                Shape(
                    root, "Bush", {x, -2.6f},
                    Circle(1.7f, Color::Hex(0x4f9d3a), BattleSorting::Ground, 2, Color::Hex(0x3b7a2b), 0.1f));
            for (float x : {-11.2f, 11.2f}) {
                Shape(root, "Trunk", {x, -3.2f},
                      Box({0.45f, 2.0f}, Color::Hex(0x6b4a2b), BattleSorting::Ground, 3));
                Shape(root, "Crown", {x, -1.6f},
                      Circle(2.4f, Color::Hex(0x3f8f3a), BattleSorting::Ground, 4, Color::Hex(0x2f6e2b),
                             0.12f));
            }
            Shape(
                root, "Base", {0, castle.baseHeight * 0.5f},
                Box({span, castle.baseHeight}, ParseHexColor(castle.colors.base), BattleSorting::Foundation));
            for (int row = 0; row < 2; ++row)
                Shape(root, "Stones", {0, castle.baseHeight * (0.35f + 0.35f * static_cast<float>(row))},
                      Box({span, 0.08f}, Color::Hex(0x5c6773), BattleSorting::Foundation, 1));
            Shape(root, "Gate", {0, castle.baseHeight * 0.45f},
                  Rounded({2.4f, castle.baseHeight * 0.9f}, 1.1f, Color::Hex(0x4a3322),
                          BattleSorting::Foundation, 2));

            std::vector<GameObject*> towers;
            towers.reserve(3);
            for (int t = 0; t < 3; ++t)
                towers.push_back(&Child(root, "Tower" + std::to_string(t),
                                        {castle.towerX[static_cast<size_t>(t)], castle.baseHeight}));
            std::vector<int> storeys(3, 0);
            for (const CastleFloorPlace& place : castle.floors)
                storeys[static_cast<size_t>(place.tower)] =
                    std::max(storeys[static_cast<size_t>(place.tower)], place.storey + 1);
            for (int t = 0; t < 3; ++t)
                BuildTower(*towers[static_cast<size_t>(t)], castle, storeys[static_cast<size_t>(t)]);
            for (size_t i = 0; i < castle.floors.size(); ++i) {
                const CastleFloorPlace& place = castle.floors[i];
                controller.castleFloors.push_back(&BuildFloor(*towers[static_cast<size_t>(place.tower)],
                                                              castle, static_cast<int>(i), place.storey));
            }
            for (size_t k = 0; k < castle.femaleWaiting.size(); ++k)
                controller.posFemaleDefault.push_back(
                    &Spot(root, "FemaleDefault" + std::to_string(k), castle.femaleWaiting[k]));
            for (size_t k = 0; k < castle.blackManWaiting.size(); ++k)
                controller.posBlackManDefault.push_back(
                    &Spot(root, "BlackManDefault" + std::to_string(k), castle.blackManWaiting[k]));
            controller.posCharDefault = &Spot(root, "CharDefault", castle.heroSpot);
            controller.goldSpawnTower1 = &Spot(root, "GoldSpawn0", castle.goldSpawn[0]);
            controller.goldSpawnTower2 = &Spot(root, "GoldSpawn1", castle.goldSpawn[1]);
            controller.goldSpawnTower3 = &Spot(root, "GoldSpawn2", castle.goldSpawn[2]);
            controller.endPoint = &Spot(root, "EndPoint", castle.endPoint);
        }};
}

Prefab MakeCastleFigurePrefab(const CastleFigureTemplate& figure, Person person,
                              std::shared_ptr<const AnimatorController> controller,
                              const figure_file::FigureAssets& figures, const AppearanceLibrary* dressedAs) {
    return Prefab{figure.Id,
                  [figure, person, controller = std::move(controller), figures, dressedAs](GameObject& root) {
                      DefineFigureLayers(root.scene());
                      DefineCastleLayers();
                      root.SetLayer(kCastleFigureLayer);
                      GameObject& model = root.scene().CreateObject("Model", &root.transform());
                      FigureLook look = figure.look;
                      if (dressedAs) {
                          look = dressedAs->hero.look;
                          look.weapon = WeaponShape::None;
                      }
                      const FigureRig rig = BuildFigure(model, *figures.art, look, {.ragdoll = false});
                      auto& animator = model.AddComponent<Animator>();
                      animator.SetController(controller);
                      auto& pose = model.AddComponent<FigurePose>();
                      pose.rig = rig;
                      pose.animator = &animator;
                      pose.poses = figures.poses;
                      // The castle's dances hold no weapon: the weapon's kind goes to no animator.
                      if (dressedAs) DressFigure(model, rig, *dressedAs, nullptr);

                      root.AddComponent<BoxCollider>(
                          Vector2{rig.height * 0.6f, rig.height},
                          ColliderDef{.offset = {0, rig.height * 0.5f}, .isTrigger = true});

                      auto& drag = root.AddComponent<DragCharacterDanceController>();
                      drag.playerMask = LayerMask::Of(kCastleFigureLayer);
                      drag.towerMask = LayerMask::Of(kCastleFloorLayer);
                      drag.animChar = &animator;
                      drag.person = person;
                      if (figure.goldIcon) {
                          GameObject& coin = Child(root, "GoldIcon", {0, rig.height + 0.55f});
                          Coin(coin, "Coin", {0, 0}, 0.8f, 0);
                          coin.SetActive(false);
                          drag.goldIcon = &coin;
                      }
                      if (person == Person::Women) root.AddComponent<AllyInCastleController>();
                  }};
}

bool LoadCastleAssets(GameDataAssets& assets, const std::filesystem::path& assetsDir) {
    try {
        const CastleTemplateFile file = LoadCastleTemplateFile(assetsDir / "templates" / "castle.json");
        const auto controller = figure_file::LoadAnimator(assetsDir, file.animator);
        const figure_file::FigureAssets figures = figure_file::LoadFigureAssets(assetsDir);
        assets.castlePrefab = MakeCastlePrefab(file.castle);
        // The hero wears the player's look here as in the lobby and the battle.
        const AppearanceLibrary* dress = nullptr;
        try {
            dress = &AppearanceLibrary::Default();
        } catch (const std::exception& e) {
            log::Error(std::string("The castle hero wears its own look; the appearances cannot be read: ") +
                       e.what());
        }
        assets.characterDancePrefab =
            MakeCastleFigurePrefab(file.hero, Person::Character, controller, figures, dress);
        assets.allyInCastle = MakeCastleFigurePrefab(file.ally, Person::Women, controller, figures);
        assets.characterBlackMan =
            MakeCastleFigurePrefab(file.collector, Person::BlackMan, controller, figures);
        return true;
    } catch (const std::exception& e) {
        log::Error(std::string("The castle templates cannot be read: ") + e.what());
        return false;
    }
}

}  // namespace ps
