#pragma once
// The dialog that offers two start weapons (picture and operation each) and a way to decline. It
// only passes the pressed index on. Main thread only.
#include <functional>

#include "battle/session/screen_flow.h"
#include "platform/core/component.h"

namespace ps {

class EquipmentPicture;
class Transform;
namespace ui {
class Text;
}  // namespace ui

class SelectStartWeaponScreen : public ps::Component {
  public:
    ps::EquipmentPicture* imageWeapon1 = nullptr;
    ps::EquipmentPicture* imageWeapon2 = nullptr;
    ps::ui::Text* txtWeapon1 = nullptr;
    ps::ui::Text* txtWeapon2 = nullptr;

    /// Shows both weapons' pictures (the weapon ids their icons name) and raw operations ("x2", "+10"...) and
    /// keeps `onWeaponSelect`.
    void Init(const StartWeaponChoice& weapon1, const StartWeaponChoice& weapon2,
              std::function<void(int)> onWeaponSelect);
    /// Passes `weaponIndex` (0, 1, or negative to decline) to the kept action; nothing without one.
    void SelectStartWeapon(int weaponIndex);

  private:
    std::function<void(int)> onWeaponSelect;
};

/// The dialog under `parent`, switched off; its decline button passes -1.
SelectStartWeaponScreen& BuildSelectStartWeaponScreen(ps::Transform& parent);

}  // namespace ps
