#include "sqlite_event_store.h"

#include <sqlite3.h>

#include <chrono>

#include "event_time.h"

namespace ps::services {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS events (
  event_id TEXT PRIMARY KEY,
  time TEXT NOT NULL,
  service TEXT NOT NULL,
  name TEXT NOT NULL,
  install_id TEXT NOT NULL,
  session_id TEXT NOT NULL,
  app_version TEXT NOT NULL,
  params TEXT NOT NULL,
  received TEXT NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS events_by_name_time ON events (name, time);
)";

constexpr const char* kInsert =
    "INSERT INTO events (event_id, time, service, name, install_id, session_id, app_version, params, "
    "received) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (event_id) DO NOTHING";

std::string NowText() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    char text[48];
    const auto day = ms / 86400000, inDay = ms % 86400000;
    std::snprintf(text, sizeof text, "%sT%02lld:%02lld:%02lld.%03lldZ", DayText(day).c_str(),
                  static_cast<long long>(inDay / 3600000), static_cast<long long>(inDay / 60000 % 60),
                  static_cast<long long>(inDay / 1000 % 60), static_cast<long long>(inDay % 1000));
    return text;
}

std::string Message(sqlite3* db) {
    return sqlite3_errmsg(db);
}

void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string Column(sqlite3_stmt* statement, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, index)))
                : std::string();
}

}  // namespace

std::unique_ptr<SqliteEventStore> SqliteEventStore::Open(const std::filesystem::path& file,
                                                         std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open " + file.string() + ": " + (db ? Message(db) : std::string("out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    // Write-ahead logging: readers (a report) never wait for the collector, and a commit needs no
    // sync of its own (the log is synced at checkpoints); a crash loses no committed batch.
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &message) !=
            SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = file.string() + " is not an event store: " + (message ? message : Message(db));
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteEventStore> store(new SqliteEventStore(db, file));
    if (sqlite3_prepare_v3(db, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &store->insert, nullptr) !=
        SQLITE_OK) {
        error = file.string() + ": the events table has other columns: " + Message(db);
        return nullptr;
    }
    return store;
}

SqliteEventStore::SqliteEventStore(sqlite3* db_, std::filesystem::path file_)
    : db(db_), file(std::move(file_)) {}

SqliteEventStore::~SqliteEventStore() {
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

std::string SqliteEventStore::Describe() const {
    return "SQLite file " + file.string();
}

bool SqliteEventStore::Store(const std::vector<StoredEvent>& events, StoreCounts& counts,
                             std::string& error) {
    counts = {};
    if (events.empty()) return true;
    const std::string received = NowText();
    std::lock_guard lock(mutex);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = "cannot begin a transaction: " + Message(db);
        return false;
    }
    for (const StoredEvent& e : events) {
        sqlite3_reset(insert);
        Bind(insert, 1, e.eventId);
        Bind(insert, 2, e.time);
        Bind(insert, 3, e.service);
        Bind(insert, 4, e.name);
        Bind(insert, 5, e.installId);
        Bind(insert, 6, e.sessionId);
        Bind(insert, 7, e.appVersion);
        Bind(insert, 8, e.params);
        Bind(insert, 9, received);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            error = "cannot store an event: " + Message(db);
            sqlite3_reset(insert);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            counts = {};
            return false;
        }
        if (sqlite3_changes(db) > 0)
            ++counts.stored;
        else
            ++counts.duplicates;
    }
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = "cannot commit: " + Message(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        counts = {};
        return false;
    }
    return true;
}

bool SqliteEventStore::ReadEvents(const std::vector<std::string>& names,
                                  const std::function<void(const StoredEvent&)>& each, std::string& error) {
    std::string sql =
        "SELECT event_id, time, service, name, install_id, session_id, app_version, params FROM events "
        "WHERE name IN (";
    for (size_t i = 0; i < names.size(); ++i) sql += i ? ",?" : "?";
    sql += ") ORDER BY time, event_id";
    std::lock_guard lock(mutex);
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) != SQLITE_OK) {
        error = "cannot read the events: " + Message(db);
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) Bind(query, static_cast<int>(i + 1), names[i]);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
        each({Column(query, 0), Column(query, 1), Column(query, 2), Column(query, 3), Column(query, 4),
              Column(query, 5), Column(query, 6), Column(query, 7)});
    }
    if (rc != SQLITE_DONE) error = "cannot read the events: " + Message(db);
    sqlite3_finalize(query);
    return rc == SQLITE_DONE;
}

}  // namespace ps::services
