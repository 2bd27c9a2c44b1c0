// Events that arrive: the game played with the collector down and then up, and every event of its
// log in the collector's table exactly once; the level funnel then lists the levels played. Into
// SQLite and into a real PostgreSQL server.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "event_store.h"
#include "level_funnel.h"
#include "support/postgres_server.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/services_process.h"
#include "support/temp_dir.h"

namespace {

// The event ids of a data directory's event log (and its older file), and their names.
void LoggedEvents(const std::filesystem::path& data, std::multiset<std::string>& ids,
                  std::set<std::string>& names) {
    for (const char* file : {"events.jsonl.1", "events.jsonl"}) {
        std::ifstream in(data / file);
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            ids.insert(event.at("event_id").get<std::string>());
            names.insert(event.at("name").get<std::string>());
        }
    }
}

class EventCollection : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            postgres.emplace();
            where = postgres->Uri();
        } else {
            where = (dir / "events.db").string();
        }
    }

    ps::test::TempDir dir;
    std::optional<ps::test::PostgresServer> postgres;
    std::string where;
    ps::test::ScopedEnv noAds{"POWERSPIRE_ADS_FILL", "0"};
};

TEST_P(EventCollection, PlaysWithTheCollectorDownThenUpLeaveEveryEventInItsTableOnce) {
    const std::filesystem::path data = dir / "data";
    std::ofstream(dir / "config.json") << "{}";
    {
        // Nothing listens there: the events wait in the log.
        ps::test::ScopedEnv down{"POWERSPIRE_ANALYTICS_COLLECTOR_URL", "http://127.0.0.1:9/events"};
        const auto run = ps::test::RunProgram({"--headless", "--autoplay", "2", "--consent", "granted",
                                               "--seed", "3", "--data-dir", data.string()});
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("they are sent at the next start"), std::string::npos) << run.out;
    }
    {
        ps::test::ServicesProcess server({"--config", (dir / "config.json").string(), "--events-db", where});
        ps::test::ScopedEnv up{"POWERSPIRE_ANALYTICS_COLLECTOR_URL", server.address + "/events"};
        const auto run = ps::test::RunProgram({"--headless", "--autoplay", "1", "--consent", "granted",
                                               "--seed", "3", "--data-dir", data.string()});
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("level 3: won"), std::string::npos) << run.out;
    }
    std::multiset<std::string> logged;
    std::set<std::string> names;
    LoggedEvents(data, logged, names);
    ASSERT_GT(logged.size(), 10u);
    EXPECT_TRUE(names.contains("fb_mission_start")) << "every level play begins with its start";

    std::string error;
    const auto store = ps::services::OpenEventStore(where, error);
    ASSERT_TRUE(store) << error;
    std::multiset<std::string> stored;
    ASSERT_TRUE(store->ReadEvents(
        {names.begin(), names.end()}, [&](const ps::services::StoredEvent& e) { stored.insert(e.eventId); },
        error))
        << error;
    EXPECT_EQ(stored, logged) << "every logged event is in the table, once";

    int players = 0;
    const auto levels = ps::services::ReadLevelFunnel(*store, error, &players);
    // Levels 1 to 3 were won; the run ended as level 4 had begun.
    ASSERT_EQ(levels.size(), 4u) << error;
    EXPECT_EQ(players, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[static_cast<size_t>(i)].level, i + 1);
        EXPECT_EQ(levels[static_cast<size_t>(i)].started, 1);
        EXPECT_EQ(levels[static_cast<size_t>(i)].won, 1);
        EXPECT_EQ(levels[static_cast<size_t>(i)].attempts, 1);
    }
    EXPECT_EQ(levels[3].started, 1);
    EXPECT_EQ(levels[3].attempts, 0);
    EXPECT_EQ(levels[3].neverCameBack, 1) << "the player stopped in level 4";
}

INSTANTIATE_TEST_SUITE_P(Stores, EventCollection, ::testing::Values(false, true),
                         [](const auto& store) { return store.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
