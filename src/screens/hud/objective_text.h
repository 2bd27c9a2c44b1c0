#pragma once
// The HUD's objective line for a level's target flags.
#include <string>

#include "model/level.h"

namespace ps {

/// "Kill The Boss" / "Kill All Enemies", "Seduce girls", "Find All Treasures" for the Enemy, Ally and
/// Treasure flags that are set, in that order, joined by " And "; empty when no flag is set.
std::string ObjectiveText(LevelTarget target, bool hasBoss);

}  // namespace ps
