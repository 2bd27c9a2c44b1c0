#include "generate_command.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unordered_set>

#include "catalog_level_play.h"
#include "catalog_writer.h"
#include "checks/catalog/level_check.h"
#include "data/catalog_files.h"
#include "model/documents.h"
#include "model/generator_kit.h"
#include "model/level_generator.h"
#include "model/level_solution_file.h"
#include "model/level_variety.h"
#include "platform/files/data_dir.h"
#include "platform/json/json_record.h"

namespace ps {

namespace {

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream in a failed state, so this one test covers opening, writing
    // and flushing.
    return static_cast<bool>(out.flush());
}

std::string ReadText(const std::filesystem::path& file) {
    return ReadCatalogText(file.parent_path(), file.filename().string());
}

// Every template the kit names must be registered, with the slots the kit counts on.
std::vector<std::string> KitProblems(const GeneratorKit& kit, const CatalogTemplates& templates) {
    std::vector<std::string> problems;
    auto need = [&](const std::set<std::string>& set, const std::string& id, const char* what) {
        if (!set.contains(id))
            problems.push_back(std::string(what) + " template \"" + id + "\" is not registered");
    };
    auto floor = [&](const std::string& id, int slots) {
        const auto found = templates.floorSlots.find(id);
        if (found == templates.floorSlots.end())
            problems.push_back("floor template \"" + id + "\" is not registered");
        else if (found->second < slots)
            problems.push_back("floor template \"" + id + "\" has " + std::to_string(found->second) +
                               " slots, the kit counts on " + std::to_string(slots));
    };
    need(templates.towers, kit.homeTower, "tower");
    floor(kit.homeFloor, 3);
    for (const std::string& id : kit.themes) need(templates.levels, id, "level");
    for (const KitTower& t : kit.towers) {
        need(templates.towers, t.tower, "tower");
        floor(t.floor, t.slots);
        floor(t.top, t.slots);
        if (!t.side.empty()) floor(t.side, 3);
    }
    for (const KitEnemy& e : kit.enemies) need(templates.interactables, e.id, "interactable");
    for (const auto* list :
         {&kit.bosses, &kit.allies, &kit.treasures, &kit.keys, &kit.traps, &kit.potions, &kit.weapons})
        for (const std::string& id : *list) need(templates.interactables, id, "interactable");
    return problems;
}

}  // namespace

