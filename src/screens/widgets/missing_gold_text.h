#pragma once
// What the game says when a gold price is more than the player has.
#include <cstdint>

#include "platform/i18n/text_arg.h"
#include "platform/ui/localized_text.h"

namespace ps {

/// "You need N more gold", N the price less the gold in hand.
inline ui::TextKey MissingGoldText(int32_t price, int32_t gold) {
    return {"common.missing_gold", {i18n::Arg("gold", static_cast<int64_t>(price) - gold)}};
}

}  // namespace ps
