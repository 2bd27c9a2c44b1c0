#include "event_store.h"

#include "postgres_event_store.h"
#include "sqlite_event_store.h"

namespace ps::services {

std::unique_ptr<EventStore> OpenEventStore(const std::string& where, std::string& error) {
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
        return PostgresEventStore::Open(where, error);
    if (where.empty()) {
        error = "no event store is named";
        return nullptr;
    }
    return SqliteEventStore::Open(where, error);
}

}  // namespace ps::services