int GenerateCatalog(const GenerateSettings& settings) {
    Data::Config::GameData data;
    GeneratorKit kit;
    try {
        data = Data::Config::ReadGameData(ReadText(settings.catalog));
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", settings.catalog.string().c_str(), e.what());
        return 1;
    }
    try {
        kit = ReadGeneratorKit(ReadText(settings.kit));
    } catch (const ps::json::JsonReadError& e) {
        std::printf("%s: %s: %s\n", settings.kit.string().c_str(), e.Path().c_str(), e.Reason().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", settings.kit.string().c_str(), e.what());
        return 1;
    }
    // Plain names, not a structured binding: clang 14 cannot capture a binding in a lambda.
    const auto range = settings.only.value_or(std::pair{settings.from, settings.to});
    const int first = range.first, last = range.second;
    if (settings.from < 0 || settings.to < settings.from || first < settings.from || last > settings.to ||
        last < first || first > static_cast<int>(data.Levels.size())) {
        std::printf(
            "--from %d --to %d --only %d-%d: the levels drawn must lie in --from to --to and start "
            "inside the catalog of %zu levels (or right after it)\n",
            settings.from, settings.to, first, last, data.Levels.size());
        return 1;
    }
    CatalogTemplates templates;
    try {
        templates = ReadCatalogTemplates(ps::ResolveAssetsDir());
    } catch (const std::exception& e) {
        std::printf("the battle templates cannot be read: %s\n", e.what());
        return 1;
    }
    if (const auto problems = KitProblems(kit, templates); !problems.empty()) {
        for (const std::string& p : problems)
            std::printf("%s: %s\n", settings.kit.string().c_str(), p.c_str());
        return 1;
    }
    const Data::Config::GameData original = data;
    if (static_cast<int>(data.Levels.size()) <= last) data.Levels.resize(static_cast<size_t>(last) + 1);

    GenerateOptions options;
    options.seed = settings.seed;
    // A candidate must pass the catalog's checks, be another puzzle than every other level, then be
    // won through real drags in the game with everything in view at every camera stop.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("powerspire-generate-" + std::to_string(::getpid()));
    std::error_code scratchError;
    std::filesystem::create_directories(scratch, scratchError);
    int rejectedByPlay = 0;
    int drawing = first;
    std::vector<std::string> keys;
    for (const Level& level : data.Levels) keys.push_back(LayoutKey(level));
    options.accept = [&](const Level& level, const LevelSolution& solution) -> std::string {
        Data::Config::GameData one;
        one.VersionId = data.VersionId;
        one.Levels.push_back(level);
        if (const auto problems = CheckLevelCatalog(one, templates); !problems.empty())
            return "catalog check: " + problems.front().what;
        const std::string key = LayoutKey(level);
        // Against the levels kept and those drawn before this one (not the ones still to draw).
        for (int i = 0; i < static_cast<int>(keys.size()); ++i)
            if ((i < drawing || i > last) && keys[static_cast<size_t>(i)] == key)
                return "the layout and numbers of level " + std::to_string(i);
        const std::filesystem::path file = scratch / "candidate.json";
        if (!WriteText(file, Data::Config::WriteGameData(one))) return "cannot write " + file.string();
        const RecordedSolution recorded{0, solution.startWeapon, solution.unlock, solution.drops,
                                        solution.powerAfter};
        std::vector<CatalogProblem> fit;
        const ReplayResult played = PlayCatalogLevel(file, scratch, 0, recorded, fit, false);
        ++rejectedByPlay;
        if (!fit.empty()) return "fit: " + fit.front().what;
        if (!played.offScreen.empty()) return "in view: " + played.offScreen.front();
        if (!played.powerMismatches.empty()) return "power: " + played.powerMismatches.front();
        if (played.outcome != ReplayOutcome::Won)
            return std::string("play: ") + ReplayOutcomeName(played.outcome) + ": " + played.message;
        --rejectedByPlay;
        return "";
    };
    std::map<std::string, int> rejections;
    options.rejections = &rejections;
    std::error_code ec;
    if (!settings.verify) std::filesystem::create_directories(settings.solutionsDir, ec);
    bool failed = false;
    for (const LevelPlan& plan : PlanLevels(settings.from, settings.to, settings.startRating,
                                            settings.endRating, kit, settings.seed)) {
        if (plan.index < first || plan.index > last) continue;
        drawing = plan.index;
        rejections.clear();
        std::optional<GeneratedLevel> made = GenerateLevel(plan, kit, options);
        if (!made) {
            std::printf("level %d: no candidate was won and held what its plan asks; refused:\n", plan.index);
            for (const auto& [why, n] : rejections) std::printf("  %d x %s\n", n, why.c_str());
            failed = true;
            break;
        }
        const LevelSolution& s = made->solution;
        const RecordedSolution recorded{plan.index, s.startWeapon, s.unlock, s.drops, s.powerAfter};
        const std::filesystem::path solutionFile = settings.solutionsDir / SolutionFileName(plan.index);
        keys[static_cast<size_t>(plan.index)] = LayoutKey(made->level);
        data.Levels[static_cast<size_t>(plan.index)] = std::move(made->level);
        std::printf("level %d: rating %.1f (wanted %.1f), %zu drops, %d candidates\n", plan.index,
                    static_cast<double>(made->difficulty.rating), static_cast<double>(plan.rating),
                    s.drops.size(), made->attempts);
        std::fflush(stdout);
        if (settings.verify) {
            const auto drawn = data.Levels[static_cast<size_t>(plan.index)];
            const bool sameLevel =
                plan.index < static_cast<int>(original.Levels.size()) &&
                ps::json::Write(drawn) == ps::json::Write(original.Levels[static_cast<size_t>(plan.index)]);
            std::string recordedText;
            try {
                recordedText = ReadText(solutionFile);
            } catch (const std::exception&) {
            }
            if (!sameLevel || recordedText != WriteRecordedSolution(recorded)) {
                std::printf("level %d: %s differs from what the seed gives\n", plan.index,
                            sameLevel ? solutionFile.string().c_str() : "the catalog's level");
                failed = true;
            }
            continue;
        }
        if (!WriteText(solutionFile, WriteRecordedSolution(recorded))) {
            std::printf("cannot write %s\n", solutionFile.string().c_str());
            return 1;
        }
    }
    std::filesystem::remove_all(scratch, scratchError);
    if (rejectedByPlay > 0)
        std::printf("%d candidates did not fit the screen or were not won in the game\n", rejectedByPlay);
    if (failed) return 1;
    if (settings.verify) {
        std::printf("levels %d-%d are what seed %llu gives\n", first, last,
                    static_cast<unsigned long long>(settings.seed));
        return 0;
    }
    if (!WriteText(settings.out, FormatCatalogJson(Data::Config::WriteGameData(data)))) {
        std::printf("cannot write %s\n", settings.out.string().c_str());
        return 1;
    }
    std::printf("%zu levels written to %s\n", data.Levels.size(), settings.out.string().c_str());
    return 0;
}

}  // namespace ps
