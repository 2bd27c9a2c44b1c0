#pragma once
// Plays one level of a catalog file with its recorded solution in a fresh headless game, through
// the real pointer path, and checks on the way that the level can be seen and read.
#include <filesystem>
#include <vector>

#include "checks/catalog/level_check.h"
#include "checks/play/level_replay.h"
#include "model/level_solution_file.h"

namespace ps {

/// Plays level `index` of `catalog`; `fit` gets what cannot be seen. The game's log is silenced
/// unless `verbose`; events and caches go to `dataDir`.
ReplayResult PlayCatalogLevel(const std::filesystem::path& catalog, const std::filesystem::path& dataDir,
                              int index, const RecordedSolution& solution, std::vector<CatalogProblem>& fit,
                              bool verbose);

}  // namespace ps
