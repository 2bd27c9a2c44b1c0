#pragma once
// Builds the drawn figures of the hero and the floor objects from the shapes of the figure art
// (figure_art.h): every moving part is a child object of its own, so poses can turn it and, for a human
// figure, the parts fall apart as a ragdoll (bodies joined by hinges, resting on a plank of their own under
// the feet; the bodies stay out of the physics world until SetRagdollPhysics puts them in).
#include <string>
#include <string_view>
#include <vector>

#include "battle/looks/battle_look.h"
#include "battle/looks/figure_art.h"
#include "battle/looks/figure_look.h"
#include "battle/looks/figure_paint.h"
#include "platform/base/math.h"

namespace ps {

class GameObject;
class Scene;
class TextLabel;
class Transform;

/// Physics layers of the figures, named by DefineFigureLayers.
inline constexpr int kPlayerLayer = 11;   ///< "Player": the hero's pick box (the drag's ray)
inline constexpr int kEnemyLayer = 12;    ///< "Enemy": enemy and boss bodies
inline constexpr int kRagdollLayer = 13;  ///< "Ragdoll": other figure bodies and their planks

/// Names the three layers, and keeps figure bodies out of contact with the floors' boxes (the
/// bodies rest on their own planks). Cheap to call again.
void DefineFigureLayers(ps::Scene& scene);

/// Draw order of the figures (labels above them).
inline constexpr int kFigureSortingLayer = BattleSorting::Objects;
inline constexpr int kLabelSortingLayer = BattleSorting::Labels;
/// Width of the ring around a number label's glyphs, in em heights.
inline constexpr float kLabelOutlineEm = 0.09f;

/// The parts a pose moves; absent parts are null.
struct FigureRig {
    ps::Transform* visual = nullptr;  ///< everything drawn; pops and bobs as a whole
    ps::Transform* torso = nullptr;
    ps::Transform* head = nullptr;
    ps::Transform* armL = nullptr;
    ps::Transform* armR = nullptr;
    ps::Transform* legL = nullptr;
    ps::Transform* legR = nullptr;
    ps::Transform* hand = nullptr;    ///< the right hand, where weapons are held
    ps::Transform* cage = nullptr;    ///< an ally's cage
    ps::Transform* lid = nullptr;     ///< a chest's lid
    ps::Transform* spikes = nullptr;  ///< a trap's spikes
    float height = 0;                 ///< figure height, world units
};

struct FigureBuild {
    bool ragdoll = true;  ///< human figures: bodies and joints
    int bodyLayer = kRagdollLayer;
};

/// Builds `look` under `root` (feet or base at root's origin) from the model of its kind in `art`;
/// root gets the FigurePaint of the shapes.
/// Throws std::invalid_argument for a colour that does not read.
FigureRig BuildFigure(ps::GameObject& root, const ps::FigureArt& art, const FigureLook& look,
                      FigureBuild build = {});

/// A weapon model called `name` under `hand`, pointing up from the grip; `size` is its length. The
/// model object carries the FigurePaint of its shapes.
ps::GameObject& BuildWeaponModel(ps::Transform& hand, const ps::FigureArt& art, std::string_view name,
                                 WeaponShape shape, ps::Color color, float size);

/// The pieces of `armor` on the human figure under `root` (built for `look`): one object called
/// "Armor <id>" under each part it covers, with the paint of its shapes.
std::vector<ps::FigurePaint*> BuildArmorPieces(ps::GameObject& root, const ps::FigureArt& art,
                                               const ps::FigureArmor& armor, const FigureLook& look);

/// A label called `name` above `root` (drawn over the figures); throws std::invalid_argument for a
/// colour that does not read.
ps::TextLabel& AddFigureLabel(ps::GameObject& root, const LabelLook& look, const std::string& name);

/// Puts the ragdoll's bodies, boxes and hinges into the physics world (on) or takes them out (off).
/// Built figures start out of it: an animated figure needs no physics until it falls.
void SetRagdollPhysics(ps::GameObject& root, bool on);

/// Joins the ragdoll's parts again where they stand now. Call when the bodies turn dynamic: joints
/// made while the figure was still being placed may hold the parts at stale anchors.
void RejoinRagdoll(ps::GameObject& root);

}  // namespace ps
