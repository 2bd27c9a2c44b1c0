// The selection, free-spin and settings side of the data service.
#include "data/economy_ads.h"
#include "data/game_data_manager.h"

namespace ps {

namespace {

// Without a registered EconomyAds the report is dropped and the selection still goes through.
void ReportEquip(const std::string& id) {
    if (EconomyAds* ads = ps::Current<EconomyAds>()) ads->LogEquipShopItem(id);
}

}  // namespace

// The field is set before the event fires, so a listener that reads the selection back gets the
// new id.
void GameDataManager::ChangeSkin(const std::string& id) {
    playerData.SelectedSkin = id;
    onSelectSkin.Invoke();
    ReportEquip(id);
    SavePlayerData();
}

void GameDataManager::ChangeArmor(const std::string& id) {
    playerData.SelectedArmor = id;
    onSelectArmor.Invoke();
    ReportEquip(id);
    SavePlayerData();
}

// Id and type are both stored before the event, so a listener cannot see the new weapon paired
// with the old type.
void GameDataManager::ChangeWeapon(const std::string& id, int32_t type) {
    playerData.SelectedWeapon = id;
    playerData.SelectedWeaponType = type;
    onSelectWeapon.Invoke();
    ReportEquip(id);
    SavePlayerData();
}

void GameDataManager::ChangeFreeSpinTime(int64_t newTime) {
    playerData.freeSpinTime = newTime;
    onChangeFreeSpinTime.Invoke();
    SavePlayerData();
}

// The argument says muted while the record says allowed: MuteMusic(true) stores canPlayMusic =
// false.
void GameDataManager::MuteMusic(bool flag) {
    playerData.canPlayMusic = !flag;
    onChangeMusicVolume.Invoke();
    SavePlayerData();
}

void GameDataManager::MuteSFX(bool flag) {
    playerData.canPlaySFX = !flag;
    onChangeSFXVolume.Invoke();
    SavePlayerData();
}

void GameDataManager::DisableVibration(bool flag) {
    playerData.canVibrate = !flag;
    onChangeVibration.Invoke();
    SavePlayerData();
}

// The flag is cleared before the base teardown, so a worker result still waiting in the
// main-thread queue is dropped when it runs.
void GameDataManager::OnDestroy() {
    *alive = false;
    MonoSingleton<GameDataManager>::OnDestroy();
}

}  // namespace ps
