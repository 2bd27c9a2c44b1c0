#pragma once
// The HUD's objective line for a level's target flags.
#include <string>

#include "model/level.h"

namespace ps {

/// The string-table key of the objective sentence for the Enemy, Ally and Treasure flags that are set
/// ("objective.boss_allies": in English "Kill The Boss And Seduce girls"); each language has one
/// whole sentence per combination. Empty when no flag is set.
std::string ObjectiveKey(LevelTarget target, bool hasBoss);

}  // namespace ps
