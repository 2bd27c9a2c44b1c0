#pragma once
// The name a shop item shows: its string-table text ("item.skin.Knight"), or its id where no table
// has one (an item a remote catalog added).
#include <string>

#include "platform/ui/localized_text.h"
#include "screens/appearance/appearance_library.h"

namespace ps {

ps::ui::TextKey ItemName(EquipmentKind kind, const std::string& id);

}  // namespace ps
