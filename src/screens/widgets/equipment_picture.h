#pragma once
// The picture of one shop item, drawn from the same art as the figures: a weapon model for a weapon,
// the armor pieces on a faint figure for an armor, the hero in the skin's colours for a skin. Fits
// the picture into its rect (keeping proportions, a small margin around).
//
//     auto& picture = ps::AddEquipmentPicture(iconObject, "Katana");   // a shop item id
//     picture.SetItem("Plate", ps::EquipmentKind::Armor);                // an id of a given kind
//     picture.SetItem("");                                              // shows nothing
//
// An id the library does not draw shows nothing. Pictures are UI graphics (ps::ui::Graphic): tint
// and fade them like images (a picture is a FigureView of a figure it builds under its object).
#include <optional>
#include <string>
#include <string_view>

#include "screens/appearance/appearance_library.h"
#include "screens/widgets/figure_view.h"

namespace ps {

class EquipmentPicture : public FigureView {
  public:
    /// Shows `itemId` as `kind`, or as whatever kind the id names (skins first).
    void SetItem(std::string_view itemId, std::optional<EquipmentKind> kind = std::nullopt);
    const std::string& itemId() const { return itemId_; }
    /// The kind shown; nullopt while nothing is shown.
    std::optional<EquipmentKind> kind() const { return kind_; }

    /// The library pictures are drawn from (the game's by default).
    const AppearanceLibrary* library = nullptr;

  private:
    void Rebuild();
    std::string itemId_;
    std::optional<EquipmentKind> kind_;
    GameObject* model_ = nullptr;  ///< the figure drawn, built under this object and never shown in the world
};

/// Adds a picture of `itemId` to `object` (which gets a RectTransform when it has none).
EquipmentPicture& AddEquipmentPicture(GameObject& object, std::string_view itemId,
                                      std::optional<EquipmentKind> kind = std::nullopt);

}  // namespace ps
