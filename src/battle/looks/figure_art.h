#pragma once
// How every procedural figure is put together, read from assets/templates/figures.json: per figure
// kind and per weapon shape a list of measures, of parts (child objects, bones, planks, weapon
// mounts) and of shapes drawn on them, in draw order.
//
// A length is written as measures times factors, summed: {"torsoW": 2.6} or {"legLen": -1,
// "limbW": 0.3}; "u" is one world unit. A measure is a factor of the figure's height ("height") or
// of an earlier measure, optionally times the figure's bulk. Colours name a palette slot ("skin",
// "primary", "secondary", "accent", "outline", "weapon", "armor", "trim") or an entry of the file's
// "colors" table. Armors are shapes on the parts of the human figure, in its measures.
//
//     const ps::FigureArt art = ps::LoadFigureArt(assetsDir / "templates" / "figures.json");
//     FigureRig rig = BuildFigure(root, art, look);
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/looks/figure_look.h"
#include "platform/base/math.h"
#include "platform/json/json_record.h"
#include "platform/render/shape_path.h"

namespace ps {

using FigureLength = std::map<std::string, float>;

struct FigurePoint {
    FigureLength x, y;

    static constexpr auto Fields() {
        return std::tuple{json::Field{"x", &FigurePoint::x}, json::Field{"y", &FigurePoint::y}};
    }
};

struct FigureMeasureDef {
    std::string name;
    std::string of = "height";  ///< "height" or an earlier measure
    float times = 1;
    bool bulk = false;  ///< times the figure's bulk as well

    static constexpr auto Fields() {
        return std::tuple{
            json::Field{"name", &FigureMeasureDef::name}, json::Field{"of", &FigureMeasureDef::of},
            json::Field{"times", &FigureMeasureDef::times}, json::Field{"bulk", &FigureMeasureDef::bulk}};
    }
};

struct FigureShapeDef {
    std::string on;              ///< the part it is drawn on ("" in a weapon: the weapon itself)
    std::string shape = "rect";  ///< rect, rounded, circle, capsule or polygon
    FigurePoint size;
    FigurePoint offset;
    std::vector<FigurePoint> points;  ///< polygon corners
    std::string fill = "primary";
    float fillAlpha = -1;  ///< replaces the colour's alpha when 0..1
    std::string outline = "outline";
    float outlineAlpha = -1;
    float outlineWidth = 0.06f;
    float cornerRadius = 0.12f;
    int32_t order = 0;
    std::vector<std::string> when;  ///< look flags that must hold ("helmet", "!horns", ...)

    static constexpr auto Fields() {
        return std::tuple{json::Field{"on", &FigureShapeDef::on},
                          json::Field{"shape", &FigureShapeDef::shape},
                          json::Field{"size", &FigureShapeDef::size},
                          json::Field{"offset", &FigureShapeDef::offset},
                          json::Field{"points", &FigureShapeDef::points},
                          json::Field{"fill", &FigureShapeDef::fill},
                          json::Field{"fillAlpha", &FigureShapeDef::fillAlpha},
                          json::Field{"outline", &FigureShapeDef::outline},
                          json::Field{"outlineAlpha", &FigureShapeDef::outlineAlpha},
                          json::Field{"outlineWidth", &FigureShapeDef::outlineWidth},
                          json::Field{"cornerRadius", &FigureShapeDef::cornerRadius},
                          json::Field{"order", &FigureShapeDef::order},
                          json::Field{"when", &FigureShapeDef::when}};
    }
};

/// A kinematic body and box of a ragdoll part, hinged to an earlier part's body at the part's origin.
struct FigureBoneDef {
    float mass = 0;  ///< 0: the part has no body
    FigurePoint size;
    FigurePoint offset;
    std::string hingedTo;  ///< "" for the root bone
    float limit = 0;       ///< hinge limit, degrees either way
    float angularDrag = 0.5f;
    float friction = 0.8f;

    static constexpr auto Fields() {
        return std::tuple{json::Field{"mass", &FigureBoneDef::mass},
                          json::Field{"size", &FigureBoneDef::size},
                          json::Field{"offset", &FigureBoneDef::offset},
                          json::Field{"hingedTo", &FigureBoneDef::hingedTo},
                          json::Field{"limit", &FigureBoneDef::limit},
                          json::Field{"angularDrag", &FigureBoneDef::angularDrag},
                          json::Field{"friction", &FigureBoneDef::friction}};
    }
};

struct FigurePartDef {
    std::string name;
    std::string parent;  ///< an earlier part; "" for the figure's root
    std::string rig;     ///< the FigureRig slot it fills ("visual", "torso", "hand", ...)
    FigurePoint at;
    float turn = 0;  ///< degrees
    std::vector<std::string> when;
    FigureBoneDef bone;   ///< built for ragdoll figures only
    FigurePoint plank;    ///< size of the box a collapsed ragdoll rests on (ragdolls only)
    FigureLength weapon;  ///< length of the look's weapon built here
    WeaponShape weaponFallback = WeaponShape::None;  ///< built when the look has no weapon

    static constexpr auto Fields() {
        return std::tuple{json::Field{"name", &FigurePartDef::name},
                          json::Field{"parent", &FigurePartDef::parent},
                          json::Field{"rig", &FigurePartDef::rig},
                          json::Field{"at", &FigurePartDef::at},
                          json::Field{"turn", &FigurePartDef::turn},
                          json::Field{"when", &FigurePartDef::when},
                          json::Field{"bone", &FigurePartDef::bone},
                          json::Field{"plank", &FigurePartDef::plank},
                          json::Field{"weapon", &FigurePartDef::weapon},
                          json::Field{"weaponFallback", &FigurePartDef::weaponFallback}};
    }
};

struct FigureModelDef {
    FigureKind kind = FigureKind::Human;    ///< figures
    WeaponShape shape = WeaponShape::None;  ///< weapons
    std::vector<FigureMeasureDef> measures;
    std::vector<FigurePartDef> parts;
    std::vector<FigureShapeDef> shapes;

