#pragma once
// The player's saved progress. Member order is the stored order.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/json_record.h"

namespace ps {

namespace Data {

/// Advertisements watched towards one shop item.
struct AdsWatched {
    std::string Id;
    int32_t Count = 0;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &AdsWatched::Id},
                          ps::json::Field{"Count", &AdsWatched::Count}};
    }
};

/// Constructed empty (zeros, false, no texts); the data service fills the new-player defaults.
struct PlayerData {
    int32_t Gold = 0;
    int32_t Diamond = 0;
    std::vector<std::string> ItemsOwned;
    std::vector<std::string> SkinsOwned;
    std::vector<std::string> ArmorsOwned;
    std::vector<std::string> WeaponsOwned;
    std::vector<Data::AdsWatched> AdsWatched;  ///< at most one entry per Id
    std::string SelectedSkin;
    std::string SelectedArmor;
    std::string SelectedWeapon;
    int32_t SelectedWeaponType = 0;
    int32_t level = 0;  ///< index of the level to be played next
    std::vector<int32_t> unlockedLevels;
    int64_t freeSpinTime = 0;  ///< local-time ticks (100 ns since 0001-01-01) of the next free spin; 0 = now
    bool canPlayMusic = false;
    bool canPlaySFX = false;
    bool canVibrate = false;

    static constexpr auto Fields() {
        using ps::json::Field;
        return std::tuple{Field{"Gold", &PlayerData::Gold},
                          Field{"Diamond", &PlayerData::Diamond},
                          Field{"ItemsOwned", &PlayerData::ItemsOwned},
                          Field{"SkinsOwned", &PlayerData::SkinsOwned},
                          Field{"ArmorsOwned", &PlayerData::ArmorsOwned},
                          Field{"WeaponsOwned", &PlayerData::WeaponsOwned},
                          Field{"AdsWatched", &PlayerData::AdsWatched},
                          Field{"SelectedSkin", &PlayerData::SelectedSkin},
                          Field{"SelectedArmor", &PlayerData::SelectedArmor},
                          Field{"SelectedWeapon", &PlayerData::SelectedWeapon},
                          Field{"SelectedWeaponType", &PlayerData::SelectedWeaponType},
                          Field{"level", &PlayerData::level},
                          Field{"unlockedLevels", &PlayerData::unlockedLevels},
                          Field{"freeSpinTime", &PlayerData::freeSpinTime},
                          Field{"canPlayMusic", &PlayerData::canPlayMusic},
                          Field{"canPlaySFX", &PlayerData::canPlaySFX},
                          Field{"canVibrate", &PlayerData::canVibrate}};
    }
};

}  // namespace Data

}  // namespace ps
