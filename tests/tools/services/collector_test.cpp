// The event collector over real HTTP: batches plain and gzip-compressed, each event kept once by its
// event_id, bad lines set aside with their reason, the token, the size limits; into SQLite and into
// a real PostgreSQL server.
#include <gtest/gtest.h>

#include <httplib.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "event_store.h"
#include "local_server.h"
#include "sqlite_event_store.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"

namespace {

using ps::services::CollectorOptions;
using ps::services::StoredEvent;

std::string Line(const std::string& id, const std::string& time = "2026-03-01T10:00:00.000Z",
                 const std::string& name = "fb_mission_end") {
    return nlohmann::json{{"time", time},
                          {"service", "firebase"},
                          {"name", name},
                          {"params", {{"fb_mission_id", {{"type", "string"}, {"value", "2"}}}}},
                          {"event_id", id},
                          {"install_id", "install-1"},
                          {"session_id", "session-1"},
                          {"app_version", "0.1.0"}}
        .dump();
}

std::string Gzip(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct Answer {
    int status = 0;
    nlohmann::json body;
};

Answer Post(int port, const std::string& body, const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", port);
    const auto result = client.Post("/events", headers, body, "application/x-ndjson");
    if (!result) return {};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

std::vector<StoredEvent> All(ps::services::EventStore& store) {
    std::vector<StoredEvent> events;
    std::string error;
    EXPECT_TRUE(store.ReadEvents(
        {"fb_mission_end", "fb_mission_start"}, [&](const StoredEvent& e) { events.push_back(e); }, error))
        << error;
    return events;
}

// The same checks against either store.
void BatchesAreKeptOnceEach(const std::shared_ptr<ps::services::EventStore>& store) {
    ps::test::LocalServer server({}, {}, CollectorOptions{.store = store});
    const std::string batch =
        Line("a-1") + "\n" + Line("a-2") + "\n\n" + Line("a-3", "2026-03-02T23:59:59.999Z");
    Answer first = Post(server.port, batch);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["stored"], 3);
    EXPECT_EQ(first.body["duplicates"], 0);

    // Sent again, compressed, with one new event: only that one is new.
    Answer again = Post(server.port, Gzip(batch + "\n" + Line("a-4")), {{"Content-Encoding", "gzip"}});
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["stored"], 1);
    EXPECT_EQ(again.body["duplicates"], 3);

    const auto events = All(*store);
    ASSERT_EQ(events.size(), 4u);
    std::set<std::string> ids;
    for (const StoredEvent& e : events) ids.insert(e.eventId);
    EXPECT_EQ(ids, (std::set<std::string>{"a-1", "a-2", "a-3", "a-4"}));
    EXPECT_EQ(events.back().eventId, "a-3") << "read oldest first";
    EXPECT_EQ(events.back().time, "2026-03-02T23:59:59.999Z");
    EXPECT_EQ(events[0].installId, "install-1");
    EXPECT_EQ(events[0].appVersion, "0.1.0");
    EXPECT_EQ(nlohmann::json::parse(events[0].params)["fb_mission_id"]["value"], "2");
}

TEST(Collector, SqliteKeepsEachEventOnceWhateverArrivesTwice) {
    ps::test::TempDir dir;
    std::string error;
    std::shared_ptr<ps::services::EventStore> store =
        ps::services::OpenEventStore((dir / "events.db").string(), error);
    ASSERT_TRUE(store) << error;
    BatchesAreKeptOnceEach(store);
}

TEST(Collector, PostgresKeepsEachEventOnceInDailyPartitions) {
    ps::test::PostgresServer postgres;
    std::string error;
    std::shared_ptr<ps::services::EventStore> store = ps::services::OpenEventStore(postgres.Uri(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->Describe().find("postgres:"), std::string::npos);
    BatchesAreKeptOnceEach(store);
    // A second collector on the same database finds the table and its partitions as they are.
    auto other = ps::services::OpenEventStore(postgres.Uri(), error);
    ASSERT_TRUE(other) << error;
    ps::services::StoreCounts counts;
    ASSERT_TRUE(other->Store({StoredEvent{"a-1", "2026-03-01T10:00:00.000Z", "firebase", "fb_mission_end",
                                          "install-1", "session-1", "0.1.0", "{}"},
                              StoredEvent{"b-1", "2026-03-03T00:00:00.000Z", "firebase", "fb_mission_end",
                                          "install-1", "session-1", "0.1.0", "{}"}},
                             counts, error))
        << error;
    EXPECT_EQ(counts.stored, 1);
    EXPECT_EQ(counts.duplicates, 1);
    EXPECT_EQ(All(*other).size(), 5u);
}

class CollectorRefusals : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        store = ps::services::OpenEventStore((dir / "events.db").string(), error);
        ASSERT_TRUE(store) << error;
    }
    ps::test::TempDir dir;
    std::shared_ptr<ps::services::EventStore> store;
};

