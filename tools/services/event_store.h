#pragma once
// Where the collector keeps events: an SQLite file (the embedded default) or a PostgreSQL database.
// Either keeps each event_id once, whatever arrives twice. Safe from several threads at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stored_event.h"

namespace ps::services {

class EventStore {
  public:
    virtual ~EventStore() = default;

    /// Stores `events` in one transaction; an event_id already kept is counted as a duplicate.
    /// False with `error` when nothing could be stored.
    virtual bool Store(const std::vector<StoredEvent>& events, StoreCounts& counts, std::string& error) = 0;

    /// Calls `each` for every event named one of `names`, oldest first (ties by event_id).
    virtual bool ReadEvents(const std::vector<std::string>& names,
                            const std::function<void(const StoredEvent&)>& each, std::string& error) = 0;

    /// "SQLite file events.db" or "PostgreSQL database powerspire on /tmp/x": names no password.
    virtual std::string Describe() const = 0;
};

/// The store `where` names: "postgresql://..." or "postgres://..." (a libpq connection URI) opens
/// PostgreSQL, anything else is an SQLite file (created when missing). Creates the table when it is
/// not there. Null with `error` when it cannot be opened.
std::unique_ptr<EventStore> OpenEventStore(const std::string& where, std::string& error);

}  // namespace ps::services
