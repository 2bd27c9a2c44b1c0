#include "battle/looks/figure_builder.h"

#include <string>
#include <utility>
#include <vector>

#include "battle/templates/battle_prefabs.h"
#include "battle/templates/battle_templates.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/text_label.h"

namespace ps {

namespace {

// Indexed by Part::rig, so the order must be that of kFigureRigSlots: rig 7 is "hand" there and
// FigureRig::hand here.
constexpr ps::Transform* FigureRig::*kRigMembers[] = {&FigureRig::visual, &FigureRig::torso, &FigureRig::head,
                                                      &FigureRig::armL,   &FigureRig::armR,  &FigureRig::legL,
                                                      &FigureRig::legR,   &FigureRig::hand,  &FigureRig::cage,
                                                      &FigureRig::lid,    &FigureRig::spikes};
// Compares the counts only. Two members swapped in the table would still compile and put parts in
// each other's slots.
static_assert(std::size(kRigMembers) == ps::kFigureRigSlots.size());

ps::GameObject& Child(ps::Transform& parent, std::string name, ps::Vector3 local, int layer) {
    ps::GameObject& object = parent.gameObject().scene().CreateObject(std::move(name), &parent);
    object.transform().SetLocalPosition(local);
    object.SetLayer(layer);
    return object;
}

ps::Vector3 At(ps::Vector2 p) {
    return {p.x, p.y, 0};
}

// A helmeted ragdoll gives 1 | 8 = 9. A shape that requires "helmet" and refuses "horns" then
// holds, because 9 & 1 is 1 and 9 & 2 is 0.
unsigned FlagsOf(const FigureLook& look, bool ragdoll) {
    auto bit = [](bool on, ps::FigureFlag flag) { return on ? static_cast<unsigned>(flag) : 0u; };
    return bit(look.helmet, ps::FigureFlag::Helmet) | bit(look.horns, ps::FigureFlag::Horns) |
           bit(look.captive, ps::FigureFlag::Captive) | bit(ragdoll, ps::FigureFlag::Ragdoll);
}

/// Draws the shapes of `model` whose conditions hold; `objects` are its parts (empty for a weapon,
/// whose shapes go on `own`).
void DrawShapes(const ps::FigureModel& model, const std::vector<float>& m, const ps::FigurePalette& palette,
                unsigned flags, const std::vector<ps::GameObject*>& objects, ps::GameObject* own,
                ps::FigurePaint& paint) {
    // The palette is stored beside the paints, which keep their slots, so a colour can be worked
    // out again from the two.
    paint.own = palette;
    for (const ps::FigureModel::Shape& s : model.shapes) {
        if (!s.when.Holds(flags)) continue;
        // A weapon or armor piece passes an empty list, so its shapes must all have part -1. A
        // figure passes no `own`, which drops shapes that name no part.
        ps::GameObject* on = s.part < 0 ? own : objects[static_cast<size_t>(s.part)];
        // Null also stands for a part that was left out by its own condition or by a missing
        // parent. Its shapes go with it.
        if (!on) continue;
        std::vector<ps::Vector2> points;
        points.reserve(s.points.size());
        for (const ps::FigureModel::Point& p : s.points) points.push_back(p.Of(m));
        ps::ShapeRenderer& shape = on->AddComponent<ps::ShapeRenderer>(ps::ShapeDef{
            .kind = s.kind,
            .size = s.size.Of(m),
            .cornerRadius = s.cornerRadius,
            .points = std::move(points),
            .offset = s.offset.Of(m),
            .color = s.fill.Of(palette),
            .outlineColor = s.outline.Of(palette),
            .outlineWidth = s.outlineWidth,
            .sortingLayer = kFigureSortingLayer,
            .orderInLayer = s.order,
        });
        paint.entries.push_back({&shape, s.fill, s.outline});
    }
}

// Searches depth first: a child's whole subtree is looked through before its next sibling, and the
// first match wins. `under` itself is not tested.
ps::GameObject* FindPart(ps::Transform& under, std::string_view name) {
    for (int i = 0; i < under.childCount(); ++i) {
        ps::Transform* child = under.GetChild(i);
        if (child->gameObject().name == name) return &child->gameObject();
        if (ps::GameObject* found = FindPart(*child, name)) return found;
    }
    return nullptr;
}

/// A part's kinematic body and box, hinged to `parentBody` at the part's origin.
void MakeBone(ps::GameObject& part, const ps::FigureModel::Bone& bone, const std::vector<float>& m,
              ps::Rigidbody* parentBody) {
    part.AddComponent<ps::Rigidbody>(
        ps::BodyDef{.type = ps::BodyType::Kinematic, .mass = bone.mass, .angularDamping = bone.angularDrag});
    part.AddComponent<ps::BoxCollider>(
        bone.size.Of(m), ps::ColliderDef{.offset = bone.offset.Of(m), .friction = bone.friction});
    // The root bone has no parent body and so gets no hinge. The limit is mirrored: 45 lets the
    // part swing from -45 to 45 degrees.
    if (parentBody)
        part.AddComponent<ps::HingeJoint>(ps::HingeJointDef{.connectedBody = parentBody,
                                                            .anchor = {0, 0},
                                                            .useLimits = true,
                                                            .limits = {-bone.limit, bone.limit}});
    // A new bone starts switched off and stays so until SetRagdollPhysics is called with true on
    // the figure.
    SetRagdollPhysics(part, false);
}

}  // namespace

void DefineFigureLayers(ps::Scene& scene) {
    for (auto [layer, name] : {std::pair{kPlayerLayer, "Player"}, std::pair{kEnemyLayer, "Enemy"},
                               std::pair{kRagdollLayer, "Ragdoll"}})
        if (ps::PhysicsLayers::NameToLayer(name) != layer) ps::PhysicsLayers::Define(layer, name);
    if (ps::PhysicsWorld* world = scene.engine().physics())
        for (int layer : {kPlayerLayer, kEnemyLayer, kRagdollLayer})
            world->IgnoreLayerCollision(kFloorPhysicsLayer, layer);
}

ps::GameObject& BuildWeaponModel(ps::Transform& hand, const ps::FigureArt& art, std::string_view name,
                                 WeaponShape shape, ps::Color color, float size) {
    ps::GameObject& weapon = Child(hand, std::string(name), {}, hand.gameObject().layer());
    // Returns a bare object without renderers or paint, and keeps None away from the lookup, which
    // throws for a shape it does not hold.
    if (shape == WeaponShape::None) return weapon;
    const ps::FigureModel& model = art.Weapon(shape);
    ps::FigurePalette palette = ps::PaletteOf(FigureLook{});
    palette[static_cast<size_t>(ps::PaletteSlot::Weapon)] = color;
    // The weapon's size takes the place of the height and bulk is 1, so a measure of 0.5 times the
    // height comes to 0.6 for a size of 1.2. With flags 0, a shape that requires a flag is not
    // drawn.
    DrawShapes(model, model.MeasuresFor(size, 1), palette, 0, {}, &weapon,
               weapon.AddComponent<ps::FigurePaint>());
    return weapon;
}

namespace {

// A list kept between calls, so switching a ragdoll allocates nothing once warm. A nested call
// finds it taken and uses a fresh one.
template <class T>
class ScratchList {
  public:
    // Takes the kept list away and leaves an empty one, which is what a nested call then gets.
    ScratchList() : list_(std::move(Spare())) {}
    // Hands the list back with its room but without clearing it, so the next user must replace the
    // old pointers before reading them.
    ~ScratchList() { Spare() = std::move(list_); }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T*>& get() { return list_; }
    /// Makes the kept list now, so its room is not taken in the frame that first needs it.
    static void Warm() { Spare(); }

