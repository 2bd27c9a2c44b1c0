#include "battle/looks/figure_paint.h"

#include <stdexcept>

#include "battle/templates/battle_templates.h"
#include "platform/render/shape_renderer.h"

namespace ps {

namespace {

// Alpha stays that of `a`, so tinting never changes how see-through a shape is.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Color ReadColor(const json::Json& doc, const char* member, const std::string& where) {
    const json::Json& value = doc.at(member);
    if (!value.is_string()) throw std::runtime_error(where + "." + member + ": not a colour text");
    try {
        return ParseHexColor(value.get<std::string>());
    } catch (const std::invalid_argument& e) {
        // The parser's error is rethrown with the member's path in front, so callers handle one
        // exception type.
        throw std::runtime_error(where + "." + member + ": " + e.what());
    }
}
}  // namespace

// The order matters: slot or fixed colour first, then tint, then the paint's own alpha if it is
// not negative. A red of 0.5 under a white tint of 0.3 becomes 0.65.
Color FigureMaterial::Paint(const FigureModel::Paint& paint, const FigurePalette& own) const {
    Color base = paint.slot >= 0
                     ? colors[static_cast<size_t>(paint.slot)].value_or(own[static_cast<size_t>(paint.slot)])
                     : paint.fixed;
    if (tintAmount > 0) base = Mix(base, tint, tintAmount);
    return paint.alpha >= 0 ? base.WithAlpha(paint.alpha) : base;
}

FigureMaterial ReadFigureMaterial(const json::Json& doc, const std::string& where) {
    if (!doc.is_object()) throw std::runtime_error(where + ": not an object");
    FigureMaterial m;
    if (!doc.contains("name") || !doc.at("name").is_string() || doc.at("name").get<std::string>().empty())
        throw std::runtime_error(where + ".name: missing or empty");
    m.name = doc.at("name").get<std::string>();
    for (size_t i = 0; i < kPaletteSlotNames.size(); ++i)
        if (doc.contains(kPaletteSlotNames[i])) m.colors[i] = ReadColor(doc, kPaletteSlotNames[i], where);
    if (doc.contains("tint")) m.tint = ReadColor(doc, "tint", where);
    if (doc.contains("tintAmount")) {
        const json::Json& amount = doc.at("tintAmount");
        if (!amount.is_number() || amount.get<float>() < 0 || amount.get<float>() > 1)
            throw std::runtime_error(where + ".tintAmount: must be a number in 0..1");
        m.tintAmount = amount.get<float>();
    }
    return m;
}

void FigurePaint::Apply(const FigureMaterial* material) const {
    // An empty material has no slots and no tint, so a null argument restores the own colours
    // through the same path.
    static const FigureMaterial kNone{};
    const FigureMaterial& m = material ? *material : kNone;
    for (const Entry& e : entries) {
        if (!e.shape) continue;
        e.shape->SetColor(m.Paint(e.fill, own));
        e.shape->SetOutlineColor(m.Paint(e.outline, own));
    }
}

}  // namespace ps
