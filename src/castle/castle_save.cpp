#include "castle/castle_save.h"

#include <algorithm>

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

namespace {

std::vector<CastleFloorData> FreshFloors(const Data::Config::CastleData& castle) {
    std::vector<CastleFloorData> floors;
    for (const Data::Config::CastleFloorConfigData& floor : castle.floorData) {
        CastleFloorData saved;
        saved.id = floor.Id;
        saved.isLock = floor.Id != "0";
        floors.push_back(std::move(saved));
    }
    return floors;
}

// Keeps the slot numbers below `slots`, each once; names what it dropped.
void KeepSlots(std::vector<int32_t>& list, size_t slots, const char* name,
               std::vector<std::string>& repairs) {
    std::vector<int32_t> kept;
    size_t outside = 0, twice = 0;
    for (const int32_t slot : list) {
        if (slot < 0 || static_cast<size_t>(slot) >= slots)
            ++outside;
        else if (std::find(kept.begin(), kept.end(), slot) != kept.end())
            ++twice;
        else
            kept.push_back(slot);
    }
    if (outside == 0 && twice == 0) return;
    repairs.push_back(std::string(name) + ": " + std::to_string(outside) +
                      " slot(s) the floor does not have and " + std::to_string(twice) +
                      " repeated one(s) dropped, " + std::to_string(kept.size()) + " kept");
    list = std::move(kept);
}

}  // namespace

CastleSaveMap BuildCastleSave(const CastleSOData& config) {
    CastleSaveMap map;
    for (const Data::Config::CastleData& castle : config.castles)
        map.emplace_back(castle.Id, FreshFloors(castle));
    return map;
}

bool AddMissingFirstCastle(CastleSaveMap& map, const CastleSOData& config) {
    if (config.castles.empty()) return false;
    const Data::Config::CastleData& first = config.castles.front();
    for (const auto& [castleId, floors] : map)
        if (castleId == first.Id) return false;
    map.insert(map.begin(), {first.Id, FreshFloors(first)});
    return true;
}

std::vector<std::string> RepairFloorSave(CastleFloorData& floor,
                                         const Data::Config::CastleFloorConfigData& config, size_t allySlots,
                                         size_t collectorSlots) {
    std::vector<std::string> repairs;
    const int32_t price = std::max(0, config.amount);
    if (floor.value < 0 || floor.value > price) {
        const int32_t was = floor.value;
        floor.value = std::clamp(floor.value, 0, price);
        repairs.push_back("value " + std::to_string(was) + " became " + std::to_string(floor.value));
    }
    KeepSlots(floor.femalePos, allySlots, "femalePos", repairs);
    KeepSlots(floor.blackManPos, collectorSlots, "blackManPos", repairs);
    return repairs;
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
