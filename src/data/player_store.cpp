// The player side of the data service: loading, saving and the castle-tutorial flag.

#include "data/game_data_manager.h"
#include "model/documents.h"
#include "model/player_data_repair.h"
#include "platform/log/log.h"
#include "platform/time/kept_aside_stamp.h"

namespace ps {

namespace {

// Room for the record's text: a player with every item and level owned fits.
constexpr size_t kSavedTextRoom = size_t{16} * 1024;

// "Default" is both owned and selected in each category, so a new player's selection refers to an
// owned item.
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

}  // namespace

void GameDataManager::LoadPlayerData() {
    ps::PreferenceStore& store = Store();
    // Copies the stored record, with its kind, where no save can overwrite it; returns the key.
    const auto keepAside = [&store] {
        std::string keptAs = std::string(UnreadablePlayerDataKey) + "." + KeptAsideStamp();
        while (store.HasKey(keptAs)) keptAs += "+";
        store.CopyKey(PlayerDataKey, keptAs);
        store.Save();
        return keptAs;
    };
    playerData = NewPlayer();
    savedText.reserve(kSavedTextRoom);
    if (!store.HasKey(PlayerDataKey)) {
        // a new player
    } else if (!store.HasString(PlayerDataKey)) {
        ps::log::Error("The stored player record is not a text; kept as \"" + keepAside() +
                       "\", starting with a new record");
    } else {
        try {
            Data::RepairedPlayerData read =
                Data::ReadPlayerDataRepairing(store.GetString(PlayerDataKey), NewPlayer());
            playerData = std::move(read.record);
            if (const auto& repairs = read.repairs; !repairs.empty()) {
                const std::string keptAs = keepAside();
                for (const std::string& repair : repairs)
                    ps::log::Warning("The stored player record is repaired: " + repair +
                                     " (the original is kept as \"" + keptAs + "\")");
                SavePlayerData();
            }
        } catch (const ps::json::JsonReadError& e) {
            ps::log::Error(std::string("The stored player record cannot be read (") + e.what() +
                           "); kept as \"" + keepAside() + "\", starting with a new record");
            playerData = NewPlayer();
        }
    }

    if (!store.HasKey(CastleTutorial)) {
        isCastleTutorial = true;
        store.SetInt(CastleTutorial, 1);
    } else {
        isCastleTutorial = store.GetInt(CastleTutorial) != 0;
    }
    // A store that cannot write from the start (kept in memory only) is shown as a failing save.
    saveFailing = !store.AllStored();
    if (saveFailing)
        ps::log::Error("The player's progress cannot be saved in this run; it is kept in memory");
}

void GameDataManager::SavePlayerData() {
    ps::PreferenceStore& store = Store();
    Data::WritePlayerData(playerData, savedText);
    store.SetString(PlayerDataKey, savedText);
    if (saveFailing) store.Save();  // retries the other writes that failed too
    NoteSaveOutcome();
}

void GameDataManager::NoteSaveOutcome() {
    const bool failed = !Store().AllStored();
    if (failed == saveFailing) return;
    saveFailing = failed;
    if (failed)
        ps::log::Error(
            "The player's progress could not be saved; it is kept in memory and every later save retries it");
    else
        ps::log::Info("The player's progress is saved again");
}

GameDataManager::SaveGroup::~SaveGroup() {
    transaction.Commit();
    owner.NoteSaveOutcome();
}

void GameDataManager::SaveCastleTutorialData() {
    isCastleTutorial = false;
    Store().SetInt(CastleTutorial, 0);
    Store().Save();
}

void GameDataManager::ResetProgress() {
    {
        const SaveGroup together = SaveTogether();
        Data::PlayerData fresh = NewPlayer();
        fresh.canPlayMusic = playerData.canPlayMusic;
        fresh.canPlaySFX = playerData.canPlaySFX;
        fresh.canVibrate = playerData.canVibrate;
        playerData = std::move(fresh);
        SavePlayerData();
        Store().DeleteKey(CastleDataKey);
        isCastleTutorial = true;
        Store().SetInt(CastleTutorial, 1);
        Store().Save();
    }
    ps::log::Info("The player's progress is reset");
    onProgressReset.Invoke();
    onGoldChange.Invoke();
    onReachNewLevel.Invoke();
    onSelectSkin.Invoke();
    onSelectArmor.Invoke();
    onSelectWeapon.Invoke();
    onChangeFreeSpinTime.Invoke();
}

// The returned reference points into the AdsWatched vector, so use it before anything appends
// another entry, which may move the elements. The new entry is saved with Count 0 even if the
// caller only wanted to read it.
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
