#pragma once
// A price or a reward: a currency and a signed 32-bit amount.
#include <cstdint>
#include <tuple>

#include "platform/json/json_record.h"

namespace ps {

namespace Data::Config {

enum class GameCurrencyType : int32_t {
    Free = 0,
    Gold = 1,
    Diamond = 2,
    InterstitialAds = 3,
    RewardedAds = 4,
    Spin = 5
};

constexpr bool JsonEnumInRange(GameCurrencyType t) {
    return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) <= 5;
}

struct GameMoney {
    GameCurrencyType Type = GameCurrencyType::Free;
    int32_t Amount = 0;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Type", &GameMoney::Type},
                          ps::json::Field{"Amount", &GameMoney::Amount}};
    }
};

}  // namespace Data::Config

}  // namespace ps
