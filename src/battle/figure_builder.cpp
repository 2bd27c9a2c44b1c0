/*
 * Builds the visible body of fighters, chests, traps and pickups from plain shapes and returns a
 * rig of the transforms that can be moved afterwards. BuildFigure parses the colours and hands
 * over to one builder by kind, which hangs a "Figure" object under the root and sizes its parts
 * mostly as fractions of the look's height. A human built for ragdoll also gets bodies, boxes and
 * hinges, which stay off until SetRagdollPhysics turns them on. DefineFigureLayers prepares the
 * layers and collision rules these figures rely on in a scene.
 */
#include "battle/figure_builder.h"

#include <string>
#include <utility>
#include <vector>

#include "battle/battle_templates.h"
#include "battle/template_catalog.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/text_label.h"

namespace {

struct Palette {
    ps::Color skin, primary, secondary, accent, outline, weapon;
};

// The values fill Palette by position, so the order here must match the order of its fields;
// swapping two of them would compile and recolour every figure.
Palette ReadPalette(const FigureLook& look) {
    return {ParseHexColor(look.skin),      ParseHexColor(look.primary), ParseHexColor(look.secondary),
            ParseHexColor(look.accent),    ParseHexColor(look.outline), ParseHexColor(look.weaponColor)};
}

ps::Vector3 At(float x, float y) { return {x, y, 0}; }

// The position is relative to the parent, and the layer is set on this object alone, so each part
// has to be given its own.
ps::GameObject& Child(ps::Transform& parent, std::string name, ps::Vector3 local, int layer) {
    ps::GameObject& object = parent.gameObject().scene().CreateObject(std::move(name), &parent);
    object.transform().SetLocalPosition(local);
    object.SetLayer(layer);
    return object;
}

// Overwrites the sorting layer and order in `def`, so depth is decided by `order` alone. One
// object may carry several shapes, which then move together.
ps::ShapeRenderer& Shape(ps::GameObject& object, ps::ShapeDef def, int order) {
    def.sortingLayer = kFigureSortingLayer;
    def.orderInLayer = order;
    return object.AddComponent<ps::ShapeRenderer>(std::move(def));
}

// `offset` shifts the shape away from the object's origin, which lets the origin sit at a joint: a
// limb of length 1 is drawn at y -0.5 and so hangs from its top end. Parts without an outline pass
// a clear colour and width 0.
ps::ShapeDef Outlined(ps::ShapeKind kind, ps::Vector2 size, ps::Vector2 offset, ps::Color fill, ps::Color outline,
                      float outlineWidth = 0.06f) {
    ps::ShapeDef def;
    def.kind = kind;
    def.size = size;
    def.offset = offset;
    def.color = fill;
    def.outlineColor = outline;
    def.outlineWidth = outlineWidth;
    def.cornerRadius = 0.12f;
    return def;
}

// The points are in the object's own space, with no separate offset.
ps::ShapeDef Polygon(std::vector<ps::Vector2> points, ps::Color fill, ps::Color outline) {
    ps::ShapeDef def;
    def.kind = ps::ShapeKind::Polygon;
    def.points = std::move(points);
    def.color = fill;
    def.outlineColor = outline;
    def.outlineWidth = 0.05f;
    return def;
}

/// A body part with its own kinematic body and box, hinged to `parentBody` at its origin.
void MakeBone(ps::GameObject& part, ps::Vector2 boxSize, ps::Vector2 boxOffset, ps::Rigidbody* parentBody,
              float limit, float mass) {
    part.AddComponent<ps::Rigidbody>(ps::BodyDef{.type = ps::BodyType::Kinematic, .mass = mass, .angularDamping = 0.5f});
    part.AddComponent<ps::BoxCollider>(boxSize, ps::ColliderDef{.offset = boxOffset, .friction = 0.8f});
    // The limit counts both ways: 70 allows -70 to 70. The torso passes no parent and so gets no
    // hinge, being the part the others hang from.
    if (parentBody)
        part.AddComponent<ps::HingeJoint>(ps::HingeJointDef{.connectedBody = parentBody, .anchor = {0, 0}, .useLimits = true, .limits = {-limit, limit}});
    // Bones start switched off, so a standing figure is not driven by physics.
    SetRagdollPhysics(part, false);
}

// Builds torso, limbs, head and weapon as a tree under "Figure", with the torso carrying the rest.
// For height 1 the legs take 0.36, the torso 0.33 and the head about 0.33, so the bare head ends
// near 1.02.
void BuildHuman(ps::GameObject& root, const FigureLook& look, const Palette& c, FigureBuild build, FigureRig& rig) {
    const float h = look.height;
    const float w = look.bulk;
    const float legLen = h * 0.36f;
    const float torsoLen = h * 0.33f;
    const float headR = h * 0.17f;
    const float armLen = h * 0.32f;
    // Bulk changes widths only: height 2 with bulk 1.5 gives a torso 1.08 wide, while the lengths
    // stay those of height 2.
    const float torsoW = h * 0.36f * w;
    const float limbW = h * 0.14f * w;
    const int layer = build.bodyLayer;

    ps::GameObject& visual = Child(root.transform(), "Figure", At(0, 0), layer);
    rig.visual = &visual.transform();
    rig.height = h;

    if (look.captive) {
        // Bars behind the ally; they lift away when it is freed.
        ps::GameObject& cage = Child(visual.transform(), "Cage", At(0, 0), layer);
        rig.cage = &cage.transform();
        const ps::Color bars = c.outline.WithAlpha(0.85f);
        // The cage's orders 8 and 9 rank above the body's 1 to 7 and below a weapon's 10 and 11.
        Shape(cage, Outlined(ps::ShapeKind::RoundedRectangle, {torsoW * 2.6f, h * 0.1f}, {0, h * 1.02f}, c.accent, c.outline), 9);
        // Five bars, 0.6 torso widths apart, run from -1.2 to 1.2 torso widths, just inside the
        // rail's half width of 1.3.
        for (int i = -2; i <= 2; ++i)
            Shape(cage, Outlined(ps::ShapeKind::Rectangle, {0.07f, h}, {static_cast<float>(i) * torsoW * 0.6f, h * 0.5f}, bars,
                                 ps::Color::Clear(), 0),
                  8);
    }

    // The torso's origin is at the hips, one leg length above the ground, so the legs hung from it
    // reach down to about y 0.
    ps::GameObject& torso = Child(visual.transform(), "Torso", At(0, legLen), layer);
    rig.torso = &torso.transform();
    Shape(torso, Outlined(ps::ShapeKind::RoundedRectangle, {torsoW, torsoLen}, {0, torsoLen * 0.5f}, c.primary, c.outline), 3);
    Shape(torso, Outlined(ps::ShapeKind::Rectangle, {torsoW * 0.98f, torsoLen * 0.14f}, {0, torsoLen * 0.08f}, c.secondary,
                          ps::Color::Clear(), 0),
          4);
    ps::Rigidbody* torsoBody = nullptr;
    if (build.ragdoll) {
        // The torso needs its body before any limb or the head is made, because their hinges
        // connect to it. It is also the heaviest part, 2 against 0.6 for a limb.
        MakeBone(torso, {torsoW, torsoLen}, {0, torsoLen * 0.5f}, nullptr, 0, 2);
        torsoBody = torso.GetComponent<ps::Rigidbody>();
    }

    // The origin is the top end of the limb, so turning the part swings it about the shoulder or
    // hip. Shape and box share size and offset, which keeps the collision box on the drawn limb.
    auto limb = [&](const char* name, ps::Transform& parent, ps::Vector3 at, float len, ps::Color color, int order,
                    float limit) -> ps::GameObject& {
        ps::GameObject& part = Child(parent, name, at, layer);
        Shape(part, Outlined(ps::ShapeKind::Capsule, {limbW, len}, {0, -len * 0.5f}, color, c.outline), order);
        if (build.ragdoll) MakeBone(part, {limbW, len}, {0, -len * 0.5f}, torsoBody, limit, 0.6f);
        return part;
    };
    // Back limbs first, so the body covers their roots.
    ps::GameObject& legL = limb("LegL", torso.transform(), At(-torsoW * 0.22f, 0.02f), legLen, c.secondary, 1, 70);
    ps::GameObject& armL = limb("ArmL", torso.transform(), At(-torsoW * 0.45f, torsoLen * 0.9f), armLen, c.skin, 2, 150);
    ps::GameObject& legR = limb("LegR", torso.transform(), At(torsoW * 0.22f, 0.02f), legLen, c.secondary, 1, 70);
    // Order 7 puts this arm above the torso and head (3 to 6), while the left arm's 2 puts it
    // below the torso. The arms may swing 150 degrees each way, the legs 70.
    ps::GameObject& armR = limb("ArmR", torso.transform(), At(torsoW * 0.45f, torsoLen * 0.9f), armLen, c.skin, 7, 150);
    rig.legL = &legL.transform();
    rig.legR = &legR.transform();
    rig.armL = &armL.transform();
    rig.armR = &armR.transform();
    // Sleeves and boots in the clothes' colours.
    Shape(armL, Outlined(ps::ShapeKind::Capsule, {limbW * 1.08f, armLen * 0.45f}, {0, -armLen * 0.2f}, c.primary, c.outline), 2);
    Shape(armR, Outlined(ps::ShapeKind::Capsule, {limbW * 1.08f, armLen * 0.45f}, {0, -armLen * 0.2f}, c.primary, c.outline), 7);
    // Both boots are shifted to the right by a quarter of the limb width, so the toes point the
    // way the eyes look.
    Shape(legL, Outlined(ps::ShapeKind::RoundedRectangle, {limbW * 1.5f, limbW * 0.8f}, {limbW * 0.25f, -legLen + limbW * 0.3f},
                         c.outline, c.outline),
          1);
    Shape(legR, Outlined(ps::ShapeKind::RoundedRectangle, {limbW * 1.5f, limbW * 0.8f}, {limbW * 0.25f, -legLen + limbW * 0.3f},
                         c.outline, c.outline),
          1);

    // The hand has no shape or body of its own; it is a mount near the end of the arm, and a
    // weapon placed there follows the arm.
    ps::GameObject& hand = Child(armR.transform(), "Hand", At(0, -armLen * 0.92f), layer);
    rig.hand = &hand.transform();

    // The origin is at the neck, the top of the torso, so the head tilts about that point.
    ps::GameObject& head = Child(torso.transform(), "Head", At(0, torsoLen), layer);
    rig.head = &head.transform();
    Shape(head, Outlined(ps::ShapeKind::Circle, {headR * 2, headR * 2}, {0, headR * 0.95f}, c.skin, c.outline), 5);
    // The helmet is tested first. A bare head gets a smaller cap in the same accent colour, and a
    // horned one gets neither unless it also wears a helmet.
    if (look.helmet) {
        Shape(head, Outlined(ps::ShapeKind::Capsule, {headR * 2.2f, headR * 1.3f}, {0, headR * 1.55f}, c.accent, c.outline), 6);
    } else if (!look.horns) {
        Shape(head, Outlined(ps::ShapeKind::Capsule, {headR * 2.05f, headR * 0.95f}, {0, headR * 1.65f}, c.accent, c.outline), 6);
    }
    // Eyes look to the right, where the fight is.
    for (float ex : {0.15f, 0.55f})
        Shape(head, Outlined(ps::ShapeKind::Circle, {headR * 0.28f, headR * 0.36f}, {headR * ex, headR * 1.0f}, ps::Color::Black(),
                             ps::Color::Clear(), 0),
              6);
    // The two horns mirror each other in x, so a change to one needs the opposite sign in the
    // other.
    if (look.horns) {
        const float t = headR * 1.45f;
        Shape(head, Polygon({{-headR * 0.8f, t}, {-headR * 0.35f, t + 0.1f}, {-headR * 1.1f, t + headR * 1.1f}}, c.accent, c.outline), 6);
        Shape(head, Polygon({{headR * 0.8f, t}, {headR * 0.35f, t + 0.1f}, {headR * 1.1f, t + headR * 1.1f}}, c.accent, c.outline), 6);
    }
    // The box is 1.6 head radii wide, less than the drawn 2, and the neck bends no more than 35
    // degrees each way.
    if (build.ragdoll) MakeBone(head, {headR * 1.6f, headR * 1.6f}, {0, headR}, torsoBody, 35, 0.5f);

    // Built on the hand once the arm exists; a figure of height 2 holds a weapon of size 0.9.
    if (look.weapon != WeaponShape::None) BuildWeaponModel(hand.transform(), "Weapon", look.weapon, c.weapon, h * 0.45f);

    if (build.ragdoll) {
        // The plank the collapsed body comes to rest on.
        ps::GameObject& plank = Child(root.transform(), "Plank", At(0, -0.1f), kRagdollLayer);
        // The box is 0.2 high and centred at -0.1, so its top lies at y 0, level with the feet. It
        // hangs on the root and has no body, so SetRagdollPhysics leaves it on.
        plank.AddComponent<ps::BoxCollider>(ps::Vector2{h * 1.6f, 0.2f});
    }
}

void BuildChest(ps::GameObject& root, const FigureLook& look, const Palette& c, FigureRig& rig) {
    const float s = look.height;
    ps::GameObject& visual = Child(root.transform(), "Figure", At(0, 0), kRagdollLayer);
    rig.visual = &visual.transform();
    rig.height = s;
    // The box ends at 0.62 s. The gold behind it reaches 0.79 s and stays covered while the lid,
    // in front at 0.62 to 0.96 s, is down.
    Shape(visual, Outlined(ps::ShapeKind::RoundedRectangle, {s * 1.3f, s * 0.62f}, {0, s * 0.31f}, c.primary, c.outline, 0.08f), 2);
    Shape(visual, Outlined(ps::ShapeKind::Rectangle, {s * 0.14f, s * 0.6f}, {-s * 0.42f, s * 0.31f}, c.secondary, ps::Color::Clear(), 0), 3);
    Shape(visual, Outlined(ps::ShapeKind::Rectangle, {s * 0.14f, s * 0.6f}, {s * 0.42f, s * 0.31f}, c.secondary, ps::Color::Clear(), 0), 3);
    // Gold heaped inside, seen when the lid is up.
    Shape(visual, Outlined(ps::ShapeKind::Capsule, {s * 1.1f, s * 0.3f}, {0, s * 0.64f}, c.accent, c.outline), 1);
    // The lid turns about its back edge.
    ps::GameObject& lid = Child(visual.transform(), "Lid", At(-s * 0.65f, s * 0.62f), kRagdollLayer);
    rig.lid = &lid.transform();
    // The offset of 0.65 s cancels the lid's own place at -0.65 s: closed, it is centred on the
    // box, yet its origin remains at the left edge, where it turns.
    Shape(lid, Outlined(ps::ShapeKind::RoundedRectangle, {s * 1.34f, s * 0.34f}, {s * 0.65f, s * 0.17f}, c.primary, c.outline, 0.08f), 4);
    Shape(lid, Outlined(ps::ShapeKind::Rectangle, {s * 0.2f, s * 0.26f}, {s * 0.65f, s * 0.04f}, c.accent, c.outline), 5);
}

void BuildSpikes(ps::GameObject& root, const FigureLook& look, const Palette& c, FigureRig& rig) {
    const float s = look.height;
    ps::GameObject& visual = Child(root.transform(), "Figure", At(0, 0), kRagdollLayer);
    rig.visual = &visual.transform();
    rig.height = s;
    // Sunk by half the height, the spikes show only their tips: these reach 0.95 s in their own
    // space, thus 0.45 s above the ground, and the plate in front covers up to 0.22 s.
    ps::GameObject& spikes = Child(visual.transform(), "Spikes", At(0, -s * 0.5f), kRagdollLayer);
    rig.spikes = &spikes.transform();
    for (int i = 0; i < 5; ++i) {
        // The five centres run from -0.6 s to 0.6 s; spikes 0.26 s wide at steps of 0.3 s leave
        // small gaps.
        const float x = (static_cast<float>(i) - 2) * s * 0.3f;
        Shape(spikes, Polygon({{x - s * 0.13f, 0}, {x + s * 0.13f, 0}, {x, s * 0.95f}}, c.primary, c.outline), 1);
    }
    Shape(visual, Outlined(ps::ShapeKind::RoundedRectangle, {s * 1.7f, s * 0.22f}, {0, s * 0.11f}, c.secondary, c.outline), 2);
}

void BuildWeaponStand(ps::GameObject& root, const FigureLook& look, const Palette& c, FigureRig& rig) {
    const float s = look.height;
    ps::GameObject& visual = Child(root.transform(), "Figure", At(0, s * 0.25f), kRagdollLayer);
    rig.visual = &visual.transform();
    rig.height = s;
    // Order 0 keeps the pale disc behind the weapon, whose orders start at 10.
    Shape(visual, Outlined(ps::ShapeKind::Circle, {s * 0.9f, s * 0.9f}, {0, s * 0.45f}, c.accent.WithAlpha(0.35f), ps::Color::Clear(), 0), 0);
    ps::GameObject& holder = Child(visual.transform(), "Holder", At(0, s * 0.05f), kRagdollLayer);
    holder.transform().SetLocalEulerAngles({0, 0, -20});
    // A stand whose look names no weapon shows a sword, so the pickup does not stand empty.
    BuildWeaponModel(holder.transform(), "Weapon", look.weapon == WeaponShape::None ? WeaponShape::Sword : look.weapon, c.weapon,
                     s * 0.85f);
}

void BuildKey(ps::GameObject& root, const FigureLook& look, const Palette& c, FigureRig& rig) {
    const float s = look.height;
    ps::GameObject& visual = Child(root.transform(), "Figure", At(0, s * 0.45f), kRagdollLayer);
    rig.visual = &visual.transform();
    rig.height = s;
    Shape(visual, Outlined(ps::ShapeKind::Circle, {s * 0.9f, s * 0.9f}, {0, s * 0.1f}, c.accent.WithAlpha(0.3f), ps::Color::Clear(), 0), 0);
    Shape(visual, Outlined(ps::ShapeKind::Circle, {s * 0.42f, s * 0.42f}, {-s * 0.3f, s * 0.1f}, c.primary, c.outline, 0.1f), 2);
    // The hole of the ring is a dark disc laid over it, not an opening.
    Shape(visual, Outlined(ps::ShapeKind::Circle, {s * 0.16f, s * 0.16f}, {-s * 0.3f, s * 0.1f}, c.outline, ps::Color::Clear(), 0), 3);
    // The shaft begins slightly inside the ring and one order below it, so the joint is hidden.
    Shape(visual, Outlined(ps::ShapeKind::Rectangle, {s * 0.55f, s * 0.1f}, {s * 0.15f, s * 0.1f}, c.primary, c.outline), 1);
    Shape(visual, Outlined(ps::ShapeKind::Rectangle, {s * 0.08f, s * 0.18f}, {s * 0.3f, -s * 0.02f}, c.primary, c.outline), 1);
    Shape(visual, Outlined(ps::ShapeKind::Rectangle, {s * 0.08f, s * 0.14f}, {s * 0.4f, 0}, c.primary, c.outline), 1);
}

void BuildPotion(ps::GameObject& root, const FigureLook& look, const Palette& c, FigureRig& rig) {
    const float s = look.height;
    ps::GameObject& visual = Child(root.transform(), "Figure", At(0, s * 0.15f), kRagdollLayer);
    rig.visual = &visual.transform();
    rig.height = s;
    // The parts overlap from the bottom up: the bulb ends at 0.62 s, the neck starts at 0.57 s,
    // and the cork starts at 0.77 s, just below the neck's end at 0.79 s.
    Shape(visual, Outlined(ps::ShapeKind::Circle, {s * 0.62f, s * 0.62f}, {0, s * 0.31f}, c.primary.WithAlpha(0.6f), c.outline, 0.07f), 1);
    Shape(visual, Outlined(ps::ShapeKind::Circle, {s * 0.5f, s * 0.36f}, {0, s * 0.24f}, c.secondary, ps::Color::Clear(), 0), 2);
    Shape(visual, Outlined(ps::ShapeKind::Rectangle, {s * 0.18f, s * 0.22f}, {0, s * 0.68f}, c.primary.WithAlpha(0.6f), c.outline), 1);
    Shape(visual, Outlined(ps::ShapeKind::RoundedRectangle, {s * 0.24f, s * 0.1f}, {0, s * 0.82f}, c.accent, c.outline), 3);
    Shape(visual, Outlined(ps::ShapeKind::Circle, {s * 0.1f, s * 0.14f}, {-s * 0.12f, s * 0.38f}, ps::Color::White().WithAlpha(0.7f),
                           ps::Color::Clear(), 0),
          3);
}

}  // namespace

