#pragma once
// The data service: the catalogs in use (built-in, or remote replacements when their VersionId
// matches), the template registries, and the player record with its persistence. One persistent
// instance, reached through Instance(). Main thread only.
//
// Set up before its Awake: through the container (a bound GameDataAssets and ps::PreferenceStore are
// injected) or by calling Configure in the build step of its scene object.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_data_assets.h"
#include "data/remote_catalog_read.h"
#include "data/template_registry.h"
#include "foundation/mono_singleton.h"
#include "model/player_data.h"
#include "platform/base/event.h"
#include "platform/core/container.h"
#include "platform/core/exit_grace.h"
#include "platform/core/routine.h"
#include "platform/services/memory_preferences.h"
#include "platform/services/preference_store.h"
#include "platform/services/preference_transaction.h"

namespace ps {

class GameDataManager : public MonoSingleton<GameDataManager> {
  public:
    static constexpr std::string_view RemoteGameDataKey = "RemoteGameData";
    static constexpr std::string_view RemoteShopDataKey = "RemoteShopData";
    static constexpr std::string_view PlayerDataKey = "PlayerData";
    static constexpr std::string_view CastleTutorial = "CastleTutorial";
    /// The castle save (written by the castle screen).
    static constexpr std::string_view CastleDataKey = "CastleData";
    /// A stored player record that cannot be read is kept under this key plus "." and a time stamp.
    static constexpr std::string_view UnreadablePlayerDataKey = "PlayerData.unreadable";

    /// Takes the catalogs, templates and store; call before Awake. A null store means a store in memory.
    void Configure(GameDataAssets assets, ps::PreferenceStore* store);
    /// Container hook: takes a bound GameDataAssets and ps::PreferenceStore when there are.
    void Inject(ps::Container& container);

    // Templates: the one registered under the identifier, or nullptr.
    const ps::Prefab* GetInteractObjPrefab(const std::string& Id) const;
    const ps::Prefab* GetFloorPrefab(const std::string& Id) const;
    const ps::Prefab* GetTowerPrefab(const std::string& Id) const;
    const ps::Prefab* GetLevelPrefab(const std::string& Id) const;
    const ps::Prefab* GetCharacterPrefab(const std::string& Id) const;
    const ps::Prefab& ExplosionFloorPrefab() const { return assets.explosionFloorPrefab; }
    const ps::Prefab& ExplosionTowersPrefab() const { return assets.explosionTowersPrefab; }
    const ps::Prefab& CastlePrefab() const { return assets.castlePrefab; }
    const ps::Prefab& AllyInCastlePrefab() const { return assets.allyInCastle; }
    const ps::Prefab& CharacterDance() const { return assets.characterDancePrefab; }
    const ps::Prefab& CharacterBlackMan() const { return assets.characterBlackMan; }
    /// The weapon-pickup templates among the interactables, in their order.
    const std::vector<const ps::Prefab*>& AllWeapons() const { return allWeapons; }

    // Catalogs.
    const Data::Config::ChallengeData& ChallengeData() const { return assets.challengeData; }
    const CastleSOData& CastleData() const { return assets.castleData; }
    /// The level catalog in use (linked).
    /// Replaced catalogs stay alive for the run, so records taken from them stay valid.
    const Data::Config::GameData& GameData() const { return *gameData; }
    const Data::Config::ShopData& ShopData() const { return *shopData; }
    const std::vector<Data::Config::ShopSkinItem>& ShopSkins() const { return shopData->Skins; }
    const std::vector<Data::Config::ShopArmorItem>& ShopArmors() const { return shopData->Armors; }
    const std::vector<Data::Config::ShopWeaponItem>& ShopWeapons() const { return shopData->Weapons; }
    const std::vector<ConfigLuckyWheelData>& LuckyWheelData() const { return gameData->luckyWheelData; }
    // The first item of that list with the identifier, or nullptr.
    const Data::Config::ShopSkinItem* GetShopSkinItem(const std::string& id) const;
    const Data::Config::ShopArmorItem* GetShopArmorItem(const std::string& id) const;
    const Data::Config::ShopWeaponItem* GetShopWeaponItem(const std::string& id) const;

    // Levels.
    /// The level at `index`, or nullptr outside [0, GetAllLevel()).
    Level* GetLevelData(int32_t index);
    int32_t GetAllLevel() const;
    /// The player's current level index.
    int32_t GetLevel() const { return playerData.level; }
    Level* GetNextLevel() {
        return playerData.level < INT32_MAX ? GetLevelData(playerData.level + 1) : nullptr;
    }
    Level* GetPrevLevel() { return playerData.level > 0 ? GetLevelData(playerData.level - 1) : nullptr; }
    bool NextLevelInRange() const { return int64_t{playerData.level} + 1 < GetAllLevel(); }
    /// Allies on the top-level floors of the passed levels whose Target is exactly Ally.
    int32_t GetFemaleSavedNumber() const;

