// powerspire-level-solver [CATALOG]: solves every level of a level catalog with the game's rules,
// prints one line per level and writes the recorded solutions (one file per level).
#include <CLI/CLI.hpp>
#include "build_info.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "model/documents.h"
#include "model/level_rules_solver.h"
#include "model/level_solution_file.h"
#include "platform/cli/parse_arguments.h"
#include "platform/files/data_dir.h"

using namespace ps;

namespace {

// Binary mode keeps the bytes as stored, which the exact comparison under --check depends on.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A dash stands for no pick, so the weapon column is not left blank.
std::string PickText(const std::optional<int32_t>& pick) {
    return pick ? std::to_string(*pick) : "-";
}

int Run(int argc, char** argv) {
    CLI::App app{"Solves every level of a level catalog with the game's rules and records the solutions.",
                 "powerspire-level-solver"};
    std::filesystem::path catalog = ps::ResolveAssetsDir() / "catalog" / "levels.json";
    std::filesystem::path solutionsDir;
    bool check = false;
    int showLevel = -1;
    size_t showCount = 10;
    app.add_option("CATALOG", catalog, "level catalog (a GameData document)");
    app.add_option("--solutions", solutionsDir, "where the solutions go (default: assets/solutions)");
    app.add_flag("--check", check, "write nothing; fail when a recorded solution differs or is missing");
    app.add_option("--orders", showLevel, "only list the winning drop orders of this level, then stop");
    app.add_option("--max-orders", showCount, "how many orders --orders lists (default 10)");
    if (const auto exitCode = ps::ParseArguments(app, argc, argv, std::cout, std::cerr)) return *exitCode;
    if (solutionsDir.empty()) solutionsDir = ps::ResolveAssetsDir() / "solutions";

    Data::Config::GameData data;
    try {
        data = Data::Config::ReadGameData(ReadText(catalog));
    } catch (const std::exception& e) {
        std::cerr << catalog.string() << ": " << e.what() << "\n";
        return 2;
    }
#ifdef POWERSPIRE_LEVELS_VERSION
    if (data.VersionId != POWERSPIRE_LEVELS_VERSION)
        std::fprintf(stderr,
                     "warning: %s has VersionId \"%s\" but the build's level catalog version is \"%s\"\n",
                     catalog.string().c_str(), data.VersionId.c_str(), POWERSPIRE_LEVELS_VERSION);
#endif
    if (auto problem = FindLinkProblem(data.Levels); !problem.empty()) {
        std::cerr << catalog.string() << ": " << problem << "\n";
        return 2;
    }
    if (showLevel >= 0) {
        if (static_cast<size_t>(showLevel) >= data.Levels.size()) {
            std::cerr << "the catalog has " << data.Levels.size() << " levels\n";
            return 2;
        }
        const Level& level = data.Levels[static_cast<size_t>(showLevel)];
        const LevelSolution s = SolveLevel(level);
        for (const auto& order : WinningOrders(level, s.startWeapon, showCount)) {
            std::string line;
            for (const LevelDrop& drop : order) line += (line.empty() ? "" : ", ") + DescribeDrop(drop);
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    if (!check) {
        std::error_code ec;
        std::filesystem::create_directories(solutionsDir, ec);
        if (ec) {
            std::cerr << "cannot create " << solutionsDir.string() << ": " << ec.message() << "\n";
            return 2;
        }
    }

    std::printf("%-5s %-6s %-7s %-9s %-6s %-6s %-5s %s\n", "level", "towers", "objects", "solvable", "drops",
                "weapon", "stuck", "winning orders");
    int failures = 0;
    for (size_t i = 0; i < data.Levels.size(); ++i) {
        const Level& level = data.Levels[i];
        const LevelSolution s = SolveLevel(level);
        const char* verdict = !s.error.empty() ? "error" : s.gaveUp ? "gave-up" : s.solvable ? "yes" : "no";
        std::printf("%-5zu %-6zu %-7d %-9s %-6zu %-6s %-5zu %llu of %llu\n", i, level.Towers.size(),
                    static_cast<int>(CountLevelObjects(level)), verdict, s.drops.size(),
                    PickText(s.startWeapon).c_str(), s.stuckStates,
                    static_cast<unsigned long long>(s.winningOrders),
                    static_cast<unsigned long long>(s.totalOrders));
        if (!s.error.empty()) std::printf("      %s\n", s.error.c_str());
        if (!s.solvable) {
            ++failures;
            continue;
        }
        RecordedSolution recorded{static_cast<int32_t>(i), s.startWeapon, s.unlock, s.drops, s.powerAfter};
        const std::string text = WriteRecordedSolution(recorded);
        const auto path = solutionsDir / SolutionFileName(static_cast<int32_t>(i));
        if (check) {
            std::string old;
            try {
                old = ReadText(path);
            } catch (const std::exception&) {
            }
            if (old != text) {
                std::printf("      %s is missing or out of date\n", path.string().c_str());
                ++failures;
            }
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::cerr << "cannot write " << path.string() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "powerspire-level-solver: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "powerspire-level-solver: stopped by an unknown error\n";
    }
    return 1;
}