void DefineFigureLayers(ps::Scene& scene) {
    // A layer is defined only when its name does not yet lead to its number, so calling this again
    // for another scene changes nothing here.
    for (auto [layer, name] : {std::pair{kPlayerLayer, "Player"}, std::pair{kEnemyLayer, "Enemy"}, std::pair{kRagdollLayer, "Ragdoll"}})
        if (ps::PhysicsLayers::NameToLayer(name) != layer) ps::PhysicsLayers::Define(layer, name);
    // The collision rule belongs to the scene's own physics world, so each scene with one needs
    // this call. Figures pass through floor colliders, which is why a ragdoll brings its own
    // plank.
    if (ps::PhysicsWorld* world = ps::PhysicsWorld::Find(scene))
        for (int layer : {kPlayerLayer, kEnemyLayer, kRagdollLayer}) world->IgnoreLayerCollision(kFloorPhysicsLayer, layer);
}

// The origin is where the weapon is held, and the layer is taken from the parent, so the same
// model serves a hand or a stand. All shapes use orders 10 and 11, above the body parts.
ps::GameObject& BuildWeaponModel(ps::Transform& hand, std::string_view name, WeaponShape shape, ps::Color color,
                                 float size) {
    ps::GameObject& weapon = Child(hand, std::string(name), At(0, 0), hand.gameObject().layer());
    const ps::Color outline = ps::Color::Hex(0x1B1B24);
    const ps::Color wood = ps::Color::Hex(0x7A4B2A);
    const float grip = size * 0.25f;
    auto add = [&](ps::ShapeDef def, int order) { Shape(weapon, std::move(def), order); };
    switch (shape) {
    case WeaponShape::None:
        // The empty object is still created and returned.
        break;
    case WeaponShape::Sword:
    case WeaponShape::Dagger: {
        // Sword and dagger differ in blade length only. At size 1 the blade starts at 0.125 and
        // adds a point of 0.1, so the sword ends at 0.975 and the dagger at 0.625.
        const float blade = shape == WeaponShape::Sword ? size * 0.75f : size * 0.4f;
        add(Outlined(ps::ShapeKind::Rectangle, {size * 0.07f, grip}, {0, 0}, wood, outline), 10);
        add(Outlined(ps::ShapeKind::RoundedRectangle, {size * 0.3f, size * 0.06f}, {0, grip * 0.5f}, ps::Color::Hex(0xE0B040), outline), 11);
        add(Polygon({{-size * 0.06f, grip * 0.5f}, {size * 0.06f, grip * 0.5f}, {size * 0.06f, grip * 0.5f + blade},
                     {0, grip * 0.5f + blade + size * 0.1f}, {-size * 0.06f, grip * 0.5f + blade}},
                    color, outline),
            10);
        break;
    }
    case WeaponShape::Axe:
        add(Outlined(ps::ShapeKind::Rectangle, {size * 0.07f, size}, {0, size * 0.38f}, wood, outline), 10);
        add(Polygon({{size * 0.03f, size * 0.62f}, {size * 0.38f, size * 0.5f}, {size * 0.42f, size * 0.9f}, {size * 0.03f, size * 0.82f}},
                    color, outline),
            11);
        break;
    case WeaponShape::Hammer:
        add(Outlined(ps::ShapeKind::Rectangle, {size * 0.08f, size}, {0, size * 0.38f}, wood, outline), 10);
        add(Outlined(ps::ShapeKind::RoundedRectangle, {size * 0.5f, size * 0.28f}, {0, size * 0.86f}, color, outline), 11);
        break;
    case WeaponShape::Club:
        add(Outlined(ps::ShapeKind::Capsule, {size * 0.2f, size * 0.95f}, {0, size * 0.4f}, wood, outline), 10);
        break;
    case WeaponShape::Spear:
        add(Outlined(ps::ShapeKind::Rectangle, {size * 0.05f, size * 1.2f}, {0, size * 0.4f}, wood, outline), 10);
        // The head starts at 1.0 times the size, exactly where the shaft ends, and its point lies
        // at 1.25.
        add(Polygon({{-size * 0.09f, size}, {size * 0.09f, size}, {0, size * 1.25f}}, color, outline), 11);
        break;
    }
    return weapon;
}

