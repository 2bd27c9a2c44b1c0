// powerspire-levels check [CATALOG]: reads a level catalog through the game's readers, checks it
// against the battle templates, plays every sound level with its recorded solution in the headless
// game (checking that each level fits the view and its labels stay apart), prints a line per level and ends with "N levels, N won". Exit code 1 on any problem.
#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "app/game_scene.h"
#include "app/level_check.h"
#include "app/level_fit.h"
#include "app/level_replay.h"
#include "data/catalog_files.h"
#include "model/documents.h"
#include "model/level.h"
#include "model/level_rules_solver.h"
#include "model/level_solution_file.h"
#include "platform/base/data_dir.h"
#include "platform/base/json_record.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/core/headless_runner.h"
#include "platform/services/memory_preferences.h"

namespace {

struct CheckOptions {
    std::filesystem::path catalog;
    std::filesystem::path solutionsDir;
    bool verbose = false;
    bool rules = false;
};

// A scratch directory for the game's events and caches, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "powerspire-levels-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path path;
};

std::string ReadFile(const std::filesystem::path& file) { return ReadCatalogText(file.parent_path(), file.filename().string()); }

void PrintProblem(const CatalogProblem& p) { std::printf("  %s: %s\n", p.path.c_str(), p.what.c_str()); }

// Sends the game's log (stderr) to /dev/null while it lives; the tool's own lines go to stdout.
class QuietLog {
public:
    explicit QuietLog(bool quiet) {
        if (!quiet) return;
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) Restore();
        if (null >= 0) ::close(null);
    }
    ~QuietLog() { Restore(); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    void Restore() {
        if (saved < 0) return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        saved = -1;
    }
    int saved = -1;
};

// Plays level `index` of the catalog in a fresh headless game; `fit` gets what cannot be seen.
ReplayResult PlayLevel(const CheckOptions& options, const std::filesystem::path& dataDir, int index,
                       const RecordedSolution& solution, std::vector<CatalogProblem>& fit) {
    const QuietLog quiet(!options.verbose);
    ps::HeadlessRunner runner;
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    GameSceneOptions scene{.dataDir = dataDir, .assetsDir = ps::ResolveAssetsDir()};
    scene.levelCatalog = options.catalog;
    GameScene game(runner.engine(), settings, preferences, scene);
    RecordedPlay play(runner, game, solution);
    if (!play.Start(index)) return play.Result();
    fit = CheckLoadedLevelFit(index);
    while (play.DropsLeft())
        if (!play.ReleaseNextDrop() || !play.FinishEncounter()) return play.Result();
    return play.Finish();
}

