// powerspire-levels check [CATALOG]: reads a level catalog through the game's readers, checks it
// against the battle templates, plays every sound level with its recorded solution in the headless
// game (checking that each level fits the view and its labels stay apart), prints a line per level and ends
// with "N levels, N won". Exit code 1 on any problem.
#include <stdlib.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "boot/game_scene.h"
#include "catalog_level_play.h"
#include "checks/catalog/challenge_check.h"
#include "checks/catalog/level_check.h"
#include "checks/play/level_fit.h"
#include "checks/play/level_replay.h"
#include "data/catalog_files.h"
#include "difficulty_chart.h"
#include "economy_catalogs.h"
#include "generate_command.h"
#include "level_workers.h"
#include "model/documents.h"
#include "model/level.h"
#include "model/level_difficulty.h"
#include "model/level_features.h"
#include "model/level_rules_solver.h"
#include "model/level_solution_file.h"
#include "observed_losses.h"
#include "platform/cli/parse_arguments.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "variety_command.h"

using namespace ps;

namespace {

struct CheckOptions {
    std::filesystem::path catalog;
    std::filesystem::path solutionsDir;
    std::filesystem::path challenges;
    EconomyCatalogFiles economy;  // the shop and the castles, checked beside the level catalog
    bool verbose = false;
    bool rules = false;
    int jobs = 1;  // worker processes playing levels at once
};

// A scratch directory for the game's events and caches, removed with everything in it.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "powerspire-levels-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so the path is taken from it
        // afterwards. On failure the path stays empty, which is how Check recognises it.
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // An empty path means nothing was created, so nothing is removed. The error_code overload
        // keeps the destructor from throwing.
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path path;
};

// Splits the path because the catalog reader takes a directory and a file name. Read errors come
// out as exceptions, which the callers turn into messages.
std::string ReadFile(const std::filesystem::path& file) {
    return ReadCatalogText(file.parent_path(), file.filename().string());
}

void PrintProblem(const CatalogProblem& p) {
    std::printf("  %s: %s\n", p.path.c_str(), p.what.c_str());
}

// The challenge list against the catalog; prints its problems, false when there are any.
bool CheckChallenges(const CheckOptions& options, const Data::Config::GameData& data) {
    const std::string file = options.challenges.string();
    try {
        const auto problems =
            CheckChallengeCatalog(Data::Config::ReadChallengeData(ReadFile(options.challenges)), data);
        for (const CatalogProblem& p : problems)
            std::printf("  %s: %s: %s\n", file.c_str(), p.path.c_str(), p.what.c_str());
        return problems.empty();
    } catch (const ps::json::JsonReadError& e) {
        std::printf("%s: %s: %s\n", file.c_str(), e.Path().c_str(), e.Reason().c_str());
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", file.c_str(), e.what());
    }
    // Reached only after one of the handlers above, so an unreadable list counts as a problem.
    return false;
}

