#pragma once
// Reading, writing and first building of the castle save.
#include <string>
#include <string_view>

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

}  // namespace ps
