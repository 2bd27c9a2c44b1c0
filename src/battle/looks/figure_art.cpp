#include "battle/looks/figure_art.h"

#include <stdexcept>

#include "battle/templates/battle_templates.h"
#include "battle/templates/figure_template_file.h"

namespace ps {

namespace {

struct ShapeName {
    const char* name;
    ShapeKind kind;
};
// The error text in ReadShapes repeats these names, so a new shape has to be added there too.
constexpr ShapeName kShapeNames[] = {{"rect", ShapeKind::Rectangle},
                                     {"rounded", ShapeKind::RoundedRectangle},
                                     {"circle", ShapeKind::Circle},
                                     {"capsule", ShapeKind::Capsule},
                                     {"polygon", ShapeKind::Polygon}};

struct FlagName {
    const char* name;
    FigureFlag flag;
};
// Flags are joined as bits in ConditionOf, where 0 means that no name matched, so each needs a
// non-zero bit of its own.
constexpr FlagName kFlagNames[] = {{"helmet", FigureFlag::Helmet},
                                   {"horns", FigureFlag::Horns},
                                   {"captive", FigureFlag::Captive},
                                   {"ragdoll", FigureFlag::Ragdoll}};

/// Resolves the names of one model; every failure names the file and the member.
class ModelReader {
  public:
    // The reader keeps references to the path and the colors, so both must outlive it.
    ModelReader(const std::filesystem::path& file, std::string where,
                const std::map<std::string, std::string>& colors)
        : path(file), at(std::move(where)), named(colors) {}

    /// Shapes on the parts of `base`, in its measures.
    FigureModel ReadShapesOn(const FigureModelDef& baseDef, const std::vector<FigureShapeDef>& shapes) {
        // The base is read in full to learn its measure and part names; its own shapes are then
        // dropped, which leaves the new shapes on the same skeleton.
        FigureModel model = Read(baseDef);
        model.shapes.clear();
        ReadShapes(model, shapes);
        return model;
    }

    // Names collect in the reader and are not cleared, so a second call would report the first
    // call's names as duplicates. Use a new reader for each model.
    FigureModel Read(const FigureModelDef& def) {
        FigureModel model;
        for (size_t i = 0; i < def.measures.size(); ++i) {
            const FigureMeasureDef& m = def.measures[i];
            const std::string here = at + ".measures[" + std::to_string(i) + "]";
            // "u" and "height" are reserved: LengthOf reads the first as a plain unit, and a
            // measure's `of` reads the second as the figure's height.
            if (m.name.empty() || m.name == "u" || m.name == "height")
                Fail(here + ".name", "must name a new measure");
            if (Index(measureNames, m.name) >= 0) Fail(here + ".name", "\"" + m.name + "\" is given twice");
            // An `of` of -1 stands for the height; other values are the index of an earlier
            // measure.
            FigureModel::Measure out{.of = -1, .times = m.times, .bulk = m.bulk};
            if (m.of != "height") {
                out.of = Index(measureNames, m.of);
                if (out.of < 0) Fail(here + ".of", "\"" + m.of + "\" is not an earlier measure");
            }
            // The name is added after `of` has been looked up, so a measure cannot be based on
            // itself, and MeasuresFor can work in one pass.
            measureNames.push_back(m.name);
            model.measures.push_back(out);
        }
        for (size_t i = 0; i < def.parts.size(); ++i) {
            const FigurePartDef& p = def.parts[i];
            const std::string here = at + ".parts[" + std::to_string(i) + "]";
            if (p.name.empty()) Fail(here + ".name", "is empty");
            if (Index(partNames, p.name) >= 0) Fail(here + ".name", "\"" + p.name + "\" is given twice");
            FigureModel::Part out;
            out.name = p.name;
            // A parent must come earlier in the list, so going through the parts in order meets
            // each parent before its children. An empty name gives -1, no parent.
            out.parent = PartIndex(p.parent, here + ".parent");
            if (!p.rig.empty()) {
                for (size_t r = 0; r < kFigureRigSlots.size(); ++r)
                    if (p.rig == kFigureRigSlots[r]) out.rig = static_cast<int>(r);
                // A slot index still below zero means that no rig slot had this name.
                if (out.rig < 0) Fail(here + ".rig", "\"" + p.rig + "\" is not a rig slot");
            }
            out.at = PointOf(p.at, here + ".at");
            out.turn = p.turn;
            out.when = ConditionOf(p.when, here + ".when");
            if (p.bone.mass < 0) Fail(here + ".bone.mass", "must not be negative");
            out.bone = {.mass = p.bone.mass,
                        .size = PointOf(p.bone.size, here + ".bone.size"),
                        .offset = PointOf(p.bone.offset, here + ".bone.offset"),
                        .hingedTo = PartIndex(p.bone.hingedTo, here + ".bone.hingedTo"),
                        .limit = p.bone.limit,
                        .angularDrag = p.bone.angularDrag,
                        .friction = p.bone.friction};
            // A hinge needs a body at its other end, so the part it names must have a mass above
            // zero.
            if (out.bone.hingedTo >= 0 && model.parts[static_cast<size_t>(out.bone.hingedTo)].bone.mass <= 0)
                Fail(here + ".bone.hingedTo", "\"" + p.bone.hingedTo + "\" has no body");
            out.plank = PointOf(p.plank, here + ".plank");
            out.weapon = LengthOf(p.weapon, here + ".weapon");
            out.weaponFallback = p.weaponFallback;
            // Adding the name last keeps a part from being its own parent or hinge, and keeps the
            // names in step with model.parts.
            partNames.push_back(p.name);
            model.parts.push_back(std::move(out));
        }
        ReadShapes(model, def.shapes);
        return model;
    }