// Each kind fills in the parts it has, and the rig's other fields keep their defaults, so a lid or
// spikes cannot be expected on a human. `build` matters to humans only.
FigureRig BuildFigure(ps::GameObject& root, const FigureLook& look, FigureBuild build) {
    const Palette palette = ReadPalette(look);
    FigureRig rig;
    switch (look.kind) {
    case FigureKind::Human: BuildHuman(root, look, palette, build, rig); break;
    case FigureKind::Chest: BuildChest(root, look, palette, rig); break;
    case FigureKind::Spikes: BuildSpikes(root, look, palette, rig); break;
    case FigureKind::Weapon: BuildWeaponStand(root, look, palette, rig); break;
    case FigureKind::Key: BuildKey(root, look, palette, rig); break;
    case FigureKind::Potion: BuildPotion(root, look, palette, rig); break;
    }
    return rig;
}

// The label is a child of the root, not of "Figure", so moving or turning the visual does not
// carry it along.
ps::TextLabel& AddFigureLabel(ps::GameObject& root, const LabelLook& look, const std::string& name) {
    ps::GameObject& object = root.scene().CreateObject(name, &root.transform());
    object.transform().SetLocalPosition({0, look.y, 0});
    ps::TextLabelDef def;
    def.color = ParseHexColor(look.color);
    def.fontSize = look.size;
    def.shadowColor = ParseHexColor(look.shadow);
    def.shadowOffset = {0.07f, -0.07f};
    def.sortingLayer = kLabelSortingLayer;
    return object.AddComponent<ps::TextLabel>(def);
}

void SetRagdollPhysics(ps::GameObject& root, bool on) {
    const std::vector<ps::Rigidbody*> bodies = root.GetComponentsInChildren<ps::Rigidbody>(true);
    // Bodies come in first and go out last, so boxes and hinges always find theirs.
    if (on)
        for (ps::Rigidbody* body : bodies) body->SetEnabled(true);
    // Only colliders on objects that have a body are switched, so a box without one, such as the
    // plank's, is not touched.
    for (ps::Rigidbody* body : bodies)
        for (ps::Collider* box : body->GetComponents<ps::Collider>()) box->SetEnabled(on);
    // The torso has a body but no hinge, hence the check.
    for (ps::Rigidbody* body : bodies)
        if (auto* joint = body->GetComponent<ps::HingeJoint>()) joint->SetEnabled(on);
    if (!on)
        for (ps::Rigidbody* body : bodies) body->SetEnabled(false);
}

// Goes by the hinges rather than the bodies, so the torso, which has none, is passed over.
void RejoinRagdoll(ps::GameObject& root) {
    for (ps::HingeJoint* joint : root.GetComponentsInChildren<ps::HingeJoint>(true)) joint->Refresh();
}
