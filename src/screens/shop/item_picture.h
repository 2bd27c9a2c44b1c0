#pragma once
// The small drawn picture of a shop item: a skin as a bust in its primary colour, an armor as a
// chest plate with shoulder guards, a weapon as a blade or head on a handle.
#include <string>

#include "platform/ui/rect_layout.h"
#include "screens/shop/equipment_toggle.h"

struct SkinDictionary;

namespace ps {

class GameObject;

/// Builds the picture of item `id` of kind `type` under `parent`, placed by `rectSpec`; presses go through
/// it.
GameObject& BuildItemPicture(GameObject& parent, EquipmentToggle::EquipmentType type, const std::string& id,
                             const SkinDictionary& skins, const ui::RectSpec& rectSpec);

}  // namespace ps
