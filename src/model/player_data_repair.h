#pragma once
// A stored player record read member by member: a member of the wrong kind or outside its range is
// repaired on its own and the rest of the record is kept.
#include <string>
#include <string_view>
#include <vector>

#include "model/player_data.h"

namespace ps {

namespace Data {

/// A record read with the repairs it needed, one line per repaired member ("level 5.5 became 5").
struct RepairedPlayerData {
    PlayerData record;
    std::vector<std::string> repairs;
};

/// Reads the stored record. A member that does not read as its field takes the nearest sound value:
/// a whole number with a fraction loses the fraction, a list keeps the entries that read, and
/// anything else (a number outside its field's range, a text where a number belongs, ...) takes its
/// value in `newPlayer`. Then RepairPlayerData. Members the record does not have are ignored and
/// missing ones keep the constructed value. Throws json::JsonReadError only when the text is not a
/// JSON object at all.
RepairedPlayerData ReadPlayerDataRepairing(std::string_view text, const PlayerData& newPlayer);

/// Repairs values that read but cannot be meant, in place: a negative level, watched count or spin
/// time becomes 0. Balances may be negative (gold can be spent below zero) and are kept. Returns one
/// line per repaired member; empty when nothing was wrong.
std::vector<std::string> RepairPlayerData(PlayerData& data);

}  // namespace Data

}  // namespace ps
