#pragma once
// Events in PostgreSQL through libpq: table events partitioned by day on "time" (a partition is
// made when the first event of its day arrives), primary key (event_id, time), params as jsonb.
// Each batch is one INSERT ... ON CONFLICT DO NOTHING of bound parameters. Connections are pooled,
// one per thread storing at once.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "event_store.h"

struct pg_conn;

namespace ps::services {

class PostgresEventStore final : public EventStore {
  public:
    /// `uri` is a libpq connection string or URI; null with `error` when the server cannot be
    /// reached or the table cannot be made. The error names no password.
    static std::unique_ptr<PostgresEventStore> Open(const std::string& uri, std::string& error);
    ~PostgresEventStore() override;

    bool Store(const std::vector<StoredEvent>& events, StoreCounts& counts, std::string& error) override;
    bool ReadEvents(const std::vector<std::string>& names,
                    const std::function<void(const StoredEvent&)>& each, std::string& error) override;
    std::string Describe() const override { return description; }

  private:
    explicit PostgresEventStore(std::string uri);

    // A connection of the pool (a new one when none is free); null with `error`.
    pg_conn* Take(std::string& error);
    void Give(pg_conn* connection);
    bool EnsurePartitions(pg_conn* connection, const std::vector<StoredEvent>& events, std::string& error);

    std::string uri;
    std::string description;
    std::mutex mutex;
    std::vector<pg_conn*> idle;
    std::set<int64_t> partitionDays;  // days known to have their partition
};

}  // namespace ps::services
