#include "screens/widgets/item_name.h"

namespace ps {

ps::ui::TextKey ItemName(EquipmentKind kind, const std::string& id) {
    const char* group = kind == EquipmentKind::Skin    ? "item.skin."
                        : kind == EquipmentKind::Armor ? "item.armor."
                                                       : "item.weapon.";
    return {group + id, {}, id};
}

}  // namespace ps
