#pragma once
// The level funnel as a chart: per level, bars of the players who started, won, lost and skipped
// it, the median attempts to win written under it, and the share who never came back as a line.
#include <string>
#include <vector>

#include "level_funnel.h"

namespace ps::services {

/// Draws `levels` as a PNG at `path`; false with `error` on failure.
bool WriteFunnelChart(const std::vector<LevelFunnel>& levels, int players, const std::string& path,
                      std::string& error, int width = 1600, int height = 900);

}  // namespace ps::services
