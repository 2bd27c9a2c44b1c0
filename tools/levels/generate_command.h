#pragma once
// powerspire-levels generate: plans levels --from to --to on a rising difficulty curve, draws them
// (or only the --only range of the plan) and writes the catalog and the levels' recorded solutions;
// with --verify it writes nothing and compares what it drew with the catalog and its solutions.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace ps {

struct GenerateSettings {
    std::filesystem::path catalog;       ///< read; its levels outside the drawn range are kept as they are
    std::filesystem::path out;           ///< the catalog written (may be `catalog`)
    std::filesystem::path solutionsDir;  ///< level_NNN.json of every generated level
    std::filesystem::path kit;           ///< what the levels are built with (templates/generator.json)
    uint64_t seed = 2026;
    int from = 46;
    int to = 299;
    float startRating = 6.0f;
    float endRating = 9.6f;
    std::optional<std::pair<int, int>> only;  ///< draw only these levels of the plan
    bool verify = false;
};

/// Runs the command; prints a line per level; 0 when every level was generated (and, verifying,
/// matches), 1 otherwise.
int GenerateCatalog(const GenerateSettings& settings);

}  // namespace ps
