#pragma once
// One prize sector of the lucky wheel: an amount of gold (coin icon and amount) or a skin (a swatch
// in the skin's primary colour). Main thread only.
#include <cstdint>
#include <string>

#include "model/config_lucky_wheel.h"
#include "platform/core/component.h"

namespace ps {

struct SkinDictionary;

namespace ui {
class Image;
class Text;
}  // namespace ui

class EquipmentPicture;

class LuckyWheelSlot : public Component {
  public:
    using SlotType = LuckyWheelSlotType;

    ui::Image* iconGold = nullptr;
    /// Tinted with the skin's primary colour.
    ui::Image* iconSkin = nullptr;
    ui::Text* goldText = nullptr;
    /// The skin drawn on its swatch (Skin slots).
    EquipmentPicture* skinPicture = nullptr;
    SlotType slotType = SlotType::Gold;
    int32_t weight = 0;
    /// Skin id (Skin slots).
    std::string skinName;
    /// Gold amount (Gold slots).
    int32_t gold = 0;
    const SkinDictionary* skinDic = nullptr;

    /// Takes the prize of `entry` and shows its icon (and amount).
    void Apply(const ConfigLuckyWheelData& entry);
};

}  // namespace ps