// "solvable in 3, 2/6 orders win, margin 0.25, rating 4.1, start weapon needed".
std::string DescribeDifficulty(const LevelDifficulty& d) {
    // An error outranks everything else, because the figures describe a rating that was not
    // completed. The figures are printed only for a level that can be won.
    if (!d.error.empty()) return d.error;
    if (!d.solvable) return "no win";
    char text[160];
    std::snprintf(text, sizeof text, "solvable in %d, %llu/%llu orders win, margin %.2f, rating %.1f",
                  d.shortestWin, static_cast<unsigned long long>(d.winningOrders),
                  static_cast<unsigned long long>(d.orders), static_cast<double>(d.tightestMargin),
                  static_cast<double>(d.rating));
    std::string out = text;
    if (d.needsStartWeapon) out += ", start weapon needed";
    if (d.needsAdvertisement) out += ", advertisement needed";
    return out;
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
        std::printf("cannot create a scratch directory under %s\n",
                    std::filesystem::temp_directory_path().string().c_str());
        return 1;
    }

    std::map<int, std::vector<CatalogProblem>> byLevel;
    for (CatalogProblem& p : CheckLevelCatalog(data, templates)) byLevel[p.level].push_back(std::move(p));
    // Required floors outside their tower keep the data service from linking any level.
    const bool linkable = FindLinkProblem(data.Levels).empty();
    bool anyProblem = !byLevel.empty();
    for (const CatalogProblem& p : byLevel[-1]) PrintProblem(p);
    anyProblem |= !CheckChallenges(options, data);
    anyProblem |= !CheckEconomyCatalogs(data, options.catalog, options.economy);

    // One level's check, on a worker of its own: the lines it prints come back as its report.
    auto checkLevel = [&](int i, int worker) {
        LevelReport report;
        auto say = [&report](const char* format, auto... args) {
            const int length = std::snprintf(nullptr, 0, format, args...);
            if (length <= 0) return;
            const size_t at = report.text.size();
            report.text.resize(at + static_cast<size_t>(length) + 1);
            std::snprintf(report.text.data() + at, static_cast<size_t>(length) + 1, format, args...);
            report.text.pop_back();  // the terminating zero
        };
        auto sayProblem = [&](const CatalogProblem& p) { say("  %s: %s\n", p.path.c_str(), p.what.c_str()); };
        std::vector<CatalogProblem> problems = byLevel[i];
        const std::string levelPath = "Levels[" + std::to_string(i) + "]";
        const auto solutionFile = options.solutionsDir / SolutionFileName(i);
        RecordedSolution solution;
        bool haveSolution = false;
        try {
            solution = ReadRecordedSolution(ReadFile(solutionFile));
            haveSolution = true;
            if (solution.level != i)
                problems.push_back(
                    {i, solutionFile.string(), "records level " + std::to_string(solution.level)});
        } catch (const ps::json::JsonReadError& e) {
            problems.push_back({i, solutionFile.string(), e.Path() + ": " + e.Reason()});
        } catch (const std::exception& e) {
            problems.push_back({i, levelPath, std::string("no recorded solution: ") + e.what()});
        }
        for (const CatalogProblem& p : problems) sayProblem(p);
        if (!problems.empty() || !haveSolution || !linkable) {
            report.problem = true;
            say("level %d: not played (%s)\n", i,
                linkable ? "see the problems above" : "the catalog's required floors cannot be linked");
            return report;
        }
        std::string rulesText;
        if (options.rules) {
            const LevelDifficulty rules = RateLevel(data.Levels[static_cast<size_t>(i)]);
            rulesText = "; rules: " + DescribeDifficulty(rules);
            report.problem |= !rules.solvable;
        }
        // Each worker keeps its own events and caches.
        const std::filesystem::path dataDir = scratch.path / ("worker-" + std::to_string(worker));
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        std::vector<CatalogProblem> fit;
        const ReplayResult result =
            PlayCatalogLevel(options.catalog, dataDir, i, solution, fit, options.verbose);
        for (const CatalogProblem& p : fit) sayProblem(p);
        for (const std::string& mismatch : result.powerMismatches)
            say("  %s: %s\n", levelPath.c_str(), mismatch.c_str());
        for (const std::string& hidden : result.offScreen)
            say("  %s: %s\n", levelPath.c_str(), hidden.c_str());
        report.problem |= !fit.empty() || !result.offScreen.empty() || !result.powerMismatches.empty() ||
                          result.outcome != ReplayOutcome::Won;
        if (result.outcome == ReplayOutcome::Won) {
            report.won = true;
            say("level %d: won (%zu %s, %.1f s%s)\n", i, result.dropsPlayed,
                result.dropsPlayed == 1 ? "drop" : "drops", result.secondsPlayed, rulesText.c_str());
        } else {
            say("level %d: %s: %s%s\n", i, ReplayOutcomeName(result.outcome), result.message.c_str(),
                rulesText.c_str());
        }
        return report;
    };
    int won = 0;
    const int count = static_cast<int>(data.Levels.size());
    RunLevelChecks(count, options.jobs, checkLevel, [&](int, const LevelReport& report) {
        std::fputs(report.text.c_str(), stdout);
        std::fflush(stdout);
        anyProblem |= report.problem;
        won += report.won ? 1 : 0;
    });
    std::printf("%d levels, %d won\n", count, won);
    return anyProblem ? 1 : 0;
}

