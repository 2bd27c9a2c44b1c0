#pragma once
// The challenge list: boss levels replayed as challenges.
#include <cstdint>
#include <tuple>
#include <vector>

#include "model/game_money.h"
#include "platform/json/json_record.h"

namespace ps {

namespace Data::Config {

struct ChallengeDataItem {
    int32_t level = 0;              ///< index into GameData.Levels
    std::vector<GameMoney> reward;  ///< carried only; the level's own Rewards are paid
    int32_t star = 5;               ///< difficulty rating, read by no logic

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"level", &ChallengeDataItem::level},
                          ps::json::Field{"reward", &ChallengeDataItem::reward},
                          ps::json::Field{"star", &ChallengeDataItem::star}};
    }
};

struct ChallengeData {
    std::vector<ChallengeDataItem> items;  ///< in the order the challenge screen pages through them

    static constexpr auto Fields() { return std::tuple{ps::json::Field{"items", &ChallengeData::items}}; }
};

}  // namespace Data::Config

}  // namespace ps
