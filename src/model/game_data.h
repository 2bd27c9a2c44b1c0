#pragma once
// The level catalog.
#include <string>
#include <tuple>
#include <vector>

#include "model/config_lucky_wheel.h"
#include "model/game_money.h"
#include "model/level.h"
#include "platform/json/json_record.h"

namespace ps {

namespace Data::Config {

/// One entry of the skin price list (carried in the catalog, read by no logic).
struct CharacterSkin {
    std::string Id;
    GameMoney Cost;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &CharacterSkin::Id},
                          ps::json::Field{"Cost", &CharacterSkin::Cost}};
    }
};

struct GameData {
    std::string VersionId;  ///< a remote catalog replaces this one only with an equal VersionId
    std::vector<CharacterSkin> characterSkins;
    std::vector<Level> Levels;  ///< play order; the index is the level index
    std::vector<ConfigLuckyWheelData>
        luckyWheelData;  ///< one per wheel slot; the last also substitutes owned skins

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"VersionId", &GameData::VersionId},
                          ps::json::Field{"characterSkins", &GameData::characterSkins},
                          ps::json::Field{"Levels", &GameData::Levels},
                          ps::json::Field{"luckyWheelData", &GameData::luckyWheelData}};
    }
};

}  // namespace Data::Config

}  // namespace ps