TEST_F(CollectorRefusals, ABadLineIsSetAsideWithItsReasonAndTheOthersKept) {
    ps::test::LocalServer server({}, {}, CollectorOptions{.store = store});
    nlohmann::json noId = nlohmann::json::parse(Line("x"));
    noId.erase("event_id");
    nlohmann::json badTime = nlohmann::json::parse(Line("y", "yesterday"));
    nlohmann::json quote = nlohmann::json::parse(Line("z'; DROP TABLE events; --"));
    const Answer answer = Post(server.port, Line("good-1") + "\n{not json\n" + noId.dump() + "\n" +
                                                badTime.dump() + "\n" + quote.dump() + "\n" + Line("good-2"));
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["stored"], 2);
    EXPECT_EQ(answer.body["rejected"], 4);
    const auto problems = answer.body["problems"];
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "line 2: not a JSON object");
    EXPECT_EQ(problems[1], "line 3: no \"event_id\"");
    EXPECT_EQ(problems[2].get<std::string>().rfind("line 4: \"time\" is not an ISO-8601", 0), 0u);
    EXPECT_EQ(problems[3].get<std::string>().rfind("line 5: \"event_id\" holds a character", 0), 0u);
    EXPECT_EQ(All(*store).size(), 2u);
}

TEST_F(CollectorRefusals, WholeBatchesRefused) {
    ps::test::LocalServer server(
        {}, {}, CollectorOptions{.store = store, .token = "s3cret-token", .maxEventBytes = 4096});
    const httplib::Headers token{{"Authorization", "Bearer s3cret-token"}};
    struct Case {
        const char* what;
        std::string body;
        httplib::Headers headers;
        int status;
    };
    const std::string big(5000, 'x');
    const Case cases[] = {
        {"no token", Line("t-1"), {}, 401},
        {"a wrong token", Line("t-1"), {{"Authorization", "Bearer s3cret-tokex"}}, 401},
        {"nothing but bad lines", "{}\nnot json", token, 400},
        {"too large once decompressed",
         Gzip(Line("t-1") + "\n" + big),
         {{"Authorization", "Bearer s3cret-token"}, {"Content-Encoding", "gzip"}},
         413},
        {"the right token", Line("t-1"), token, 200},
    };
    for (const Case& c : cases) EXPECT_EQ(Post(server.port, c.body, c.headers).status, c.status) << c.what;
    EXPECT_EQ(All(*store).size(), 1u);
}

TEST_F(CollectorRefusals, WithoutAStoreThereIsNoCollector) {
    ps::test::LocalServer server({});
    EXPECT_EQ(Post(server.port, Line("n-1")).status, 404);
}

TEST(Collector, AFileThatIsNotAnEventStoreIsRefusedWithItsName) {
    ps::test::TempDir dir;
    std::ofstream(dir / "notes.db") << "not a database at all, just words";
    std::string error;
    EXPECT_FALSE(ps::services::OpenEventStore((dir / "notes.db").string(), error));
    EXPECT_NE(error.find("notes.db"), std::string::npos) << error;
}

}  // namespace
