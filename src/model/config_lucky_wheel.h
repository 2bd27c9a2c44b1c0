#pragma once
// The lucky wheel's prize slots.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/json_record.h"

namespace ps {

/// What a wheel slot grants (the wheel slot's own SlotType).
enum class LuckyWheelSlotType : int32_t { Gold = 0, Skin = 1 };

constexpr bool JsonEnumInRange(LuckyWheelSlotType t) {
    return t == LuckyWheelSlotType::Gold || t == LuckyWheelSlotType::Skin;
}

/// One lucky-wheel slot.
struct ConfigLuckyWheelData {
    int32_t id = 0;  ///< slot number, read by no logic
    LuckyWheelSlotType slotType = LuckyWheelSlotType::Gold;
    int32_t weight = 0;      ///< relative chance of being drawn
    int32_t goldAmount = 0;  ///< granted by a Gold slot
    std::string skinId;      ///< granted by a Skin slot

    bool operator==(const ConfigLuckyWheelData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"id", &ConfigLuckyWheelData::id},
                          ps::json::Field{"slotType", &ConfigLuckyWheelData::slotType},
                          ps::json::Field{"weight", &ConfigLuckyWheelData::weight},
                          ps::json::Field{"goldAmount", &ConfigLuckyWheelData::goldAmount},
                          ps::json::Field{"skinId", &ConfigLuckyWheelData::skinId}};
    }
};

struct ConfigLuckyWheel {
    std::vector<ConfigLuckyWheelData> collections;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"collections", &ConfigLuckyWheel::collections}};
    }
};

}  // namespace ps
