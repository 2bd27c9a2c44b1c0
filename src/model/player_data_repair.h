#pragma once
// Values of a loaded player record outside their range, brought back to the nearest sound value.
#include <string>
#include <vector>

#include "model/player_data.h"

namespace ps {

namespace Data {

/// Repairs `data` in place: negative gold, diamonds, level, watched counts or spin time become 0.
/// Returns one line per repaired member ("level -5 became 0"); empty when nothing was wrong.
std::vector<std::string> RepairPlayerData(PlayerData& data);

}  // namespace Data

}  // namespace ps
