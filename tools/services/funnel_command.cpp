#include "funnel_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "event_store.h"
#include "funnel_chart.h"
#include "level_funnel.h"

namespace ps::services {

void AddFunnelOptions(CLI::App& command, FunnelOptions& options) {
    command
        .add_option("--events-db", options.eventsDb,
                    "The collector's SQLite file, or a postgresql:// database")
        ->required();
    command.add_option("--png", options.png, "Also draw the funnel as a chart into this PNG file");
}

int RunFunnelReport(const FunnelOptions& options) {
    std::string error;
    if (options.eventsDb.rfind("postgres", 0) != 0 && !std::filesystem::exists(options.eventsDb)) {
        std::printf("%s: no such event store\n", options.eventsDb.c_str());
        return 1;
    }
    const auto store = OpenEventStore(options.eventsDb, error);
    if (!store) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    int players = 0;
    const std::vector<LevelFunnel> levels = ReadLevelFunnel(*store, error, &players);
    if (!error.empty()) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    std::printf("Level funnel of %d %s (%s)\n", players, players == 1 ? "player" : "players",
                store->Describe().c_str());
    std::printf("%5s %8s %6s %6s %8s %16s %16s\n", "level", "started", "won", "lost", "skipped",
                "attempts to win", "never came back");
    for (const LevelFunnel& f : levels) {
        char median[16] = "-";
        if (f.won) std::snprintf(median, sizeof median, "%.1f", f.medianAttemptsToWin);
        std::printf("%5d %8d %6d %6d %8d %16s %15.0f%%\n", f.level, f.started, f.won, f.lost, f.skipped,
                    median, f.ShareNeverCameBack() * 100);
    }
    if (levels.empty()) std::printf("no level events yet\n");
    if (!options.png.empty()) {
        if (!WriteFunnelChart(levels, players, options.png, error)) {
            std::printf("%s\n", error.c_str());
            return 1;
        }
        std::printf("chart written to %s\n", options.png.c_str());
    }
    return 0;
}

}  // namespace ps::services