  private:
    void ReadShapes(FigureModel& model, const std::vector<FigureShapeDef>& shapes) const {
        for (size_t i = 0; i < shapes.size(); ++i) {
            const FigureShapeDef& s = shapes[i];
            const std::string here = at + ".shapes[" + std::to_string(i) + "]";
            FigureModel::Shape out;
            // An empty `on` is accepted here as -1, because weapon shapes have no part to sit on;
            // LoadFigureArt refuses it for figures.
            out.part = PartIndex(s.on, here + ".on");
            bool known = false;
            for (const ShapeName& n : kShapeNames)
                if (s.shape == n.name) out.kind = n.kind, known = true;
            if (!known)
                Fail(here + ".shape",
                     "\"" + s.shape + "\" is not a shape (rect, rounded, circle, capsule, polygon)");
            out.size = PointOf(s.size, here + ".size");
            out.offset = PointOf(s.offset, here + ".offset");
            for (size_t k = 0; k < s.points.size(); ++k)
                out.points.push_back(PointOf(s.points[k], here + ".points[" + std::to_string(k) + "]"));
            // Only polygons are checked for their points; the other kinds may leave the list
            // empty.
            if (out.kind == ShapeKind::Polygon && out.points.size() < 3)
                Fail(here + ".points", "a polygon needs three points");
            out.fill = PaintOf(s.fill, s.fillAlpha, here + ".fill");
            out.outline = PaintOf(s.outline, s.outlineAlpha, here + ".outline");
            out.outlineWidth = s.outlineWidth;
            out.cornerRadius = s.cornerRadius;
            out.order = s.order;
            out.when = ConditionOf(s.when, here + ".when");
            model.shapes.push_back(std::move(out));
        }
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error(path.string() + ": " + where + ": " + what);
    }
    static int Index(const std::vector<std::string>& names, const std::string& name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }
    int PartIndex(const std::string& name, const std::string& where) const {
        if (name.empty()) return -1;
        const int index = Index(partNames, name);
        if (index < 0) Fail(where, "\"" + name + "\" is not an earlier part");
        return index;
    }
    FigureModel::Length LengthOf(const FigureLength& length, const std::string& where) const {
        FigureModel::Length out;
        for (const auto& [name, factor] : length) {
            int measure = -1;
            if (name != "u") {
                measure = Index(measureNames, name);
                if (measure < 0) Fail(where, "\"" + name + "\" is not a measure");
            }
            out.terms.push_back({measure, factor});
        }
        return out;
    }
    FigureModel::Point PointOf(const FigurePoint& point, const std::string& where) const {
        return {LengthOf(point.x, where + ".x"), LengthOf(point.y, where + ".y")};
    }
    FigureModel::Condition ConditionOf(const std::vector<std::string>& flags,
                                       const std::string& where) const {
        FigureModel::Condition out;
        for (const std::string& text : flags) {
            const bool refused = text.starts_with('!');
            const std::string name = refused ? text.substr(1) : text;
            unsigned bit = 0;
            for (const FlagName& f : kFlagNames)
                if (name == f.name) bit = static_cast<unsigned>(f.flag);
            if (bit == 0)
                Fail(where, "\"" + text + "\" is not a look flag (helmet, horns, captive, ragdoll)");
            (refused ? out.refused : out.required) |= bit;
        }
        return out;
    }
    FigureModel::Paint PaintOf(const std::string& name, float alpha, const std::string& where) const {
        FigureModel::Paint out;
        out.alpha = alpha;
        for (size_t i = 0; i < kPaletteSlotNames.size(); ++i)
            if (name == kPaletteSlotNames[i]) out.slot = static_cast<int>(i);
        if (out.slot >= 0) return out;
        const auto it = named.find(name);
        if (it == named.end())
            Fail(where, "\"" + name + "\" is neither a palette slot nor one of the colors");
        out.fixed = ParseHexColor(it->second);
        return out;
    }