// Rates every level of the catalog and draws the chart, marking where each feature first appears (in
// the catalog, and again in the stretch from `from` on, which teaches its mechanics anew); with an
// event store, what the players did beside it.
int Curve(const std::filesystem::path& catalog, const std::string& png, int from,
          const std::string& observedDb) {
    Data::Config::GameData data;
    try {
        data = Data::Config::ReadGameData(ReadFile(catalog));
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", catalog.string().c_str(), e.what());
        return 1;
    }
    std::string error;
    std::map<int, ObservedLevel> observed;
    if (!observedDb.empty()) {
        auto read = ReadObservedLosses(observedDb, error);
        if (!read) {
            std::printf("%s\n", error.c_str());
            return 1;
        }
        observed = std::move(*read);
    }
    std::vector<ChartLevel> levels;
    std::set<std::string> seenInCatalog, seenFrom;
    for (size_t i = 0; i < data.Levels.size(); ++i) {
        const Level& level = data.Levels[i];
        const LevelDifficulty d = RateLevel(level);
        const ObservedLevel seen =
            observed.contains(static_cast<int>(i)) ? observed[static_cast<int>(i)] : ObservedLevel{};
        ChartLevel chart{.index = static_cast<int>(i),
                         .rating = d.rating,
                         .solvable = d.solvable,
                         .boss = level.boss.hasBoss,
                         .bonus = level.IsBonus(),
                         .observedPlays = seen.plays,
                         .observedLossRate = static_cast<float>(seen.LossRate()),
                         .introduced = {}};
        for (const std::string& name : FeaturesOf(level).Names()) {
            const bool firstInCatalog = seenInCatalog.insert(name).second;
            const bool firstInStretch = static_cast<int>(i) >= from && seenFrom.insert(name).second;
            if (firstInCatalog || firstInStretch) chart.introduced.push_back(name);
        }
        levels.push_back(std::move(chart));
        std::string players;
        if (!observedDb.empty()) {
            char text[96];
            std::snprintf(text, sizeof text, "; observed: %d of %d plays lost (%.0f%%), %d players",
                          seen.losses, seen.plays, seen.LossRate() * 100, seen.players);
            players = seen.plays || seen.players ? text : "; observed: no plays";
        }
        std::printf("level %zu: %s%s\n", i, DescribeDifficulty(d).c_str(), players.c_str());
    }
    const std::string title =
        "Difficulty of " + std::to_string(levels.size()) + " levels (" + catalog.filename().string() + ")";
    if (!WriteDifficultyChart(levels, title, png, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    std::printf("chart written to %s\n", png.c_str());
    return 0;
}

int Run(int argc, char** argv) {
    CLI::App app{"Designer tools for the level catalog.", "powerspire-levels"};
    app.require_subcommand(1);
    CheckOptions options;
    options.catalog = ps::ResolveAssetsDir() / "catalog" / std::string(kLevelCatalogFile);
    CLI::App* check = app.add_subcommand(
        "check",
        "Check a level catalog and play every level with its recorded solution (each play a first start "
        "whose privacy question is declined: nothing is recorded); exit code 1 on any problem");
    check->add_option("CATALOG", options.catalog,
                      "level catalog (a GameData document; default: the built-in one)");
    check->add_option("--solutions", options.solutionsDir, "recorded solutions (default: assets/solutions)");
    options.challenges = ps::ResolveAssetsDir() / "catalog" / std::string(kChallengeCatalogFile);
    check->add_option("--challenges", options.challenges,
                      "challenge list checked against the catalog (default: the built-in one)");
    options.economy.shop = ps::ResolveAssetsDir() / "catalog" / std::string(kShopCatalogFile);
    check->add_option("--shop", options.economy.shop,
                      "shop checked with the catalog's lucky wheel (default: the built-in one)");
    options.economy.castles = ps::ResolveAssetsDir() / "catalog" / std::string(kCastleCatalogFile);
    check->add_option("--castles", options.economy.castles, "castles checked (default: the built-in ones)");
    options.economy.wheel = ps::ResolveAssetsDir() / "catalog" / std::string(kLuckyWheelCatalogFile);
    check->add_option(
        "--wheel", options.economy.wheel,
        "lucky wheel file, which must hold the catalog's wheel slots (default: the built-in one)");
    check->add_flag(
        "--rules", options.rules,
        "also solve each level with the pure rules and print its difficulty: the shortest win, how many "
        "drop orders win, the tightest power margin on the shortest win, and a rating from 0 to 10 = "
        "10 * (0.35 choice + 0.35 tension + 0.30 length) (+0.5 when only a start weapon wins), where "
        "choice = 1 - ln(1+wins)/ln(1+orders), tension = 1 - margin, length = min(drops,12)/12");
    check->add_flag("--verbose", options.verbose, "show the game's log");
    options.jobs = ps::UsableProcessors();
    check
        ->add_option("--jobs", options.jobs,
                     "levels played at once, each in a worker process of its own "
                     "(default: the processors this process may use)")
        ->check(CLI::Range(1, 256));
    std::filesystem::path curveCatalog = options.catalog;
    std::string curvePng, curveObserved;
    int curveFrom = 46;
    CLI::App* curve = app.add_subcommand(
        "curve",
        "Rate every level of a catalog and draw the ratings as a chart, marking where features appear");
    curve->add_option("CATALOG", curveCatalog, "level catalog (default: the built-in one)");
    curve->add_option("--png", curvePng, "where to write the chart")->required();
    curve->add_option(
        "--observed", curveObserved,
        "the event collector's store (an SQLite file or a postgresql:// database): the share of "
        "plays players lost, beside each level's rating");
    curve
        ->add_option("--from", curveFrom,
                     "first generated level: features are marked again where it teaches them")
        ->check(CLI::Range(0, 100000));
    std::filesystem::path varietyCatalog = options.catalog;
    int varietyFrom = 46;
    CLI::App* variety = app.add_subcommand(
        "variety",
        "Print the feature mix of the levels from --from on per window of ten and check the variety rules: "
        "at least 8 features beyond the plain ones in every ten levels, no two levels alike, themes in runs "
        "of 3 to 10, one new mechanic at a time, each taught by its first level; exit code 1 when one is "
        "broken");
    variety->add_option("CATALOG", varietyCatalog, "level catalog (default: the built-in one)");
    variety->add_option("--from", varietyFrom, "first level checked (the first generated one)")
        ->check(CLI::Range(0, 100000));
    GenerateSettings generate;
    generate.catalog = options.catalog;
    generate.kit = ps::ResolveAssetsDir() / "templates" / "generator.json";
    std::string only;
    CLI::App* gen = app.add_subcommand(
        "generate",
        "Plan levels --from to --to on a rising difficulty curve (bosses every five levels, a bonus level "
        "every ten, mechanics taught one at a time, themes in runs) and draw them, each won by the rules "
        "and through real drags; keeps every other level of the catalog; writes the catalog and the "
        "recorded solutions. The same seed gives the same catalog");
    gen->add_option("CATALOG", generate.catalog, "level catalog read (default: the built-in one)");
    gen->add_option("--out", generate.out, "catalog written (default: CATALOG itself)");
    gen->add_option("--solutions", generate.solutionsDir,
                    "where the solutions go (default: assets/solutions)");
    gen->add_option("--kit", generate.kit,
                    "templates the levels are built with (default: templates/generator.json)");
    gen->add_option("--seed", generate.seed, "seed of the levels (default 2026)");
    gen->add_option("--from", generate.from, "first level index planned (default 46)")
        ->check(CLI::Range(0, 100000));
    gen->add_option("--to", generate.to, "last level index planned (default 299)")
        ->check(CLI::Range(0, 100000));
    gen->add_option("--start", generate.startRating, "wanted rating of the first level planned")
        ->check(CLI::Range(0.0, 10.0));
    gen->add_option("--end", generate.endRating, "wanted rating of the last level planned")
        ->check(CLI::Range(0.0, 10.0));
    gen->add_option("--only", only, "draw only levels FIRST-LAST of the plan (default: all of it)");
    gen->add_flag(
        "--verify", generate.verify,
        "write nothing: check that the drawn levels and their solutions are the catalog's, byte for byte");
    if (const auto exitCode = ps::ParseArguments(app, argc, argv, std::cout, std::cerr)) return *exitCode;
    if (gen->parsed()) {
        ps::log::SetLevel(ps::log::Level::Error);
        if (!only.empty()) {
            int a = 0, b = 0;
            char end = 0;
            if (std::sscanf(only.c_str(), "%d-%d%c", &a, &b, &end) != 2) {
                return ps::BadUsage(app, "--only needs FIRST-LAST, such as 46-55, not \"" + only + "\"",
                                    std::cerr);
            }
            generate.only = std::pair{a, b};
        }
        if (generate.out.empty()) generate.out = generate.catalog;
        if (generate.solutionsDir.empty()) generate.solutionsDir = ps::ResolveAssetsDir() / "solutions";
        return GenerateCatalog(generate);
    }
    if (curve->parsed()) {
        ps::log::SetLevel(ps::log::Level::Error);
        return Curve(curveCatalog, curvePng, curveFrom, curveObserved);
    }
    if (variety->parsed()) {
        ps::log::SetLevel(ps::log::Level::Error);
        return CheckCatalogVariety(varietyCatalog, varietyFrom);
    }
    if (options.solutionsDir.empty()) options.solutionsDir = ps::ResolveAssetsDir() / "solutions";
    // Advertisements load at once in these plays; a setting from outside wins.
    ::setenv("POWERSPIRE_ADS_LOAD_SECONDS", "0.1", 0);
    ps::log::SetLevel(options.verbose ? ps::log::Level::Info : ps::log::Level::Error);
    return Check(options);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "powerspire-levels: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "powerspire-levels: stopped by an unknown error\n";
    }
    return 1;
}
