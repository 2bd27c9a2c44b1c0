#include "observed_losses.h"

#include <filesystem>

#include "event_store.h"
#include "level_funnel.h"

namespace ps {

std::optional<std::map<int, ObservedLevel>> ReadObservedLosses(const std::string& eventsDb,
                                                               std::string& error) {
    if (eventsDb.rfind("postgres", 0) != 0 && !std::filesystem::exists(eventsDb)) {
        error = eventsDb + ": no such event store";
        return std::nullopt;
    }
    const auto store = services::OpenEventStore(eventsDb, error);
    if (!store) return std::nullopt;
    const std::vector<services::LevelFunnel> funnel = services::ReadLevelFunnel(*store, error);
    if (!error.empty()) return std::nullopt;
    std::map<int, ObservedLevel> levels;
    for (const services::LevelFunnel& f : funnel)
        levels[f.level - 1] = {.players = f.started, .plays = f.attempts, .losses = f.losses};
    return levels;
}

}  // namespace ps