  private:
    static std::vector<T*>& Spare() {
        // Room for the largest figure from the start: which figure switches first depends on the play.
        static std::vector<T*> spare = [] {
            std::vector<T*> list;
            list.reserve(64);
            return list;
        }();
        return spare;
    }
    std::vector<T*> list_;
};

}  // namespace

FigureRig BuildFigure(ps::GameObject& root, const ps::FigureArt& art, const FigureLook& look,
                      FigureBuild build) {
    const ps::FigurePalette palette = ps::PaletteOf(look);
    const ps::FigureModel& model = art.Figure(look.kind);
    const std::vector<float> m = model.MeasuresFor(look.height, look.bulk);
    const unsigned flags = FlagsOf(look, build.ragdoll);
    if (build.ragdoll) {
        ScratchList<ps::Rigidbody>::Warm();
        ScratchList<ps::HingeJoint>::Warm();
    }
    FigureRig rig;
    rig.height = look.height;

    // Runs parallel to model.parts, with null for a part that was not built. The later passes rely
    // on this to skip it.
    std::vector<ps::GameObject*> objects(model.parts.size(), nullptr);
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ps::FigureModel::Part& part = model.parts[i];
        if (!part.when.Holds(flags)) continue;
        ps::GameObject* parent = part.parent < 0 ? &root : objects[static_cast<size_t>(part.parent)];
        // A skipped part takes its whole subtree with it. This works in one pass because a parent
        // comes earlier in the list than its children.
        if (!parent) continue;
        // A plank goes on the ragdoll layer instead of the body layer. Only the x length decides
        // whether there is one.
        const bool plank = !part.plank.x.Empty();
        ps::GameObject& object =
            Child(parent->transform(), part.name, At(part.at.Of(m)), plank ? kRagdollLayer : build.bodyLayer);
        if (part.turn != 0) object.transform().SetLocalEulerAngles({0, 0, part.turn});
        if (part.rig >= 0) rig.*kRigMembers[part.rig] = &object.transform();
        objects[i] = &object;
    }
    DrawShapes(model, m, palette, flags, objects, nullptr, root.AddComponent<ps::FigurePaint>());
    // Bones are made in part order, so the body a hinge connects to, which belongs to an earlier
    // part, already exists. If that part was skipped, the bone is built without a hinge.
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ps::FigureModel::Part& part = model.parts[i];
        ps::GameObject* object = objects[i];
        if (!object) continue;
        if (build.ragdoll && part.bone.mass > 0) {
            ps::Rigidbody* parentBody = nullptr;
            if (part.bone.hingedTo >= 0)
                if (ps::GameObject* to = objects[static_cast<size_t>(part.bone.hingedTo)])
                    parentBody = to->GetComponent<ps::Rigidbody>();
            MakeBone(*object, part.bone, m, parentBody);
        }
        // Does not depend on build.ragdoll; the part's own condition has to keep planks out of
        // other figures.
        if (!part.plank.x.Empty()) object->AddComponent<ps::BoxCollider>(part.plank.Of(m));
    }
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ps::FigureModel::Part& part = model.parts[i];
        if (!objects[i] || part.weapon.Empty()) continue;
        // The look's weapon comes before the part's fallback. When both are None, no weapon object
        // is made at all.
        const WeaponShape shape = look.weapon == WeaponShape::None ? part.weaponFallback : look.weapon;
        if (shape != WeaponShape::None)
            BuildWeaponModel(objects[i]->transform(), art, "Weapon", shape,
                             palette[static_cast<size_t>(ps::PaletteSlot::Weapon)], part.weapon.Of(m));
    }
    return rig;
}

