// The player side of the data service: loading, saving and the castle-tutorial flag.
#include <ctime>

#include "data/game_data_manager.h"
#include "model/documents.h"
#include "platform/base/log.h"

namespace ps {

namespace {

Data::PlayerData NewPlayer() {
    Data::PlayerData p;
    p.SkinsOwned = {"Default"};
    p.ArmorsOwned = {"Default"};
    p.WeaponsOwned = {"Default"};
    p.SelectedSkin = "Default";
    p.SelectedArmor = "Default";
    p.SelectedWeapon = "Default";
    p.canPlayMusic = true;
    p.canPlaySFX = true;
    p.canVibrate = true;
    return p;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

void GameDataManager::LoadPlayerData() {
    ps::PreferenceStore& store = Store();
    if (store.HasKey(PlayerDataKey)) {
        const std::string text = store.GetString(PlayerDataKey);
        try {
            playerData = Data::ReadPlayerData(text);
        } catch (const ps::json::JsonReadError& e) {
            // Keep the text where the next save cannot overwrite it, then start as a new player.
            std::string keptAs = std::string(UnreadablePlayerDataKey) + "." + TimeStamp();
            while (store.HasKey(keptAs)) keptAs += "+";
            store.SetString(keptAs, text);
            store.Save();
            ps::log::Error(std::string("The stored player record cannot be read (") + e.what() + "); kept as \"" +
                           keptAs + "\", starting with a new record");
            playerData = NewPlayer();
        }
    } else {
        playerData = NewPlayer();
    }

    if (!store.HasKey(CastleTutorial)) {
        isCastleTutorial = true;
        store.SetInt(CastleTutorial, 1);
    } else {
        isCastleTutorial = store.GetInt(CastleTutorial) != 0;
    }
}

void GameDataManager::SavePlayerData() {
    Store().SetString(PlayerDataKey, Data::WritePlayerData(playerData));
}

void GameDataManager::SaveCastleTutorialData() {
    isCastleTutorial = false;
    Store().SetInt(CastleTutorial, 0);
    Store().Save();
}

Data::AdsWatched& GameDataManager::GetAdsWatched(const std::string& id) {
    for (auto& entry : playerData.AdsWatched)
        if (entry.Id == id) return entry;
    playerData.AdsWatched.push_back(Data::AdsWatched{id, 0});
    SavePlayerData();
    return playerData.AdsWatched.back();
}

int32_t GameDataManager::GetAdsWatchedCount(const std::string& id) {
    return GetAdsWatched(id).Count;
}

}  // namespace ps
