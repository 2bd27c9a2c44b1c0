#pragma once
// What the game says when a gold price is more than the player has.
#include <cstdint>
#include <string>

namespace ps {

/// "You need N more gold", N the price less the gold in hand.
inline std::string MissingGoldText(int32_t price, int32_t gold) {
    return "You need " + std::to_string(static_cast<int64_t>(price) - gold) + " more gold";
}

}  // namespace ps
