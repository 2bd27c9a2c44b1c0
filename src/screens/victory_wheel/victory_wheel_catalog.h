#pragma once
// Reads the victory wheel's slot table.
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "screens/victory_wheel/victory_wheel_slot.h"

namespace ps {

inline constexpr std::string_view kVictoryWheelCatalogFile = "victory_wheel.json";

/// The slot table in `text`. Throws ps::json::JsonReadError for a bad document and
/// std::invalid_argument naming the entry for an index outside 1..8, an index given twice, or a
/// multiplier below 1 (which would take gold away instead of adding it).
std::vector<VictoryWheelSlot> ReadVictoryWheelSlots(std::string_view text);

/// The slot table of catalogDir/victory_wheel.json. A file that is missing or bad is logged as an
/// error (file and reason) and gives an empty table, on which every slot pays 2 times.
std::vector<VictoryWheelSlot> LoadVictoryWheelSlots(const std::filesystem::path& catalogDir);

}  // namespace ps
