#pragma once
// One slot of the victory wheel and the authored slot table (assets/catalog/victory_wheel.json).
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/json/json_record.h"

namespace ps {

/// A slot of the victory wheel: its number as read from the wheel's angle and its reward multiplier.
struct VictoryWheelSlot {
    int32_t index = 0;       ///< 1 to 8
    int32_t multiplier = 0;  ///< the level's rewards are paid this many times in all

    constexpr bool operator==(const VictoryWheelSlot&) const = default;
    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"index", &VictoryWheelSlot::index},
                          ps::json::Field{"multiplier", &VictoryWheelSlot::multiplier}};
    }
};

/// The slot table as stored.
struct VictoryWheelSlots {
    std::vector<VictoryWheelSlot> slots;

    static constexpr auto Fields() { return std::tuple{ps::json::Field{"slots", &VictoryWheelSlots::slots}}; }
};

}  // namespace ps
