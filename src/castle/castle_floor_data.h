#pragma once
// The saved state of one castle floor, and the castle save: castle identifier to its floors, in
// screen order. Stored under "CastleData" as compact JSON.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/json/json_record.h"

namespace ps {

struct CastleFloorData {
    std::string id;                    ///< the floor configuration's Id
    bool isLock = true;                ///< the floor is locked
    int32_t value = 0;                 ///< gold paid towards a gold price
    std::vector<int32_t> femalePos;    ///< ally slots taken, in arrival order
    std::vector<int32_t> blackManPos;  ///< collector slots taken, in arrival order

    static constexpr auto Fields() {
        return std::tuple{json::Field{"id", &CastleFloorData::id},
                          json::Field{"isLock", &CastleFloorData::isLock},
                          json::Field{"value", &CastleFloorData::value},
                          json::Field{"femalePos", &CastleFloorData::femalePos},
                          json::Field{"blackManPos", &CastleFloorData::blackManPos}};
    }
};

/// Castle identifier to its floor list, in the castles' screen order. Built once and never resized
/// afterwards: castles and floors keep pointers into it.
using CastleSaveMap = std::vector<std::pair<std::string, std::vector<CastleFloorData>>>;

}  // namespace ps
