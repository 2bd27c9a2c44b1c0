// The designers' level funnel from collected events: who started, won, lost and skipped each level,
// the median attempts to win, and who never came back; as a table and as a chart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "event_store.h"
#include "funnel_command.h"
#include "level_funnel.h"
#include "support/temp_dir.h"

namespace {

using ps::services::LevelFunnel;
using ps::services::StoredEvent;

// Three players: A plays three levels and stops after losing the third, B wins the first at the third
// try and skips the second, C leaves in the middle of the first.
std::vector<StoredEvent> Plays() {
    struct Play {
        const char* player;
        const char* name;
        int level;
        const char* result;
        const char* mode = "Main";
    };
    const Play plays[] = {
        {"A", "fb_mission_start", 0, ""},
        {"B", "fb_mission_start", 0, ""},
        {"C", "fb_mission_start", 0, ""},
        {"A", "fb_mission_end", 0, "WIN"},
        {"B", "fb_mission_end", 0, "LOSE"},
        {"A", "fb_mission_start", 1, ""},
        {"B", "fb_mission_start", 0, ""},
        {"A", "fb_mission_end", 1, "LOSE"},
        {"B", "fb_mission_end", 0, "LOSE"},
        {"A", "fb_mission_start", 1, ""},
        {"B", "fb_mission_start", 0, ""},
        {"A", "fb_mission_end", 1, "WIN"},
        {"B", "fb_mission_end", 0, "WIN"},
        {"A", "fb_mission_start", 0, "", "Challenge"},
        {"A", "fb_mission_end", 0, "LOSE", "Challenge"},
        {"B", "fb_mission_start", 1, ""},
        {"A", "fb_mission_start", 2, ""},
        {"B", "fb_mission_skip", 1, ""},
        {"A", "fb_mission_end", 2, "LOSE"},
    };
    std::vector<StoredEvent> events;
    int second = 0;
    for (const Play& p : plays) {
        nlohmann::json params{{"fb_mission_mode", {{"type", "string"}, {"value", p.mode}}},
                              {"fb_mission_id", {{"type", "string"}, {"value", std::to_string(p.level)}}}};
        if (*p.result) params["fb_mission_result"] = {{"type", "string"}, {"value", p.result}};
        char time[32];
        std::snprintf(time, sizeof time, "2026-03-01T10:%02d:%02d.000Z", second / 60, second % 60);
        ++second;
        events.push_back(
            {"e-" + std::to_string(second), time, "firebase", p.name, p.player, "s", "0.1.0", params.dump()});
    }
    return events;
}

TEST(LevelFunnel, CountsPlayersPerLevelAndWhereTheyStopped) {
    ps::services::FunnelBuilder builder;
    for (const StoredEvent& e : Plays()) builder.Add(e);
    const std::vector<LevelFunnel> levels = builder.Levels();
    ASSERT_EQ(levels.size(), 3u);
    struct Row {
        int level, started, won, lost, skipped;
        double median;
        int neverCameBack;
    };
    const Row expected[] = {{1, 3, 2, 1, 0, 2.0, 1}, {2, 2, 1, 1, 1, 2.0, 1}, {3, 1, 0, 1, 0, 0.0, 1}};
    for (size_t i = 0; i < 3; ++i) {
        const LevelFunnel& f = levels[i];
        const Row& r = expected[i];
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(f.level, r.level);
        EXPECT_EQ(f.started, r.started);
        EXPECT_EQ(f.won, r.won);
        EXPECT_EQ(f.lost, r.lost);
        EXPECT_EQ(f.skipped, r.skipped);
        EXPECT_DOUBLE_EQ(f.medianAttemptsToWin, r.median);
        EXPECT_EQ(f.neverCameBack, r.neverCameBack);
    }
    EXPECT_DOUBLE_EQ(levels[0].LossRate(), 2.0 / 4.0) << "A won at once, B lost twice then won";
    EXPECT_EQ(builder.Players(), 3);
}

TEST(LevelFunnel, TheReportPrintsEveryLevelAndDrawsTheChart) {
    ps::test::TempDir dir;
    const std::string db = (dir / "events.db").string();
    std::string error;
    {
        auto store = ps::services::OpenEventStore(db, error);
        ASSERT_TRUE(store) << error;
        ps::services::StoreCounts counts;
        ASSERT_TRUE(store->Store(Plays(), counts, error)) << error;
    }
    ps::services::FunnelOptions options{.eventsDb = db, .png = (dir / "funnel.png").string()};
    testing::internal::CaptureStdout();
    const int code = ps::services::RunFunnelReport(options);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Level funnel of 3 players"), std::string::npos) << out;
    for (const char* row : {"    1        3      2      1        0              2.0              33%",
                            "    2        2      1      1        1              2.0              50%",
                            "    3        1      0      1        0                -             100%"})
        EXPECT_NE(out.find(row), std::string::npos) << row << "\n" << out;
    EXPECT_GT(std::filesystem::file_size(dir / "funnel.png"), 10000u);
    if (const char* keep = std::getenv("POWERSPIRE_KEEP_CHART"))
        std::filesystem::copy_file(dir / "funnel.png", keep);

    options.eventsDb = (dir / "missing.db").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(ps::services::RunFunnelReport(options), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no such event store"), std::string::npos);
}

}  // namespace
