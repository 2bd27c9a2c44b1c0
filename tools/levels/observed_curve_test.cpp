// powerspire-levels curve --observed: the share of plays the players lost beside each level's rating,
// read from a collector's event store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "event_store.h"
#include "support/temp_dir.h"

namespace {

ps::services::StoredEvent End(int n, const char* player, int level, bool won) {
    const nlohmann::json params{{"fb_mission_mode", {{"type", "string"}, {"value", "Main"}}},
                                {"fb_mission_id", {{"type", "string"}, {"value", std::to_string(level)}}},
                                {"fb_mission_result", {{"type", "string"}, {"value", won ? "WIN" : "LOSE"}}}};
    char time[32];
    std::snprintf(time, sizeof time, "2026-03-01T10:00:%02d.000Z", n);
    return {"e" + std::to_string(n), time, "firebase", "fb_mission_end", player, "s", "0.1.0", params.dump()};
}

std::string RunCommand(const std::string& command, int& code) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
    std::array<char, 4096> chunk{};
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) out.append(chunk.data(), n);
    code = WEXITSTATUS(::pclose(pipe.release()));
    return out;
}

TEST(ObservedCurve, ThePlayersLossesStandBesideTheRating) {
    ps::test::TempDir dir;
    const std::string db = (dir / "events.db").string();
    {
        std::string error;
        auto store = ps::services::OpenEventStore(db, error);
        ASSERT_TRUE(store) << error;
        ps::services::StoreCounts counts;
        ASSERT_TRUE(store->Store(
            {End(1, "A", 0, true), End(2, "B", 0, false), End(3, "B", 0, true), End(4, "A", 2, false),
             End(5, "A", 2, false), End(6, "A", 2, false), End(7, "A", 2, true)},
            counts, error))
            << error;
    }
    const std::string png = (dir / "curve.png").string();
    int code = -1;
    const std::string out = RunCommand(
        std::string(POWERSPIRE_LEVELS_EXE) + " curve --observed '" + db + "' --png '" + png + "'", code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("level 0: "), std::string::npos) << out;
    EXPECT_NE(out.find("observed: 1 of 3 plays lost (33%), 2 players"), std::string::npos) << out;
    EXPECT_NE(out.find("observed: 3 of 4 plays lost (75%), 1 players"), std::string::npos) << out;
    EXPECT_NE(out.find("observed: no plays"), std::string::npos) << "level 1 nobody played";
    EXPECT_TRUE(std::filesystem::exists(png));
    if (const char* keep = std::getenv("POWERSPIRE_KEEP_CHART")) std::filesystem::copy_file(png, keep);

    RunCommand(std::string(POWERSPIRE_LEVELS_EXE) + " curve --observed '" + (dir / "none.db").string() +
                   "' --png '" + png + "'",
               code);
    EXPECT_EQ(code, 1) << "a store that is not there is an error";
}

}  // namespace