ps::TextLabel& AddFigureLabel(ps::GameObject& root, const LabelLook& look, const std::string& name) {
    ps::GameObject& object = root.scene().CreateObject(name, &root.transform());
    object.transform().SetLocalPosition({0, look.y, 0});
    ps::TextLabelDef def;
    def.color = ParseHexColor(look.color);
    def.fontSize = look.size;
    def.shadowColor = ParseHexColor(look.shadow);
    def.shadowOffset = {0.07f, -0.07f};
    def.outlineColor = ParseHexColor(look.outline);
    def.outlineWidth = kLabelOutlineEm;
    def.sortingLayer = kLabelSortingLayer;
    return object.AddComponent<ps::TextLabel>(def);
}

void SetRagdollPhysics(ps::GameObject& root, bool on) {
    ScratchList<ps::Rigidbody> scratch;
    std::vector<ps::Rigidbody*>& bodies = scratch.get();
    root.GetComponentsInChildren<ps::Rigidbody>(bodies, true);
    // Bodies come in first and go out last, so boxes and hinges always find theirs.
    if (on)
        for (ps::Rigidbody* body : bodies) body->SetEnabled(true);
    // Colliders are reached through the bodies, so one on an object without a body, such as a
    // plank with no bone, keeps its state.
    for (ps::Rigidbody* body : bodies) {
        const auto& comps = body->gameObject().components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (auto* box = dynamic_cast<ps::Collider*>(comps[i].get())) box->SetEnabled(on);
    }
    // A separate loop, because a hinge joins two bodies and both must be enabled before it is.
    for (ps::Rigidbody* body : bodies)
        if (auto* joint = body->GetComponent<ps::HingeJoint>()) joint->SetEnabled(on);
    if (!on)
        for (ps::Rigidbody* body : bodies) body->SetEnabled(false);
}