    const std::filesystem::path& path;
    std::string at;
    const std::map<std::string, std::string>& named;
    std::vector<std::string> measureNames;
    std::vector<std::string> partNames;
};

}  // namespace

// `values` must come from MeasuresFor of the same model, since the terms hold its indices. With a
// measure of 0.8, a factor of 0.5 on it and 0.1 on "u" give 0.5.
float FigureModel::Length::Of(const std::vector<float>& values) const {
    float sum = 0;
    for (const Term& t : terms)
        sum += (t.measure < 0 ? 1.0f : values[static_cast<size_t>(t.measure)]) * t.factor;
    return sum;
}

Color FigureModel::Paint::Of(const FigurePalette& palette) const {
    const Color base = slot >= 0 ? palette[static_cast<size_t>(slot)] : fixed;
    // A negative alpha means that the colour keeps its own.
    return alpha >= 0 ? base.WithAlpha(alpha) : base;
}

// Each measure may use results already in `out`. At height 2, a measure of 0.5 gives 1, and one of
// 0.3 based on it with bulk 1.2 gives 0.36. Bulk passes on to measures derived from it, so marking
// both applies it twice.
std::vector<float> FigureModel::MeasuresFor(float height, float bulk) const {
    std::vector<float> out;
    out.reserve(measures.size());
    for (const Measure& m : measures) {
        float value = (m.of < 0 ? height : out[static_cast<size_t>(m.of)]) * m.times;
        if (m.bulk) value *= bulk;
        out.push_back(value);
    }
    return out;
}

// The colours are listed in the order of kSlotNames; armor and trim are not taken from the look.
FigurePalette PaletteOf(const FigureLook& look) {
    return {ParseHexColor(look.skin),   ParseHexColor(look.primary), ParseHexColor(look.secondary),
            ParseHexColor(look.accent), ParseHexColor(look.outline), ParseHexColor(look.weaponColor)};
}

FigureArt LoadFigureArt(const std::filesystem::path& path) {
    const json::Json doc = figure_file::ReadDocument(path);
    const auto colors = figure_file::ReadMember<std::map<std::string, std::string>>(doc, "colors", path);
    // Colours are checked before any model is read, since PaintOf parses them without a check of
    // its own.
    for (const auto& [name, text] : colors) figure_file::CheckColor(text, path, "colors." + name);
    const auto figures = figure_file::ReadMember<std::vector<FigureModelDef>>(doc, "figures", path);
    const auto weapons = figure_file::ReadMember<std::vector<FigureModelDef>>(doc, "weapons", path);

    FigureArt art;
    for (size_t i = 0; i < figures.size(); ++i) {
        const std::string where = "figures[" + std::to_string(i) + "]";
        if (art.figures.contains(figures[i].kind))
            throw std::runtime_error(path.string() + ": " + where + ".kind is given twice");
        FigureModel model = ModelReader(path, where, colors).Read(figures[i]);
        // A figure has several parts, so each of its shapes must say which one it is drawn on.
        for (size_t k = 0; k < model.shapes.size(); ++k)
            if (model.shapes[k].part < 0)
                throw std::runtime_error(path.string() + ": " + where + ".shapes[" + std::to_string(k) +
                                         "].on is empty");
        art.figures.emplace(figures[i].kind, std::move(model));
    }
    for (size_t i = 0; i < weapons.size(); ++i) {
        const std::string where = "weapons[" + std::to_string(i) + "]";
        if (weapons[i].shape == WeaponShape::None || art.weapons.contains(weapons[i].shape))
            throw std::runtime_error(path.string() + ": " + where + ".shape is none or given twice");
        // With no parts allowed, a weapon shape that names one fails in PartIndex, so all weapon
        // shapes carry -1.
        if (!weapons[i].parts.empty())
            throw std::runtime_error(path.string() + ": " + where + ".parts: a weapon is one part");
        art.weapons.emplace(weapons[i].shape, ModelReader(path, where, colors).Read(weapons[i]));
    }
    // The armors member is optional, while colors, figures and weapons are read without such a
    // test.
    const auto armors = doc.contains("armors")
                            ? figure_file::ReadMember<std::vector<FigureArmorDef>>(doc, "armors", path)
                            : std::vector<FigureArmorDef>{};
    // Armours are drawn on the human's parts and measures. The pointer leads into `figures`, so
    // that list must not change while it is in use.
    const FigureModelDef* human = nullptr;
    for (const FigureModelDef& f : figures)
        if (f.kind == FigureKind::Human) human = &f;
    // Without a human figure the armours are passed over, and the test of the kinds further down
    // deals with the gap.
    for (size_t i = 0; i < armors.size() && human; ++i) {
        const std::string where = "armors[" + std::to_string(i) + "]";
        if (armors[i].Id.empty() || art.Armor(armors[i].Id))
            throw std::runtime_error(path.string() + ": " + where + ".Id is empty or given twice");
        figure_file::CheckColor(armors[i].armor, path, where + ".armor");
        figure_file::CheckColor(armors[i].trim, path, where + ".trim");
        art.armors.push_back({armors[i].Id, ParseHexColor(armors[i].armor), ParseHexColor(armors[i].trim),
                              ModelReader(path, where, colors).ReadShapesOn(*human, armors[i].shapes)});
    }
    // Every kind in the enum's range needs a drawing, so a newly added kind stops the load until
    // the document has one.
    for (int32_t k = 0; JsonEnumInRange(static_cast<FigureKind>(k)); ++k)
        if (!art.figures.contains(static_cast<FigureKind>(k)))
            throw std::runtime_error(path.string() + ": figures: kind " + std::to_string(k) + " is missing");
    // Counting starts at 1 because None, which was refused as a weapon's shape above, has no
    // drawing.
    for (int32_t s = 1; JsonEnumInRange(static_cast<WeaponShape>(s)); ++s)
        if (!art.weapons.contains(static_cast<WeaponShape>(s)))
            throw std::runtime_error(path.string() + ": weapons: shape " + std::to_string(s) + " is missing");
    return art;
}

}  // namespace ps
