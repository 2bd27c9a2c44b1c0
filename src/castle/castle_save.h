#pragma once
// Reading, writing and first building of the castle save.
#include <string>
#include <string_view>
#include <vector>

#include "castle/castle_floor_data.h"
#include "model/castle_config.h"

namespace ps {

/// The save as one JSON object without white space: castle identifiers in order, each an array of
/// floor objects.
std::string WriteCastleSave(const CastleSaveMap& map);
/// Parses a stored save; a missing member keeps its default, an unknown one is ignored. Throws
/// json::JsonReadError for text that is not a save.
CastleSaveMap ReadCastleSave(std::string_view text);
/// The first-start save: every castle of `config` with one floor per configured floor, all locked
/// but the floor "0".
CastleSaveMap BuildCastleSave(const CastleSOData& config);
/// Appends a locked floor for every configured floor past the end of a castle's saved list, so a
/// floor added to the configuration can be played; saved floors are never touched. True when
/// something was added.
bool AddMissingFloors(CastleSaveMap& map, const CastleSOData& config);
/// Puts the configuration's first castle, as at a first start, in front of a save that lacks it (an
/// empty or damaged save would otherwise leave no castle to play). True when it was added.
bool AddMissingFirstCastle(CastleSaveMap& map, const CastleSOData& config);
/// Brings one floor's saved state within what the floor can hold: the gold paid in within [0, price]
/// (a floor whose price is not above 0 holds none), ally and collector slot numbers that the floor
/// has, each once, in their first order. Returns one line per repair ("value -5 became 0").
std::vector<std::string> RepairFloorSave(CastleFloorData& floor,
                                         const Data::Config::CastleFloorConfigData& config, size_t allySlots,
                                         size_t collectorSlots);

}  // namespace ps
