#pragma once
// The difficulty of every level of a catalog as a chart: level on the x axis, rating on the y axis,
// bosses and bonus levels marked, unsolvable levels crossed out at the bottom; with what players
// were seen to do, the share of plays they lost as a second line on its own axis; and the features
// each level brings for the first time written in a band over the chart.
#include <string>
#include <vector>

namespace ps {

struct ChartLevel {
    int index = 0;
    float rating = 0;
    bool solvable = true;
    bool boss = false;
    bool bonus = false;
    int observedPlays = 0;                // plays that ended, from the collected events; 0: none seen
    float observedLossRate = 0;           // the share of them that were lost
    std::vector<std::string> introduced;  ///< features that appear here first, marked over the curve
};

/// Draws `levels` as a PNG of `width` x `height` pixels at `path`; false and `error` on failure.
bool WriteDifficultyChart(const std::vector<ChartLevel>& levels, const std::string& title,
                          const std::string& path, std::string& error, int width = 1600, int height = 900);

}  // namespace ps
