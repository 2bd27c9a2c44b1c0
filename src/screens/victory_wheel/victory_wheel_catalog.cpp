#include "screens/victory_wheel/victory_wheel_catalog.h"

#include <set>
#include <string>

#include "data/catalog_files.h"
#include "platform/log/log.h"

namespace ps {

std::vector<VictoryWheelSlot> ReadVictoryWheelSlots(std::string_view text) {
    auto table = ps::json::Read<VictoryWheelSlots>(text);
    std::set<int32_t> seen;
    for (size_t i = 0; i < table.slots.size(); ++i) {
        const VictoryWheelSlot& slot = table.slots[i];
        const std::string where = "slots[" + std::to_string(i) + "]: ";
        if (slot.index < 1 || slot.index > 8)
            throw std::invalid_argument(where + "index " + std::to_string(slot.index) +
                                        " is not a slot from 1 to 8");
        if (!seen.insert(slot.index).second)
            throw std::invalid_argument(where + "index " + std::to_string(slot.index) + " is given twice");
        if (slot.multiplier < 1)
            throw std::invalid_argument(where + "multiplier " + std::to_string(slot.multiplier) +
                                        " is below 1");
    }
    return std::move(table.slots);
}

std::vector<VictoryWheelSlot> LoadVictoryWheelSlots(const std::filesystem::path& catalogDir) {
    try {
        return ReadVictoryWheelSlots(ReadCatalogText(catalogDir, kVictoryWheelCatalogFile));
    } catch (const std::exception& e) {
        ps::log::Error("The catalog " + (catalogDir / kVictoryWheelCatalogFile).string() +
                       " cannot be read: " + e.what() + "; every victory wheel slot pays 2 times");
    }
    return {};
}

}  // namespace ps
