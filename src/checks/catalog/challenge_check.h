#pragma once
// Checks the challenge list against the level catalog: every challenge names a level of the
// catalog, and that level has a boss (the challenge screen shows each page's boss).
#include <vector>

#include "checks/catalog/level_check.h"
#include "model/challenge_data.h"
#include "model/game_data.h"

namespace ps {

/// Every problem of `challenges` against `levels`, in list order; paths are "items[N].level".
std::vector<CatalogProblem> CheckChallengeCatalog(const Data::Config::ChallengeData& challenges,
                                                  const Data::Config::GameData& levels);

}  // namespace ps
