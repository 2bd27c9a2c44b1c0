#pragma once
// The rules that keep a stretch of levels from repeating itself:
// - every window of `window` consecutive levels holds at least `minFeatures` features beyond the
//   plain ones (LevelFeatures::Names);
// - no two levels of the catalog share their layout and numbers (towers, floors, objects, boss and
//   start power; templates and rewards aside);
// - themes change in runs: every run of one theme is `minThemeRun` to `maxThemeRun` levels long
//   (the last run may be shorter);
// - mechanics come one at a time: the first level of the stretch that uses a mechanic uses no other
//   mechanic for the first time, is no boss level, and its shortest win meets the mechanic (the
//   level teaches it).
#include <map>
#include <string>
#include <vector>

#include "model/level.h"
#include "model/level_features.h"

namespace ps {

struct VarietyRules {
    int window = 10;
    int minFeatures = 8;
    int minThemeRun = 3;
    int maxThemeRun = 10;
};

struct VarietyProblem {
    int level = -1;  ///< the level (or the window's first level) concerned
    std::string what;
};

/// How many levels of a window use each feature, in the order of LevelFeatures::Names.
struct FeatureMix {
    int first = 0, last = 0;  ///< catalog indices, inclusive
    std::vector<std::pair<std::string, int>> counts;
};

struct VarietyReport {
    std::vector<FeatureMix> windows;  ///< the stretch cut into windows of `window` levels
    FeatureMix total;                 ///< the whole stretch
    /// The level that first uses each mechanic in the stretch, -1 for none.
    std::vector<int> introducedAt = std::vector<int>(kMechanicCount, -1);
    std::vector<VarietyProblem> problems;
};

/// Checks levels `from` to the last of `levels` (the whole catalog for the duplicates).
VarietyReport CheckVariety(const std::vector<Level>& levels, int from, const VarietyRules& rules = {});

/// The counts of `features` as a mix (features in first-seen order of LevelFeatures::Names).
FeatureMix MixOf(const std::vector<LevelFeatures>& features, int first);

/// A text of everything that makes two levels the same puzzle: start power, towers, floors,
/// objects and boss, without template names.
std::string LayoutKey(const Level& level);

}  // namespace ps