void RejoinRagdoll(ps::GameObject& root) {
    ScratchList<ps::HingeJoint> scratch;
    root.GetComponentsInChildren<ps::HingeJoint>(scratch.get(), true);
    for (ps::HingeJoint* joint : scratch.get()) joint->Refresh();
}

// Puts one child object with its own paint on each part the armor covers, and returns those paints
// in part order. The result is shorter, or empty, when the figure lacks some of the parts.
std::vector<ps::FigurePaint*> BuildArmorPieces(ps::GameObject& root, const ps::FigureArt& art,
                                               const ps::FigureArmor& armor, const FigureLook& look) {
    const ps::FigureModel& model = armor.model;
    const std::vector<float> m = model.MeasuresFor(look.height, look.bulk);
    ps::FigurePalette palette = ps::PaletteOf(look);
    palette[static_cast<size_t>(ps::PaletteSlot::Armor)] = armor.armor;
    palette[static_cast<size_t>(ps::PaletteSlot::Trim)] = armor.trim;
    // Armor is built without the ragdoll flag, so a shape that requires it is not drawn, on a
    // ragdoll either.
    const unsigned flags = FlagsOf(look, false);
    (void)art;
    std::vector<ps::FigurePaint*> pieces;
    std::vector<ps::GameObject*> objects(model.parts.size(), nullptr);
    for (const ps::FigureModel::Shape& s : model.shapes) {
        const size_t part = static_cast<size_t>(s.part);
        // Several shapes on one part share the piece made for the first of them.
        if (objects[part]) continue;
        // The index belongs to the armor's model and not to the built figure, so the name is the
        // link between the two. Shapes whose part is not found are dropped.
        ps::GameObject* on = FindPart(root.transform(), model.parts[part].name);
        if (!on) continue;
        objects[part] = &Child(on->transform(), "Armor " + armor.id, {}, on->layer());
    }
    // One paint per piece object, each shape painted on its own piece.
    for (size_t part = 0; part < objects.size(); ++part) {
        if (!objects[part]) continue;
        ps::FigureModel only;
        only.measures = model.measures;
        // The copies get part -1 so that DrawShapes puts them on the piece passed as `own`, not in
        // a list of parts.
        for (const ps::FigureModel::Shape& s : model.shapes)
            if (static_cast<size_t>(s.part) == part) only.shapes.push_back(s), only.shapes.back().part = -1;
        ps::FigurePaint& paint = objects[part]->AddComponent<ps::FigurePaint>();
        DrawShapes(only, m, palette, flags, {}, objects[part], paint);
        // Added even if no shape's condition held, in which case the paint has no entries. The
        // pointer is good only as long as the piece object lives.
        pieces.push_back(&paint);
    }
    return pieces;
}

}  // namespace ps
