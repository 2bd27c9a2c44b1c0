/*
 * Converts the castle save to and from JSON and derives it from the configuration, either whole or
 * by topping up a stored save. Castles are matched by identifier, added floors by position.
 */
#include "castle/castle_save.h"

namespace ps {

std::string WriteCastleSave(const CastleSaveMap& map) {
    json::Json out = json::Json::object();
    for (const auto& [castleId, floors] : map) out[castleId] = json::ToJson(floors);
    // A castle with no floors is written as an empty list, never as null.
    for (auto& [castleId, floors] : out.items())
        if (floors.is_null()) floors = json::Json::array();
    return json::Dump(out);
}

CastleSaveMap ReadCastleSave(std::string_view text) {
    return json::Read<CastleSaveMap>(text);
}

CastleSaveMap BuildCastleSave(const CastleSOData& config) {
    CastleSaveMap map;
    for (const Data::Config::CastleData& castle : config.castles) {
        std::vector<CastleFloorData> floors;
        for (const Data::Config::CastleFloorConfigData& floor : castle.floorData) {
            CastleFloorData saved;
            saved.id = floor.Id;
            saved.isLock = floor.Id != "0";
            floors.push_back(std::move(saved));
        }
        map.emplace_back(castle.Id, std::move(floors));
    }
    return map;
}

bool AddMissingFloors(CastleSaveMap& map, const CastleSOData& config) {
    bool added = false;
    for (auto& [castleId, floors] : map) {
        for (const Data::Config::CastleData& castle : config.castles) {
            if (castle.Id != castleId) continue;
            // Starts at the saved count: with 3 saved and 5 configured floors, entries 3 and 4 are
            // added. New floors must therefore go at the end of the configuration.
            for (size_t i = floors.size(); i < castle.floorData.size(); ++i) {
                CastleFloorData saved;
                saved.id = castle.floorData[i].Id;
                saved.isLock = saved.id != "0";
                floors.push_back(std::move(saved));
                added = true;
            }
            break;
        }
    }
    return added;
}

}  // namespace ps