    static constexpr auto Fields() {
        return std::tuple{
            json::Field{"kind", &FigureModelDef::kind}, json::Field{"shape", &FigureModelDef::shape},
            json::Field{"measures", &FigureModelDef::measures}, json::Field{"parts", &FigureModelDef::parts},
            json::Field{"shapes", &FigureModelDef::shapes}};
    }
};

/// The colours a figure is drawn in, by slot.
enum class PaletteSlot : int { Skin, Primary, Secondary, Accent, Outline, Weapon, Armor, Trim, Count };
using FigurePalette = std::array<Color, static_cast<size_t>(PaletteSlot::Count)>;
/// The slots' names in the figure files, in PaletteSlot's order.
inline constexpr std::array<const char*, static_cast<size_t>(PaletteSlot::Count)> kPaletteSlotNames = {
    "skin", "primary", "secondary", "accent", "outline", "weapon", "armor", "trim"};

/// The palette of a look; throws std::invalid_argument for a colour that does not read.
FigurePalette PaletteOf(const FigureLook& look);

/// The FigureRig slots a part may fill, by name, in FigureRig's order.
inline constexpr std::array<const char*, 11> kFigureRigSlots = {
    "visual", "torso", "head", "armL", "armR", "legL", "legR", "hand", "cage", "lid", "spikes"};

/// Look flags a part or a shape may require.
enum class FigureFlag : unsigned { Helmet = 1, Horns = 2, Captive = 4, Ragdoll = 8 };

/// A model ready to build: every name resolved to an index, checked when the file was read.
struct FigureModel {
    struct Term {
        int measure = -1;  ///< -1: world units
        float factor = 0;
    };
    struct Length {
        std::vector<Term> terms;
        float Of(const std::vector<float>& values) const;
        bool Empty() const { return terms.empty(); }
    };
    struct Point {
        Length x, y;
        Vector2 Of(const std::vector<float>& values) const { return {x.Of(values), y.Of(values)}; }
    };
    struct Condition {
        unsigned required = 0, refused = 0;  ///< FigureFlag bits
        bool Holds(unsigned flags) const { return (flags & required) == required && (flags & refused) == 0; }
    };
    struct Paint {
        int slot = -1;  ///< a PaletteSlot, or -1 for `fixed`
        Color fixed;
        float alpha = -1;
        Color Of(const FigurePalette& palette) const;
    };
    struct Measure {
        int of = -1;  ///< -1: the height
        float times = 1;
        bool bulk = false;
    };
    struct Shape {
        int part = -1;  ///< -1: the model's own object
        ShapeKind kind = ShapeKind::Rectangle;
        Point size, offset;
        std::vector<Point> points;
        Paint fill, outline;
        float outlineWidth = 0, cornerRadius = 0;
        int order = 0;
        Condition when;
    };
    struct Bone {
        float mass = 0;
        Point size, offset;
        int hingedTo = -1;
        float limit = 0, angularDrag = 0, friction = 0;
    };
    struct Part {
        std::string name;
        int parent = -1;
        int rig = -1;  ///< index into the FigureRig slots, -1 none
        Point at;
        float turn = 0;
        Condition when;
        Bone bone;
        Point plank;
        Length weapon;
        WeaponShape weaponFallback = WeaponShape::None;
    };

    std::vector<Measure> measures;
    std::vector<Part> parts;
    std::vector<Shape> shapes;

    /// Every measure for a figure of `height` and `bulk`.
    std::vector<float> MeasuresFor(float height, float bulk) const;
};

struct FigureArmorDef {
    std::string Id;
    std::string armor = "#8B5A2B";  ///< its own "armor" and "trim" colours
    std::string trim = "#D9A441";
    std::vector<FigureShapeDef> shapes;  ///< on parts of the human figure

    static constexpr auto Fields() {
        return std::tuple{
            json::Field{"Id", &FigureArmorDef::Id}, json::Field{"armor", &FigureArmorDef::armor},
            json::Field{"trim", &FigureArmorDef::trim}, json::Field{"shapes", &FigureArmorDef::shapes}};
    }
};

/// An armor ready to build: its shapes name parts of the human model.
struct FigureArmor {
    std::string id;
    Color armor, trim;
    FigureModel model;  ///< the human model's measures; shapes only
};

/// Every figure kind, weapon shape and armor of figures.json.
struct FigureArt {
    std::map<FigureKind, FigureModel> figures;
    std::map<WeaponShape, FigureModel> weapons;
    std::vector<FigureArmor> armors;

    /// The armor `id`; nullptr when there is none.
    const FigureArmor* Armor(std::string_view id) const {
        for (const FigureArmor& a : armors)
            if (a.id == id) return &a;
        return nullptr;
    }

    const FigureModel& Figure(FigureKind kind) const { return figures.at(kind); }
    const FigureModel& Weapon(WeaponShape shape) const { return weapons.at(shape); }
};

/// Reads {"colors": {...}, "figures": [...], "weapons": [...]} from `path`. Throws std::runtime_error
/// naming the file, the member path and the reason for a missing or malformed file, an unknown
/// measure, part, shape kind, colour, flag or rig slot, a part hinged to a part without a body, a
/// figure kind or weapon shape that is missing or given twice.
FigureArt LoadFigureArt(const std::filesystem::path& path);

}  // namespace ps