    // Player record (read only here; changes go through the economy operations).
    int32_t PlayerGold() const { return playerData.Gold; }
    int32_t PlayerDiamond() const { return playerData.Diamond; }
    const std::vector<std::string>& PlayerSkinsOwned() const { return playerData.SkinsOwned; }
    const std::vector<std::string>& PlayerArmorsOwned() const { return playerData.ArmorsOwned; }
    const std::vector<std::string>& PlayerWeaponsOwned() const { return playerData.WeaponsOwned; }
    const std::string& PlayerSelectedSkin() const { return playerData.SelectedSkin; }
    const std::string& PlayerSelectedArmor() const { return playerData.SelectedArmor; }
    const std::string& PlayerSelectedWeapon() const { return playerData.SelectedWeapon; }
    int32_t PlayerSelectedWeaponType() const { return playerData.SelectedWeaponType; }
    int64_t FreeSpinTime() const { return playerData.freeSpinTime; }
    bool CanPlayMusic() const { return playerData.canPlayMusic; }
    bool CanPlaySFX() const { return playerData.canPlaySFX; }
    bool CanVibrate() const { return playerData.canVibrate; }
    /// Count of advertisements watched towards the item; creates (and saves) an entry of 0 on first use.
    int32_t GetAdsWatchedCount(const std::string& id);
    /// True while the last save of the player record failed; the record is kept and every later
    /// save retries it.
    bool SaveFailing() const { return saveFailing; }
    /// Marks the castle tutorial done and flushes the store at once.
    void SaveCastleTutorialData();
    /// The player starts again from level 1 (the player asked for it): a new player record that keeps
    /// the music, sound and vibration switches, no castle save and the castle tutorial to come, in one
    /// commit; then onProgressReset and every event a screen redraws on.
    void ResetProgress();

    /// Keeps the saves made while it lives (the player record and any other preference, such as the
    /// castle save) for one commit at its end, so a change the player makes reaches storage whole: a
    /// purchase with what it bought, a win with the level it opens. Groups nest; the outermost commits.
    class SaveGroup {
      public:
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;

      private:
        friend class GameDataManager;
        explicit SaveGroup(GameDataManager& manager) : owner(manager), transaction(manager.Store()) {}
        GameDataManager& owner;
        ps::PreferenceTransaction transaction;
    };
    [[nodiscard]] SaveGroup SaveTogether() { return SaveGroup(*this); }

    /// The castle tutorial is still to be shown.
    bool isCastleTutorial = false;

    // Economy: every change saves the whole record. Where a callback is optional an empty one is skipped.
    // An enumeration value an operation does not handle throws std::out_of_range.
    /// Gold += gold (negative deducts, no lower bound; held within 32 bits); fires onGoldChange, then saves.
    void AddGold(int32_t gold);
    /// Gold -= gold, never below 0; fires onGoldChange, then saves.
    void SubGold(int32_t gold);
    /// Diamond += diamond; saves; fires nothing.
    void AddDiamond(int32_t diamond);
    /// Adds multiplier × Amount of each reward in order; a currency other than gold or diamonds throws,
    /// leaving the earlier rewards added.
    void AddRewards(const std::vector<Data::Config::GameMoney>& rewards, int32_t multiplier);
    /// Makes `level` the current level index; saves, then fires onReachNewLevel.
    void ReachLevel(int32_t level);
    /// ReachLevel of the level after the current one; the index stays at its largest value there.
    void ReachNextLevel();
    /// True for a Free level or one in the unlocked list; throws std::out_of_range outside the catalog.
    bool IsLevelUnlocked(int32_t levelIndex) const;
    /// Pays the level's price (gold, diamonds or one advertisement) and records it; `onUnlockSuccess`
    /// runs once the level is unlocked, never when it cannot be paid. Throws for a Spin price or an
    /// index outside the catalog.
    void UnlockLevel(int32_t level, const std::function<void()>& onUnlockSuccess);
    /// Obtains a shop item (already owned, marked Unlocked, or bought by its price); `onUnlockSuccess`
    /// runs once it is owned. An empty or unknown id does nothing.
    void UnlockSkin(const std::string& id, std::function<void()> onUnlockSuccess);
    void UnlockArmor(const std::string& id, std::function<void()> onUnlockSuccess);
    void UnlockWeapon(const std::string& id, std::function<void()> onUnlockSuccess);
    /// Selects without an ownership check; fires the select event, reports LogEquipShopItem, saves.
    void ChangeSkin(const std::string& id);
    void ChangeArmor(const std::string& id);
    void ChangeWeapon(const std::string& id, int32_t type);
    /// freeSpinTime = newTime (local-time ticks); fires onChangeFreeSpinTime, then saves.
    void ChangeFreeSpinTime(int64_t newTime);
    /// The setting becomes !flag; fires its event, then saves.
    void MuteMusic(bool flag);
    void MuteSFX(bool flag);
    void DisableVibration(bool flag);

