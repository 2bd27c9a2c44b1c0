#pragma once
// The colours of a built figure, kept so they can be changed later: every shape remembers the
// palette slot it was painted from, and a material (a skin's colour scheme) repaints them all.
//
//     paint.Apply(material);   // the material's colours over the figure's own
//     paint.Apply(nullptr);    // the figure's own colours again
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/looks/figure_art.h"
#include "platform/core/component.h"
#include "platform/json/json_record.h"

namespace ps {

class ShapeRenderer;

/// A colour scheme for a whole figure: the slots it names replace the figure's own, and `tint`
/// (blended by `tintAmount`) is laid over every colour, slots named or not.
struct FigureMaterial {
    std::string name;
    std::array<std::optional<Color>, static_cast<size_t>(PaletteSlot::Count)> colors{};
    Color tint = Color::White();
    float tintAmount = 0;

    /// The colour of a shape painted with `paint` whose own palette is `own`.
    Color Paint(const FigureModel::Paint& paint, const FigurePalette& own) const;
};

/// Reads a material from {"name": ..., "skin": "#RRGGBB", ..., "tint": "#RRGGBB", "tintAmount": 0.3};
/// throws std::runtime_error naming `where` for a colour that does not read or an amount outside 0..1.
FigureMaterial ReadFigureMaterial(const json::Json& doc, const std::string& where);

class FigurePaint : public Component {
  public:
    struct Entry {
        ShapeRenderer* shape = nullptr;
        FigureModel::Paint fill, outline;
    };
    FigurePalette own{};  ///< the palette the shapes were built with
    std::vector<Entry> entries;

    /// Repaints every shape: `material` over the own palette (nullptr: the own palette).
    void Apply(const FigureMaterial* material) const;
};

}  // namespace ps
