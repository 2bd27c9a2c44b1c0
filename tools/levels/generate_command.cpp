#include "generate_command.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "catalog_level_play.h"
#include "catalog_writer.h"
#include "checks/catalog/level_check.h"
#include "data/catalog_files.h"
#include "model/documents.h"
#include "model/level_generator.h"
#include "model/level_solution_file.h"
#include "platform/files/data_dir.h"

namespace ps {

namespace {

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

int GenerateCatalog(const GenerateSettings& settings) {
    Data::Config::GameData data;
    try {
        data = Data::Config::ReadGameData(
            ReadCatalogText(settings.catalog.parent_path(), settings.catalog.filename().string()));
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", settings.catalog.string().c_str(), e.what());
        return 1;
    }
    if (settings.from < 0 || settings.from > static_cast<int>(data.Levels.size()) ||
        settings.to < settings.from) {
        std::printf(
            "--from %d --to %d: the range must start inside the catalog of %zu levels (or right after it)\n",
            settings.from, settings.to, data.Levels.size());
        return 1;
    }
    CatalogTemplates templates;
    try {
        templates = ReadCatalogTemplates(ps::ResolveAssetsDir());
    } catch (const std::exception& e) {
        std::printf("the battle templates cannot be read: %s\n", e.what());
        return 1;
    }
    data.Levels.resize(static_cast<size_t>(settings.from));

    GenerateOptions options;
    options.seed = settings.seed;
    // A candidate must pass the catalog's checks, then be won through real drags in the game with
    // everything in view at every camera stop.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("powerspire-generate-" + std::to_string(::getpid()));
    std::error_code scratchError;
    std::filesystem::create_directories(scratch, scratchError);
    int rejectedByPlay = 0;
    options.accept = [&](const Level& level, const LevelSolution& solution) {
        Data::Config::GameData one;
        one.VersionId = data.VersionId;
        one.Levels.push_back(level);
        if (!CheckLevelCatalog(one, templates).empty()) return false;
        const std::filesystem::path file = scratch / "candidate.json";
        if (!WriteText(file, Data::Config::WriteGameData(one))) return false;
        const RecordedSolution recorded{0, solution.startWeapon, solution.unlock, solution.drops,
                                        solution.powerAfter};
        std::vector<CatalogProblem> fit;
        const ReplayResult played = PlayCatalogLevel(file, scratch, 0, recorded, fit, false);
        const bool ok = played.outcome == ReplayOutcome::Won && fit.empty() && played.offScreen.empty() &&
                        played.powerMismatches.empty();
        if (!ok) ++rejectedByPlay;
        return ok;
    };
    std::error_code ec;
    std::filesystem::create_directories(settings.solutionsDir, ec);
    bool failed = false;
    for (const LevelPlan& plan :
         PlanLevels(settings.from, settings.to, settings.startRating, settings.endRating)) {
        std::optional<GeneratedLevel> made = GenerateLevel(plan, options);
        if (!made) {
            std::printf("level %d: no candidate was won by the rules\n", plan.index);
            failed = true;
            break;
        }
        const LevelSolution& s = made->solution;
        const RecordedSolution recorded{plan.index, s.startWeapon, s.unlock, s.drops, s.powerAfter};
        if (!WriteText(settings.solutionsDir / SolutionFileName(plan.index),
                       WriteRecordedSolution(recorded))) {
            std::printf("cannot write %s\n",
                        (settings.solutionsDir / SolutionFileName(plan.index)).string().c_str());
            return 1;
        }
        std::printf("level %d: rating %.1f (wanted %.1f), %zu drops, %d candidates\n", plan.index,
                    static_cast<double>(made->difficulty.rating), static_cast<double>(plan.rating),
                    s.drops.size(), made->attempts);
        data.Levels.push_back(std::move(made->level));
    }
    std::filesystem::remove_all(scratch, scratchError);
    if (rejectedByPlay > 0)
        std::printf("%d candidates did not fit the screen or were not won in the game\n", rejectedByPlay);
    if (failed) return 1;
    if (!WriteText(settings.out, FormatCatalogJson(Data::Config::WriteGameData(data)))) {
        std::printf("cannot write %s\n", settings.out.string().c_str());
        return 1;
    }
    std::printf("%zu levels written to %s\n", data.Levels.size(), settings.out.string().c_str());
    return 0;
}

}  // namespace ps
