#include "postgres_event_store.h"

#include <libpq-fe.h>

#include <nlohmann/json.hpp>

#include "event_time.h"

namespace ps::services {
namespace {

constexpr const char* kPostgresSchema = R"(
CREATE TABLE IF NOT EXISTS events (
  event_id text NOT NULL,
  time timestamptz NOT NULL,
  service text NOT NULL,
  name text NOT NULL,
  install_id text NOT NULL,
  session_id text NOT NULL,
  app_version text NOT NULL,
  params jsonb NOT NULL,
  received timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (event_id, time)
) PARTITION BY RANGE (time);
CREATE INDEX IF NOT EXISTS events_by_name_time ON events (name, time);
)";

// One bound parameter: a JSON array of [event_id, time, service, name, install_id, session_id,
// app_version, params] rows.
constexpr const char* kInsertName = "powerspire_insert_events";
constexpr const char* kPostgresInsert =
    "INSERT INTO events (event_id, time, service, name, install_id, session_id, app_version, params) "
    "SELECT e->>0, (e->>1)::timestamptz, e->>2, e->>3, e->>4, e->>5, e->>6, e->7 "
    "FROM jsonb_array_elements($1::jsonb) AS e ON CONFLICT DO NOTHING";

constexpr const char* kKnownPartitions =
    "SELECT c.relname FROM pg_inherits i JOIN pg_class c ON c.oid = i.inhrelid "
    "WHERE i.inhparent = 'events'::regclass";

struct Result {
    explicit Result(PGresult* r) : result(r) {}
    ~Result() { PQclear(result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    bool Ok() const {
        const auto status = PQresultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    PGresult* result;
};

std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The day a partition name "events_pYYYYMMDD" covers; -1 for any other name.
int64_t PartitionDay(const std::string& name) {
    if (name.size() != 16 || name.rfind("events_p", 0) != 0) return -1;
    const std::string iso =
        name.substr(8, 4) + "-" + name.substr(12, 2) + "-" + name.substr(14, 2) + "T00:00:00Z";
    const auto time = ParseEventTime(iso);
    return time ? time->dayNumber : -1;
}

std::string PartitionName(int64_t day) {
    std::string text = DayText(day);  // only digits and dashes: safe in an identifier
    std::erase(text, '-');
    return "events_p" + text;
}

}  // namespace

PostgresEventStore::PostgresEventStore(std::string uri_) : uri(std::move(uri_)) {}

PostgresEventStore::~PostgresEventStore() {
    for (pg_conn* c : idle) PQfinish(c);
}

std::unique_ptr<PostgresEventStore> PostgresEventStore::Open(const std::string& uri, std::string& error) {
    std::unique_ptr<PostgresEventStore> store(new PostgresEventStore(uri));
    pg_conn* connection = store->Take(error);
    if (!connection) return nullptr;
    const char* host = PQhost(connection);
    store->description = std::string("PostgreSQL database ") + PQdb(connection) + " on " +
                         (host && *host ? host : "the default socket") + ":" + PQport(connection);
    {
        Result schema(PQexec(connection, kPostgresSchema));
        if (!schema.Ok()) {
            error =
                store->description + ": cannot make the events table: " + Trimmed(PQerrorMessage(connection));
            PQfinish(connection);
            return nullptr;
        }
        Result known(PQexec(connection, kKnownPartitions));
        if (known.Ok())
            for (int row = 0; row < PQntuples(known.result); ++row)
                if (const int64_t day = PartitionDay(PQgetvalue(known.result, row, 0)); day >= 0)
                    store->partitionDays.insert(day);
    }
    store->Give(connection);
    return store;
}

pg_conn* PostgresEventStore::Take(std::string& error) {
    {
        std::lock_guard lock(mutex);
        if (!idle.empty()) {
            pg_conn* c = idle.back();
            idle.pop_back();
            if (PQstatus(c) == CONNECTION_OK) return c;
            PQreset(c);  // the server went away and came back
            if (PQstatus(c) == CONNECTION_OK) return c;
            error = "PostgreSQL: " + Trimmed(PQerrorMessage(c));
            PQfinish(c);
            return nullptr;
        }
    }
    pg_conn* c = PQconnectdb(uri.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        error = "cannot connect to PostgreSQL: " + Trimmed(PQerrorMessage(c));
        PQfinish(c);
        return nullptr;
    }
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);  // "already exists, skipping" and the like
    // Prepared once per connection; before the table exists this fails and Store prepares again.
    Result prepared(PQprepare(c, kInsertName, kPostgresInsert, 1, nullptr));
    return c;
}

void PostgresEventStore::Give(pg_conn* connection) {
    std::lock_guard lock(mutex);
    idle.push_back(connection);
}

bool PostgresEventStore::EnsurePartitions(pg_conn* connection, const std::vector<StoredEvent>& events,
                                          std::string& error) {
    std::set<int64_t> missing;
    {
        std::lock_guard lock(mutex);
        for (const StoredEvent& e : events)
            if (const auto time = ParseEventTime(e.time); time && !partitionDays.contains(time->dayNumber))
                missing.insert(time->dayNumber);
    }
    for (const int64_t day : missing) {
        const std::string sql = "CREATE TABLE IF NOT EXISTS " + PartitionName(day) +
                                " PARTITION OF events FOR VALUES FROM ('" + DayText(day) +
                                " 00:00:00+00') TO ('" + DayText(day + 1) + " 00:00:00+00')";
        Result made(PQexec(connection, sql.c_str()));
        // Another collector may have made it at the same moment: only a partition still missing counts.
        if (!made.Ok()) {
            Result again(PQexec(connection, sql.c_str()));
            if (!again.Ok()) {
                error = "cannot make the partition of " + DayText(day) + ": " +
                        Trimmed(PQerrorMessage(connection));
                return false;
            }
        }
        std::lock_guard lock(mutex);
        partitionDays.insert(day);
    }
    return true;
}

bool PostgresEventStore::Store(const std::vector<StoredEvent>& events, StoreCounts& counts,
                               std::string& error) {
    counts = {};
    if (events.empty()) return true;
    pg_conn* connection = Take(error);
    if (!connection) return false;
    bool ok = EnsurePartitions(connection, events, error);
    if (ok) {
        std::string rows = "[";
        for (const StoredEvent& e : events) {
            if (rows.size() > 1) rows += ',';
            rows += '[';
            for (const std::string* text :
                 {&e.eventId, &e.time, &e.service, &e.name, &e.installId, &e.sessionId, &e.appVersion}) {
                rows += nlohmann::json(*text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                rows += ',';
            }
            rows += e.params;
            rows += ']';
        }
        rows += ']';
        const char* values[] = {rows.c_str()};
        Result inserted(PQexecPrepared(connection, kInsertName, 1, values, nullptr, nullptr, 0));
        if (PQresultStatus(inserted.result) == PGRES_FATAL_ERROR &&
            Trimmed(PQresultErrorField(inserted.result, PG_DIAG_SQLSTATE)) == "26000") {
            // The statement was not prepared on this connection (it was reset): prepare and retry.
            Result prepared(PQprepare(connection, kInsertName, kPostgresInsert, 1, nullptr));
            Result retried(PQexecPrepared(connection, kInsertName, 1, values, nullptr, nullptr, 0));
            ok = retried.Ok();
            if (ok) counts.stored = std::atoi(PQcmdTuples(retried.result));
        } else {
            ok = inserted.Ok();
            if (ok) counts.stored = std::atoi(PQcmdTuples(inserted.result));
        }
        if (!ok) error = "cannot store the events: " + Trimmed(PQerrorMessage(connection));
        counts.duplicates = ok ? static_cast<int>(events.size()) - counts.stored : 0;
    }
    if (PQstatus(connection) == CONNECTION_OK)
        Give(connection);
    else
        PQfinish(connection);
    return ok;
}

bool PostgresEventStore::ReadEvents(const std::vector<std::string>& names,
                                    const std::function<void(const StoredEvent&)>& each, std::string& error) {
    pg_conn* connection = Take(error);
    if (!connection) return false;
    const std::string list =
        nlohmann::json(names).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const char* values[] = {list.c_str()};
    Result rows(PQexecParams(
        connection,
        "SELECT event_id, to_char(time AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'), "
        "service, name, install_id, session_id, app_version, params::text FROM events "
        "WHERE name IN (SELECT jsonb_array_elements_text($1::jsonb)) ORDER BY time, event_id",
        1, nullptr, values, nullptr, nullptr, 0));
    const bool ok = rows.Ok();
    if (!ok) {
        error = "cannot read the events: " + Trimmed(PQerrorMessage(connection));
    } else {
        for (int r = 0; r < PQntuples(rows.result); ++r) {
            const auto at = [&](int c) { return std::string(PQgetvalue(rows.result, r, c)); };
            each({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
        }
    }
    Give(connection);
    return ok;
}

}  // namespace ps::services
