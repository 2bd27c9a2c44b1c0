/*
 * Copies one prize table entry into a slot and shows only the parts that suit its type.
 */
#include "screens/spin/lucky_wheel_slot.h"

#include "model/skin_data.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/equipment_picture.h"

namespace ps {

namespace {

// Accepts null, so a slot may be built without some of its parts.
template <class T>
void Show(T* part, bool value) {
    if (part) part->gameObject().SetActive(value);
}

}  // namespace

void LuckyWheelSlot::Apply(const ConfigLuckyWheelData& entry) {
    // Everything is hidden first because a refilled slot may change type.
    Show(iconGold, false);
    Show(iconSkin, false);
    Show(goldText, false);
    slotType = entry.slotType;
    weight = entry.weight;
    // Only the field of the current type is written; the other keeps its old value, so check
    // slotType before reading either.
    if (slotType == SlotType::Skin) {
        skinName = entry.skinId;
        if (iconSkin) {
            iconSkin->SetColor(skinDic ? skinDic->GetPrimaryColor(skinName) : ps::Color::Black());
            Show(iconSkin, true);
        }
        if (skinPicture) skinPicture->SetItem(skinName, EquipmentKind::Skin);
    } else {
        gold = entry.goldAmount;
        Show(iconGold, true);
        if (goldText) {
            goldText->SetText(std::to_string(gold));
            Show(goldText, true);
        }
    }
}

}  // namespace ps
