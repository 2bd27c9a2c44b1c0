#pragma once
// Castle configurations: castles and their floors.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/json_record.h"

namespace ps {

namespace Data::Config {

/// How a castle floor is unlocked.
enum class FloorType : int32_t { None = 0, Ads = 1, Gold = 2 };

constexpr bool JsonEnumInRange(FloorType t) {
    return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) <= 2;
}

struct CastleFloorConfigData {
    std::string Id;  ///< also the floor number as text; "0" starts unlocked
    FloorType floorType = FloorType::None;
    int32_t amount = 0;  ///< price; gold deducted for a Gold floor

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &CastleFloorConfigData::Id},
                          ps::json::Field{"floorType", &CastleFloorConfigData::floorType},
                          ps::json::Field{"amount", &CastleFloorConfigData::amount}};
    }
};

/// One castle.
struct CastleData {
    std::string Id;  ///< key of the castle's saved floor list
    int32_t mapUnlock = 0;
    int32_t timeInterstitial = 0;          ///< seconds between the castle's interstitials
    int32_t timeBlackManCollectGold = 40;  ///< seconds a visiting collector stays
    int32_t maxFemale = 4;
    int32_t maxBlackMan = 2;
    int32_t maxRandomBlackMan = 5;
    int32_t timeAppearBlackMan = 20;
    std::vector<CastleFloorConfigData> floorData;  ///< bottom to top

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &CastleData::Id},
                          ps::json::Field{"mapUnlock", &CastleData::mapUnlock},
                          ps::json::Field{"timeInterstitial", &CastleData::timeInterstitial},
                          ps::json::Field{"timeBlackManCollectGold", &CastleData::timeBlackManCollectGold},
                          ps::json::Field{"maxFemale", &CastleData::maxFemale},
                          ps::json::Field{"maxBlackMan", &CastleData::maxBlackMan},
                          ps::json::Field{"maxRandomBlackMan", &CastleData::maxRandomBlackMan},
                          ps::json::Field{"timeAppearBlackMan", &CastleData::timeAppearBlackMan},
                          ps::json::Field{"floorData", &CastleData::floorData}};
    }
};

}  // namespace Data::Config

/// Every castle, in display order.
struct CastleSOData {
    std::vector<Data::Config::CastleData> castles;

    static constexpr auto Fields() { return std::tuple{ps::json::Field{"castles", &CastleSOData::castles}}; }
};

}  // namespace ps
