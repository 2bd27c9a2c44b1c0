/*
 * Clamps the negative numbers of a player record to 0 in place and collects one line of text for
 * each change.
 */
#include "model/player_data_repair.h"

namespace ps {

namespace Data {
namespace {

// A template because freeSpinTime has 64 bits and the other members 32.
template <class T>
void AtLeastZero(T& value, const std::string& name, std::vector<std::string>& repairs) {
    if (value >= 0) return;
    // Built before the reset, since it quotes the old value.
    repairs.push_back(name + " " + std::to_string(value) + " became 0");
    value = 0;
}

}  // namespace

std::vector<std::string> RepairPlayerData(PlayerData& data) {
    std::vector<std::string> repairs;
    AtLeastZero(data.Gold, "Gold", repairs);
    AtLeastZero(data.Diamond, "Diamond", repairs);
    AtLeastZero(data.level, "level", repairs);
    AtLeastZero(data.freeSpinTime, "freeSpinTime", repairs);
    for (AdsWatched& entry : data.AdsWatched)
        AtLeastZero(entry.Count, "AdsWatched " + entry.Id + " Count", repairs);
    return repairs;
}

}  // namespace Data

}  // namespace ps