    ps::Event<> onReachNewLevel;
    ps::Event<> onChangeFreeSpinTime;
    ps::Event<> onGoldChange;
    /// A shop item was paid for in gold (after the balance changed, before the success step).
    ps::Event<> onPurchase;
    ps::Event<> onUpdateGameData;
    ps::Event<> onUpdateShopData;
    /// Item identifier, its new watched count.
    ps::Event<const std::string&, int32_t> onUpdateAdsWatched;
    ps::Event<> onChangeMusicVolume;
    ps::Event<> onChangeSFXVolume;
    ps::Event<> onChangeVibration;
    ps::Event<> onSelectSkin;
    ps::Event<> onSelectArmor;
    ps::Event<> onSelectWeapon;
    /// The progress was reset (after the record changed, before the redraw events).
    ps::Event<> onProgressReset;

    void OnDestroy() override;

  protected:
    void Init() override;

  private:
    /// The record in use; economy operations change it and then call SavePlayerData.
    Data::PlayerData playerData;
    /// Writes the whole record under "PlayerData" (flushing is left to the store).
    void SavePlayerData();
    /// Follows whether the store holds everything now; logs when saving starts or stops failing.
    void NoteSaveOutcome();
    /// The entry for the item, appended with Count 0 (and saved) when missing.
    Data::AdsWatched& GetAdsWatched(const std::string& id);

    /// Pays `cost` for a shop item at `adPlacement`; `onUnlockSuccess` runs once it is paid for.
    void BuyShopItem(const std::string& adPlacement, const std::string& itemId,
                     const Data::Config::GameMoney& cost, const std::function<void()>& onUnlockSuccess);
    /// The rest of a shop unlock, for an item found in its catalog list: already owned, marked Unlocked, or
    /// bought.
    void UnlockShopItem(const std::string& id, const Data::Config::GameMoney& cost, bool unlocked,
                        std::vector<std::string>& owned, const char* adPlacement,
                        std::function<void()> onUnlockSuccess);
    /// Counts one advertisement towards the item; saves, then fires onUpdateAdsWatched.
    void UpdateAdsWatched(const std::string& id);
    /// Adds the level to the unlocked list when absent, saves, then runs `onUnlockSuccess`.
    void RecordUnlockedLevel(int32_t level, const std::function<void()>& onUnlockSuccess);
    /// `step` wrapped so that it runs only while this manager's object is alive.
    std::function<void()> WhileAlive(std::function<void()> step);
    bool saveFailing = false;
    std::string savedText;  // the record's text, kept so a save does not allocate

    /// The document stored under `key`, or none.
    std::optional<std::string> StoredDocument(std::string_view key);
    /// Puts the stored remote level and shop documents in use, each when it may go with the other.
    void LoadSavedRemoteCatalogs();
    /// Puts a read level catalog in use (or logs why not), links the catalog in use and fires
    /// onUpdateGameData.
    void ApplyRemoteGameData(RemoteCatalogRead<Data::Config::GameData> read);
    /// Puts a read shop catalog in use (or logs why not) and fires onUpdateShopData.
    void ApplyRemoteShopData(RemoteCatalogRead<Data::Config::ShopData> read);
    /// Reads the stored remote documents on a worker; they are applied at a later frame, while this
    /// manager is alive.
    void ReadStoredRemoteDataAside();
    void LinkGameData();
    void LoadPlayerData();
    ps::Routine DoFetchRemoteConfig();
    ps::PreferenceStore& Store();

    GameDataAssets assets;  // templates and the other catalogs; the two replaceable ones live below
    std::shared_ptr<Data::Config::GameData> gameData = std::make_shared<Data::Config::GameData>();
    std::shared_ptr<Data::Config::ShopData> shopData = std::make_shared<Data::Config::ShopData>();
    std::vector<std::shared_ptr<const void>> retiredCatalogs;
    bool initialised = false;
    ps::PreferenceStore* preferences = nullptr;
    std::unique_ptr<ps::MemoryPreferences> ownStore;

    TemplateRegistry interactObjPrefabsDict{"Duplicate interact obj prefab with Id \""};
    TemplateRegistry floorPrefabsDict{"Duplicate floor prefab with Id \""};
    TemplateRegistry towerPrefabsDict{"Duplicate tower prefab with Id \""};
    TemplateRegistry levelPrefabsDict{"Duplicate level prefab with Id \""};
    TemplateRegistry characterPrefabsDict{"Duplicate character prefab with Id \""};
    std::vector<const ps::Prefab*> allWeapons;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // results from the worker check it
    std::future<void> remoteRead;                                // waited for when destroyed
    bool remoteApplied = false;           // the documents of this run's fetch are stored and in use
    ps::ExitGrace::Work remoteDocuments;  // a normal exit waits for them once the fetch is in
};

}  // namespace ps
