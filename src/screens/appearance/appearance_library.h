#pragma once
// Everything the dressed figures are drawn from: the figure art and poses, the hero's look, the
// skin dictionary (assets/catalog/skins.json), the skin materials and the equipment list
// (assets/templates/equipment.json: the hero template and animator of dressed figures, one
// material per skin, the weapon type of every weapon model).
//
//     const ps::AppearanceLibrary& library = ps::AppearanceLibrary::Default();
//     const ps::FigureMaterial* ninja = library.Material(*library.skins->GetSkinMaterial("Ninja"));
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/looks/figure_art.h"
#include "battle/looks/figure_paint.h"
#include "battle/templates/figure_template_file.h"
#include "battle/templates/hero_templates.h"
#include "model/skin_data.h"

namespace ps {

/// What one shop item is, for pictures.
enum class EquipmentKind { Skin, Armor, Weapon };

class AppearanceLibrary {
  public:
    figure_file::FigureAssets figures;
    HeroTemplate hero;  ///< the look dressed figures start from, with its weapon models
    /// The controller of dressed figures shown outside the battle (idling, no animation events).
    std::shared_ptr<const AnimatorController> heroAnimator;
    std::shared_ptr<const SkinDictionary> skins;
    std::vector<FigureMaterial> materials;
    std::map<std::string, int32_t> weaponTypes;  ///< by weapon id

    /// The material called `name`; nullptr when there is none.
    const FigureMaterial* Material(std::string_view name) const;
    /// The weapon model of `weaponId` among the hero's equipments; nullptr when none.
    const EquipmentLook* WeaponLook(std::string_view weaponId) const;
    /// The kind of `itemId` (skin, armor or weapon; skins first when an id is all three, as
    /// "Default" is); nullopt for an id the library does not draw.
    std::optional<EquipmentKind> KindOf(std::string_view itemId) const;

    /// Reads the files of `assetsDir`; throws std::runtime_error naming the file and the member.
    static std::shared_ptr<const AppearanceLibrary> Load(const std::filesystem::path& assetsDir);
    /// The library of the game's assets folder, read on first use (throws as Load).
    static const AppearanceLibrary& Default();
};

/// Reads the skin dictionary {"collections": [...]} of `path`; throws std::runtime_error naming the
/// file, the member and the reason.
std::shared_ptr<const SkinDictionary> LoadSkinDictionary(const std::filesystem::path& path);

}  // namespace ps
