#pragma once
// How the players fared per level, from the event collector's store (powerspire-services
// --events-db): the plays that ended and how many of them were lost, set beside the solver's rating.
#include <map>
#include <optional>
#include <string>

namespace ps {

struct ObservedLevel {
    int players = 0;  // who started it
    int plays = 0;    // plays that ended, won or lost
    int losses = 0;
    double LossRate() const { return plays ? static_cast<double>(losses) / plays : 0; }
};

/// By catalog index (the first level is 0). Nullopt with `error` when the store cannot be read.
std::optional<std::map<int, ObservedLevel>> ReadObservedLosses(const std::string& eventsDb,
                                                               std::string& error);

}  // namespace ps
