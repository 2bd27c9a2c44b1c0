#pragma once
// The character the shop dresses: previews (the Try operations change only the look) and choices
// (Set and Remove also record the choice through the data service, which saves and notifies).
// A simple look on the lobby figure: the skin's primary colour on the body parts, one coloured piece
// per armor and one weapon shape. Enabling the object shows the recorded selection again.
// Main thread only.
#include <string>
#include <vector>

#include "model/skin_data.h"
#include "platform/core/component.h"

namespace ps::ui {
class Image;
}

namespace ps {

class ShopAppearance : public Component {
  public:
    /// Skin colours.
    SkinDictionary skinDic;
    /// Tinted with the skin's primary colour.
    std::vector<ui::Image*> bodyParts;
    /// Armor pieces, shown for any armor other than "Default" in that armor's colour.
    std::vector<ui::Image*> armorPieces;
    /// The held weapon, shown for any weapon other than "Default".
    ui::Image* weapon = nullptr;

    /// Shows the recorded selection (weapon, skin, armor).
    void OnEnable() override;

    void SetSelectedEquipment();
    void TrySkinByString(const std::string& skinId);
    void SetSkinByString(const std::string& skinId);
    void SetDefaultSkin();
    void TryArmor(const std::string& armorId);
    void SetArmor(const std::string& armorId);
    void RemoveArmor();
    void TryWeapon(const std::string& weaponId);
    void SetWeapon(const std::string& weaponId);
    void RemoveWeapon();

    const std::string& shownSkin() const { return shownSkin_; }
    const std::string& shownArmor() const { return shownArmor_; }
    const std::string& shownWeapon() const { return shownWeapon_; }

  private:
    std::string shownSkin_, shownArmor_, shownWeapon_;
};

/// A colour of its own for an armor or weapon id (the same id always gives the same colour).
ps::Color ItemColour(const std::string& id);

}  // namespace ps
