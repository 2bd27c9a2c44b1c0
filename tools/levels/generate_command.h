#pragma once
// powerspire-levels generate: keeps the catalog's levels before --from, draws levels --from to --to
// on a rising difficulty curve, and writes the catalog and the levels' recorded solutions.
#include <cstdint>
#include <filesystem>

namespace ps {

struct GenerateSettings {
    std::filesystem::path catalog;       ///< read; its levels before `from` are kept as they are
    std::filesystem::path out;           ///< the catalog written (may be `catalog`)
    std::filesystem::path solutionsDir;  ///< level_NNN.json of every generated level
    uint64_t seed = 1;
    int from = 46;
    int to = 149;
    float startRating = 5.0f;
    float endRating = 8.0f;
};

/// Runs the command; prints a line per level; 0 when every level was generated, 1 otherwise.
int GenerateCatalog(const GenerateSettings& settings);

}  // namespace ps
