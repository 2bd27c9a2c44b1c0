#pragma once
// Events in an SQLite file: table events(event_id PRIMARY KEY, time, service, name, install_id,
// session_id, app_version, params JSON, received). Write-ahead logging, one writer at a time.
#include <filesystem>
#include <memory>
#include <mutex>

#include "event_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ps::services {

class SqliteEventStore final : public EventStore {
  public:
    /// Null with `error` when the file cannot be opened or is not such a store.
    static std::unique_ptr<SqliteEventStore> Open(const std::filesystem::path& file, std::string& error);
    ~SqliteEventStore() override;

    bool Store(const std::vector<StoredEvent>& events, StoreCounts& counts, std::string& error) override;
    bool ReadEvents(const std::vector<std::string>& names,
                    const std::function<void(const StoredEvent&)>& each, std::string& error) override;
    std::string Describe() const override;

  private:
    SqliteEventStore(sqlite3* db, std::filesystem::path file);

    sqlite3* db;
    sqlite3_stmt* insert = nullptr;
    std::filesystem::path file;
    std::mutex mutex;
};

}  // namespace ps::services
