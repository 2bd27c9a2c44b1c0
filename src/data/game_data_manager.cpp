#include "data/game_data_manager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "data/remote_catalog_read.h"
#include "data/remote_document_source.h"
#include "model/documents.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/threads/background_task.h"

namespace ps {

namespace {

bool IsAllSpace(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

template <class Item>
const Item* FirstWithId(const std::vector<Item>& items, const std::string& id) {
    for (const auto& item : items)
        if (item.Id == id) return &item;
    return nullptr;
}

}  // namespace

void GameDataManager::Configure(GameDataAssets newAssets, ps::PreferenceStore* store) {
    if (initialised) {
        ps::log::Error("GameDataManager.Configure called after start-up; ignored");
        return;
    }
    // Both replaceable catalogs are moved out before the rest goes into `assets`. Afterwards
    // assets.gameData and assets.shopData are only moved-from remains; read the shared pointers
    // instead.
    gameData = std::make_shared<Data::Config::GameData>(std::move(newAssets.gameData));
    shopData = std::make_shared<Data::Config::ShopData>(std::move(newAssets.shopData));
    assets = std::move(newAssets);
    preferences = store;
}

// Bound assets are copied, so the container's own object stays intact. With only a store bound,
// assets from an earlier Configure call are kept.
void GameDataManager::Inject(ps::Container& container) {
    if (auto* bound = container.TryResolve<GameDataAssets>())
        Configure(*bound, container.TryResolve<ps::PreferenceStore>());
    else if (auto* store = container.TryResolve<ps::PreferenceStore>())
        preferences = store;
}

// The memory store is created once and remembered in `preferences`, so later calls see earlier
// writes and the warning is logged a single time.
ps::PreferenceStore& GameDataManager::Store() {
    if (!preferences) {
        ps::log::Warning("GameDataManager has no preference store; progress is kept in memory only");
        ownStore = std::make_unique<ps::MemoryPreferences>();
        preferences = ownStore.get();
    }
    return *preferences;
}

void GameDataManager::Init() {
    initialised = true;
    interactObjPrefabsDict.Fill(assets.interactObjPrefabs);
    floorPrefabsDict.Fill(assets.floorPrefabs);
    towerPrefabsDict.Fill(assets.towerPrefabs);
    levelPrefabsDict.Fill(assets.levelPrefabs);
    characterPrefabsDict.Fill(assets.characterPrefabs);
    if (assets.isWeaponPickup)
        for (const auto& prefab : assets.interactObjPrefabs)
            if (assets.isWeaponPickup(prefab)) allWeapons.push_back(&prefab);

    LoadSavedRemoteCatalogs();
    LoadPlayerData();
    StartRoutine(DoFetchRemoteConfig());
    remoteDocuments =
        engine().exitGrace().Add("the remote documents", std::numeric_limits<double>::infinity(), [this] {
            const RemoteDocumentSource* source = ps::Current<RemoteDocumentSource>();
            return !remoteApplied && source && source->IsConfigFetched();
        });
}

// A missing key gives nullopt, while a stored empty text is returned as a document, so the readers
// can tell the two apart.
std::optional<std::string> GameDataManager::StoredDocument(std::string_view key) {
    ps::PreferenceStore& store = Store();
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetString(key);
}

void GameDataManager::LoadSavedRemoteCatalogs() {
    RemoteCatalogPair read = ReadRemoteCatalogs(
        StoredDocument(RemoteGameDataKey), StoredDocument(RemoteShopDataKey), gameData->VersionId,
        assets.checkLevelCatalog, gameData->luckyWheelData, *shopData);
    ApplyRemoteGameData(std::move(read.levels));
    ApplyRemoteShopData(std::move(read.shop));
}

void GameDataManager::ApplyRemoteGameData(RemoteCatalogRead<Data::Config::GameData> read) {
    if (!read.error.empty()) ps::log::Error(read.error);
    if (!read.warning.empty()) ps::log::Warning(read.warning);
    if (read.catalog) {
        retiredCatalogs.push_back(gameData);  // levels in play may still point into it
        gameData = std::move(read.catalog);   // linked when read
    } else {
        LinkGameData();
    }
    onUpdateGameData.Invoke();
}

// A broken reference in the levels is logged rather than passed on, so start-up continues with the
// catalog as it is.
void GameDataManager::LinkGameData() {
    try {
        LinkLevels(gameData->Levels);
    } catch (const std::out_of_range& e) {
        ps::log::Error(std::string("The level catalog cannot be linked: ") + e.what());
    }
}

void GameDataManager::ApplyRemoteShopData(RemoteCatalogRead<Data::Config::ShopData> read) {
    if (!read.error.empty()) ps::log::Error(read.error);
    if (!read.warning.empty()) ps::log::Warning(read.warning);
    if (read.catalog) {
        retiredCatalogs.push_back(shopData);
        shopData = std::move(read.catalog);
    }
    onUpdateShopData.Invoke();
}

ps::Routine GameDataManager::DoFetchRemoteConfig() {
    co_await ps::WaitUntil([] {
        const RemoteDocumentSource* source = ps::Current<RemoteDocumentSource>();
        return source && source->IsConfigFetched();
    });
    const RemoteDocumentSource* source = ps::Current<RemoteDocumentSource>();
    if (!source) co_return;
    const auto levels = source->GetGameData();
    const auto shop = source->GetShopData();
    if (levels && !IsAllSpace(*levels)) Store().SetString(RemoteGameDataKey, *levels);
    if (shop && !IsAllSpace(*shop)) Store().SetString(RemoteShopDataKey, *shop);
    ReadStoredRemoteDataAside();
}

void GameDataManager::ReadStoredRemoteDataAside() {
    struct Read {
        RemoteCatalogPair documents;
        std::string failure;
    };
    ps::Engine* engine = &this->engine();
    // The catalogs' version cannot change after start-up, so both documents are checked against it.
    auto work = [this, token = std::weak_ptr<bool>(alive), &queue = engine->mainThread(),
                 levelsText = StoredDocument(RemoteGameDataKey), shopText = StoredDocument(RemoteShopDataKey),
                 versionId = gameData->VersionId, check = assets.checkLevelCatalog,
                 wheel = gameData->luckyWheelData, shop = shopData] {
        auto read = std::make_shared<Read>();
        try {
            read->documents = ReadRemoteCatalogs(levelsText, shopText, versionId, check, wheel, *shop);
        } catch (const std::exception& e) {
            read->failure = std::string("The remote level and shop documents cannot be read: ") + e.what();
        }
        queue.Post([this, token, read] {
            const auto live = token.lock();
            if (!live || !*live) return;
            if (!read->failure.empty()) ps::log::Error(read->failure);
            ApplyRemoteGameData(std::move(read->documents.levels));
            ApplyRemoteShopData(std::move(read->documents.shop));
            remoteApplied = true;
        });
    };
    // Without threads the work is done here and now; deferred, it would wait for the shutdown.
    if constexpr (!kBackgroundThreads)
        work();
    else
        remoteRead = StartBackgroundTask(std::move(work));
}

const ps::Prefab* GameDataManager::GetInteractObjPrefab(const std::string& Id) const {
    return interactObjPrefabsDict.Get(Id);
}
const ps::Prefab* GameDataManager::GetFloorPrefab(const std::string& Id) const {
    return floorPrefabsDict.Get(Id);
}
const ps::Prefab* GameDataManager::GetTowerPrefab(const std::string& Id) const {
    return towerPrefabsDict.Get(Id);
}
const ps::Prefab* GameDataManager::GetLevelPrefab(const std::string& Id) const {
    return levelPrefabsDict.Get(Id);
}
const ps::Prefab* GameDataManager::GetCharacterPrefab(const std::string& Id) const {
    return characterPrefabsDict.Get(Id);
}

const Data::Config::ShopSkinItem* GameDataManager::GetShopSkinItem(const std::string& id) const {
    return FirstWithId(shopData->Skins, id);
}
const Data::Config::ShopArmorItem* GameDataManager::GetShopArmorItem(const std::string& id) const {
    return FirstWithId(shopData->Armors, id);
}
const Data::Config::ShopWeaponItem* GameDataManager::GetShopWeaponItem(const std::string& id) const {
    return FirstWithId(shopData->Weapons, id);
}

Level* GameDataManager::GetLevelData(int32_t index) {
    // The negative check must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= GetAllLevel()) return nullptr;
    return &gameData->Levels[static_cast<size_t>(index)];
}

int32_t GameDataManager::GetAllLevel() const {
    return static_cast<int32_t>(gameData->Levels.size());
}

// Counts the levels below the current one. With level 2 of 10 it visits indexes 1 and 0; with
// level 5 of 3 the minimum caps the start at index 2; with level 0 it starts at -1 and returns 0.
int32_t GameDataManager::GetFemaleSavedNumber() const {
    int32_t saved = 0;
    for (int32_t i = std::min(playerData.level, GetAllLevel()) - 1; i >= 0; --i) {
        const Level& level = gameData->Levels[static_cast<size_t>(i)];
        if (level.Target != LevelTarget::Ally) continue;
        for (const auto& tower : level.Towers)
            for (const auto& floor : tower.Floors)
                saved += static_cast<int32_t>(
                    std::count_if(floor.Objs.begin(), floor.Objs.end(),
                                  [](const InteractObj& o) { return o.Type == InteractObjType::Ally; }));
    }
    return saved;
}

}  // namespace ps