int Check(const CheckOptions& options) {
    Data::Config::GameData data;
    try {
        data = Data::Config::ReadGameData(ReadFile(options.catalog));
    } catch (const ps::json::JsonReadError& e) {
        std::printf("%s: %s: %s\n", options.catalog.string().c_str(), e.Path().c_str(), e.Reason().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", options.catalog.string().c_str(), e.what());
        return 1;
    }
    CatalogTemplates templates;
    try {
        templates = ReadCatalogTemplates(ps::ResolveAssetsDir());
    } catch (const std::exception& e) {
        std::printf("the battle templates cannot be read: %s\n", e.what());
        return 1;
    }
    ScratchDir scratch;
    if (scratch.path.empty()) {
        std::printf("cannot create a scratch directory under %s\n", std::filesystem::temp_directory_path().string().c_str());
        return 1;
    }

    std::map<int, std::vector<CatalogProblem>> byLevel;
    for (CatalogProblem& p : CheckLevelCatalog(data, templates)) byLevel[p.level].push_back(std::move(p));
    // Required floors outside their tower keep the data service from linking any level.
    const bool linkable = FindLinkProblem(data.Levels).empty();
    bool anyProblem = !byLevel.empty();
    for (const CatalogProblem& p : byLevel[-1]) PrintProblem(p);

    int won = 0;
    const int count = static_cast<int>(data.Levels.size());
    for (int i = 0; i < count; ++i) {
        std::vector<CatalogProblem>& problems = byLevel[i];
        const std::string levelPath = "Levels[" + std::to_string(i) + "]";
        const auto solutionFile = options.solutionsDir / SolutionFileName(i);
        RecordedSolution solution;
        bool haveSolution = false;
        try {
            solution = ReadRecordedSolution(ReadFile(solutionFile));
            haveSolution = true;
            if (solution.level != i)
                problems.push_back({i, solutionFile.string(), "records level " + std::to_string(solution.level)});
        } catch (const ps::json::JsonReadError& e) {
            problems.push_back({i, solutionFile.string(), e.Path() + ": " + e.Reason()});
        } catch (const std::exception& e) {
            problems.push_back({i, levelPath, std::string("no recorded solution: ") + e.what()});
        }
        for (const CatalogProblem& p : problems) PrintProblem(p);
        if (!problems.empty() || !haveSolution || !linkable) {
            anyProblem = true;
            std::printf("level %d: not played (%s)\n", i,
                        linkable ? "see the problems above" : "the catalog's required floors cannot be linked");
            continue;
        }
        std::string rulesText;
        if (options.rules) {
            const LevelSolution rules = SolveLevel(data.Levels[static_cast<size_t>(i)]);
            rulesText = !rules.error.empty() ? "; rules: " + rules.error
                        : rules.gaveUp        ? "; rules: gave up"
                        : rules.solvable      ? "; rules: solvable in " + std::to_string(rules.drops.size())
                                              : "; rules: no win";
            anyProblem |= !rules.solvable;
        }
        std::vector<CatalogProblem> fit;
        const ReplayResult result = PlayLevel(options, scratch.path, i, solution, fit);
        for (const CatalogProblem& p : fit) PrintProblem(p);
        for (const std::string& mismatch : result.powerMismatches) std::printf("  %s: %s\n", levelPath.c_str(), mismatch.c_str());
        for (const std::string& hidden : result.offScreen) std::printf("  %s: %s\n", levelPath.c_str(), hidden.c_str());
        anyProblem |= !fit.empty() || !result.offScreen.empty() || !result.powerMismatches.empty() ||
                      result.outcome != ReplayOutcome::Won;
        if (result.outcome == ReplayOutcome::Won) {
            ++won;
            std::printf("level %d: won (%zu %s, %.1f s%s)\n", i, result.dropsPlayed,
                        result.dropsPlayed == 1 ? "drop" : "drops", result.secondsPlayed, rulesText.c_str());
        } else {
            std::printf("level %d: %s: %s%s\n", i, ReplayOutcomeName(result.outcome), result.message.c_str(),
                        rulesText.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("%d levels, %d won\n", count, won);
    return anyProblem ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Designer tools for the level catalog."};
    app.require_subcommand(1);
    CheckOptions options;
    options.catalog = ps::ResolveAssetsDir() / "catalog" / std::string(kLevelCatalogFile);
    CLI::App* check = app.add_subcommand(
        "check", "Check a level catalog and play every level with its recorded solution; exit code 1 on any problem");
    check->add_option("CATALOG", options.catalog, "level catalog (a GameData document; default: the built-in one)");
    check->add_option("--solutions", options.solutionsDir, "recorded solutions (default: assets/solutions)");
    check->add_flag("--rules", options.rules, "also solve each level with the pure rules and report the verdict");
    check->add_flag("--verbose", options.verbose, "show the game's log");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;  // help is not an error; any bad usage is 2
    }
    if (options.solutionsDir.empty()) options.solutionsDir = ps::ResolveAssetsDir() / "solutions";
    // Advertisements load at once in these plays; a setting from outside wins.
    ::setenv("POWERSPIRE_ADS_LOAD_SECONDS", "0.1", 0);
    ps::log::SetLevel(options.verbose ? ps::log::Level::Info : ps::log::Level::Error);
    return Check(options);
}
