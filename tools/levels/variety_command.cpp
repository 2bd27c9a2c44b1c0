#include "variety_command.h"

#include <cstdio>
#include <string>

#include "data/catalog_files.h"
#include "model/documents.h"
#include "model/level_variety.h"

namespace ps {

namespace {

void PrintMix(const char* heading, const FeatureMix& mix) {
    std::string line;
    for (const auto& [name, count] : mix.counts)
        line += (line.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("%s %d-%d: %zu features: %s\n", heading, mix.first, mix.last, mix.counts.size(),
                line.c_str());
}

}  // namespace

int CheckCatalogVariety(const std::filesystem::path& catalog, int from) {
    Data::Config::GameData data;
    try {
        data =
            Data::Config::ReadGameData(ReadCatalogText(catalog.parent_path(), catalog.filename().string()));
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", catalog.string().c_str(), e.what());
        return 1;
    }
    const VarietyReport report = CheckVariety(data.Levels, from);
    for (const FeatureMix& window : report.windows) PrintMix("levels", window);
    PrintMix("all levels", report.total);
    std::string taught;
    for (int m = 0; m < kMechanicCount; ++m) {
        const int at = report.introducedAt[static_cast<size_t>(m)];
        taught += (taught.empty() ? "" : ", ") + std::string(MechanicName(static_cast<Mechanic>(m))) + " " +
                  (at < 0 ? std::string("never") : std::to_string(at));
    }
    std::printf("introduced: %s\n", taught.c_str());
    for (const VarietyProblem& p : report.problems) std::printf("  %s\n", p.what.c_str());
    std::printf(
        "%zu levels from %d: %zu problems\n",
        data.Levels.size() - std::min<size_t>(data.Levels.size(), static_cast<size_t>(std::max(0, from))),
        from, report.problems.size());
    return report.problems.empty() ? 0 : 1;
}

}  // namespace ps
