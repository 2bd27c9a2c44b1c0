#include "data/game_data_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "data/remote_document_source.h"
#include "model/documents.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/memory_preferences.h"
#include "platform/threads/background_task.h"

using namespace ps;

using namespace Data::Config;

namespace {

struct FakeRemote : RemoteDocumentSource {
    bool fetched = false;
    std::optional<std::string> levels, shop;
    bool IsConfigFetched() const override { return fetched; }
    std::optional<std::string> GetGameData() const override { return levels; }
    std::optional<std::string> GetShopData() const override { return shop; }

  private:
    ps::CurrentInstance<RemoteDocumentSource> asCurrent{*this};
};

InteractObj Obj(InteractObjType type) {
    InteractObj obj;
    obj.PrefabId = "obj";
    obj.Type = type;
    return obj;
}

// Makes a level with a single tower, with one floor for each inner list of objects.
Level LevelWith(LevelTarget target, std::vector<std::vector<InteractObj>> floors, std::string id = "level") {
    Level level;
    level.Target = target;
    level.PrefabId = std::move(id);
    Tower tower;
    for (auto& objs : floors) {
        Floor floor;
        floor.Objs = std::move(objs);
        tower.Floors.push_back(std::move(floor));
    }
    level.Towers = {tower};
    return level;
}

GameDataAssets ManagerAssets() {
    GameDataAssets a;
    a.gameData.VersionId = "1";
    a.gameData.Levels = {
        LevelWith(LevelTarget::Ally, {{Obj(InteractObjType::Ally), Obj(InteractObjType::Ally)}}, "l0"),
        LevelWith(LevelTarget::Ally | LevelTarget::Enemy, {{Obj(InteractObjType::Ally)}}, "l1"),
        LevelWith(LevelTarget::Enemy, {{Obj(InteractObjType::Enemy)}}, "l2")};
    a.shopData.VersionId = "shop-built-in";
    a.shopData.Skins = {ShopSkinItem{"Default", {}, true}};
    return a;
}

// Eight gold slots, the first a skin when `wheelSkin` is given.
std::vector<ConfigLuckyWheelData> Wheel(const std::string& wheelSkin = "") {
    std::vector<ConfigLuckyWheelData> wheel;
    wheel.reserve(8);
    for (int32_t slot = 0; slot < 8; ++slot)
        wheel.push_back({slot, LuckyWheelSlotType::Gold, 1, 10 * (slot + 1), ""});
    if (!wheelSkin.empty()) wheel[0] = {0, LuckyWheelSlotType::Skin, 1, 0, wheelSkin};
    return wheel;
}

std::string RemoteLevels(const std::string& version, const std::string& levelId,
                         const std::string& wheelSkin = "") {
    GameData remote;
    remote.VersionId = version;
    remote.Levels = {LevelWith(LevelTarget::Enemy, {{Obj(InteractObjType::Enemy)}}, levelId)};
    remote.luckyWheelData = Wheel(wheelSkin);
    return WriteGameData(remote);
}

// A sound remote shop: the three "Default" items and one skin for gold.
ShopData RemoteShop(const std::string& version) {
    ShopData remote;
    remote.Skins = {ShopSkinItem{"Default", {}, true},
                    ShopSkinItem{"Ninja", {GameCurrencyType::Gold, 10}, false}};
    remote.Armors = {ShopArmorItem{"Default", {}, true}};
    remote.Weapons = {ShopWeaponItem{"Default", {}, true}};
    remote.VersionId = version;
    return remote;
}

class GameDataManagerTest : public testing::Test {
  protected:
    /// Ends the first run: its data service goes with its objects.
    void EndFirstRun() { engine.scene().DestroyAll(); }

    GameDataManager& Start(GameDataAssets assets = ManagerAssets()) {
        GameDataManager* made = nullptr;
        engine.scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            made = &o.AddComponent<GameDataManager>();
            made->Configure(std::move(assets), &prefs);
        });
        return *made;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1 / 60.f);
    }
    // Frames, each followed by a short real sleep, until `done` holds; false after 15 s of real time.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    ps::Engine engine;
    ps::MemoryPreferences prefs;
};

TEST_F(GameDataManagerTest, FirstTemplateOfAnIdWinsAndEachLaterOneIsLogged) {
    GameDataAssets a = ManagerAssets();
    int built = 0;
    const auto marks = [&built](int n) { return [&built, n](ps::GameObject&) { built = n; }; };
    a.interactObjPrefabs = {
        {"enemy", marks(1)}, {"sword", {}}, {"enemy", marks(2)}, {"enemy", marks(3)}, {"axe", {}}};
    a.floorPrefabs = {{"normal_floor", {}}, {"normal_floor", {}}};
    a.characterPrefabs = {{"hero", {}}, {"hero", {}}};
    a.isWeaponPickup = [](const ps::Prefab& p) { return p.id == "sword" || p.id == "axe"; };
    ps::log::Capture capture;
    auto& data = Start(std::move(a));
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Duplicate interact obj prefab with Id \"enemy\""), 2);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Duplicate floor prefab with Id \"normal_floor\""), 1);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Duplicate character prefab with Id \"hero\""), 1);
    ASSERT_NE(data.GetInteractObjPrefab("enemy"), nullptr);
    data.GetInteractObjPrefab("enemy")->build(engine.scene().CreateObject("probe"));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(data.GetInteractObjPrefab("Enemy"), nullptr);
    EXPECT_EQ(data.GetTowerPrefab("enemy"), nullptr);
    ASSERT_EQ(data.AllWeapons().size(), 2u);
    EXPECT_EQ(data.AllWeapons()[0]->id, "sword");
    EXPECT_EQ(data.AllWeapons()[1]->id, "axe");
}

TEST_F(GameDataManagerTest, BuiltInCatalogIsLinkedAndLookupsStayInRange) {
    auto& data = Start();
    ASSERT_EQ(data.GetAllLevel(), 3);
    Level* second = data.GetLevelData(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Index, 1);
    // Parent is the address of the enclosing element, so the links must be made where the catalog
    // finally lives; in a copied catalog they would still point into the original.
    EXPECT_EQ(second->Towers[0].Parent, second);
    EXPECT_EQ(second->Towers[0].Floors[0].Objs[0].Parent, &second->Towers[0].Floors[0]);
    // Lookups outside the catalog give null, so callers must test the result. The player is on
    // level 0 here, which is why there is no previous level either.
    EXPECT_EQ(data.GetLevelData(-1), nullptr);
    EXPECT_EQ(data.GetLevelData(data.GetAllLevel()), nullptr);
    EXPECT_EQ(data.GetPrevLevel(), nullptr);
    EXPECT_EQ(data.GetNextLevel(), second);
    EXPECT_TRUE(data.NextLevelInRange());
    ASSERT_NE(data.GetShopSkinItem("Default"), nullptr);
    EXPECT_EQ(data.GetShopSkinItem("default"), nullptr);
}

TEST_F(GameDataManagerTest, NextLevelIsOutOfRangeOnTheLastLevel) {
    // Level numbers start at 0, so 2 is the last of three and the next, 3, is outside the catalog.
    prefs.SetString("PlayerData", R"({"level":2})");
    auto& data = Start();
    EXPECT_FALSE(data.NextLevelInRange());
    EXPECT_EQ(data.GetNextLevel(), nullptr);
    EXPECT_EQ(data.GetPrevLevel(), data.GetLevelData(1));
}

TEST_F(GameDataManagerTest, StoredLevelDocumentReplacesOnlyWithTheSameVersion) {
    prefs.SetString("RemoteGameData", RemoteLevels("1", "remote"));
    EXPECT_EQ(Start().GetLevelData(0)->PrefabId, "remote");
    EXPECT_EQ(GameDataManager::Instance()->GetLevelData(0)->Index, 0);

    EndFirstRun();
    ps::Engine other;
    GameDataManager* data = nullptr;
    prefs.SetString("RemoteGameData", RemoteLevels("2", "remote"));
    other.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
        data = &o.AddComponent<GameDataManager>();
        data->Configure(ManagerAssets(), &prefs);
    });
    EXPECT_EQ(data->GetLevelData(0)->PrefabId, "l0");
    EXPECT_TRUE(prefs.HasKey("RemoteGameData"));  // stays stored
}

TEST_F(GameDataManagerTest, BadStoredDocumentsAreLoggedAndTheRestOfStartUpRuns) {
    GameData badLink;
    badLink.VersionId = "1";
    badLink.Levels = {LevelWith(LevelTarget::Enemy, {{Obj(InteractObjType::Enemy)}})};
    badLink.Levels[0].Towers[0].Floors[0].RequiredFloorIndex = {3};
    for (const std::string& stored :
         {std::string(R"({"VersionId":"1","Levels":[{"Target":)"), WriteGameData(badLink),
          std::string(R"({"VersionId":"1","Levels":[{"Towers":[{"Floors":[{"Objs":[{"Type":9}]}]}]}]})")}) {
        EndFirstRun();
        ps::Engine run;
        prefs.DeleteAll();
        prefs.SetString("RemoteGameData", stored);
        prefs.SetString("RemoteShopData", "not json");
        prefs.SetString("PlayerData", R"({"Gold":77})");
        ps::log::Capture capture;
        GameDataManager* data = nullptr;
        run.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(ManagerAssets(), &prefs);
        });
        EXPECT_EQ(capture.Count(ps::log::Level::Error, "The stored remote level document is ignored: "), 1)
            << stored;
        EXPECT_EQ(capture.Count(ps::log::Level::Error, "The stored remote shop document is ignored: "), 1);
        EXPECT_EQ(data->GetLevelData(0)->PrefabId, "l0");
        EXPECT_EQ(data->GetLevelData(0)->Towers[0].Parent, data->GetLevelData(0));
        EXPECT_EQ(data->PlayerGold(), 77);
        EXPECT_EQ(prefs.GetString("RemoteGameData"), stored);
    }
}

TEST_F(GameDataManagerTest, ShopDocumentMustMatchTheLevelCatalogVersion) {
    ShopData remote = RemoteShop("shop-built-in");
    prefs.SetString("RemoteShopData", WriteShopData(remote));
    ps::log::Capture capture;
    EXPECT_EQ(Start().ShopSkins().size(), 1u);
    EXPECT_TRUE(capture.Contains(
        R"(The stored remote shop document has VersionId "shop-built-in", not the built-in levels' "1")"))
        << "a document of another version is named, not silently skipped";

    EndFirstRun();
    ps::Engine other;
    remote.VersionId = "1";
    prefs.SetString("RemoteShopData", WriteShopData(remote));
    GameDataManager* data = nullptr;
    other.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
        data = &o.AddComponent<GameDataManager>();
        data->Configure(ManagerAssets(), &prefs);
    });
    EXPECT_EQ(data->ShopSkins()[1].Id, "Ninja");
}

TEST_F(GameDataManagerTest, RemoteShopDocumentsThatGiveGoldOrSellNothingAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(ShopData&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"a negative price", [](ShopData& s) { s.Skins[1].Cost.Amount = -500; },
         "Skins[1].Cost.Amount: a negative price (-500)"},
        {"empty lists", [](ShopData& s) { s.Armors.clear(); }, R"(Armors: holds no "Default" item)"},
        {"a skin priced Spin that no wheel slot grants",
         [](ShopData& s) {
             s.Skins[1].Cost = {GameCurrencyType::Spin, 0};
         },
         "Skins[1].Cost.Type: priced Spin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        ps::Engine run;
        ShopData remote = RemoteShop("1");
        c.spoil(remote);
        prefs.SetString("RemoteShopData", WriteShopData(remote));
        ps::log::Capture capture;
        GameDataManager* data = nullptr;
        run.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(ManagerAssets(), &prefs);
        });
        EXPECT_EQ(data->ShopSkins().size(), 1u) << "the shop in use stays";
        EXPECT_TRUE(capture.Contains(std::string("The stored remote shop document is refused: ") + c.reason));
        EXPECT_TRUE(prefs.HasKey("RemoteShopData")) << "and the document stays stored";
    }
}

// Winning a skin on the wheel must never buy it: whichever document comes, the wheel in use only
// names skins that the shop in use prices Spin.
TEST_F(GameDataManagerTest, RemoteDocumentsThatWouldSellAWheelPrizeAreRefused) {
    GameDataAssets builtIn = ManagerAssets();
    builtIn.gameData.luckyWheelData = Wheel("Viking");
    builtIn.shopData.VersionId = "1";
    builtIn.shopData.Skins.push_back({"Viking", {GameCurrencyType::Spin, 0}, false});
    builtIn.shopData.Skins.push_back({"Ninja", {GameCurrencyType::Gold, 1000}, false});
    builtIn.shopData.Armors = {ShopArmorItem{"Default", {}, true}};
    builtIn.shopData.Weapons = {ShopWeaponItem{"Default", {}, true}};
    ShopData goldViking = builtIn.shopData;
    goldViking.Skins[1].Cost = {GameCurrencyType::Gold, 1000};
    ShopData spinNinja = builtIn.shopData;
    spinNinja.Skins[2].Cost = {GameCurrencyType::Spin, 0};
    spinNinja.Skins.erase(spinNinja.Skins.begin() + 1);  // the remote wheel gives Ninja, not Viking
    struct Case {
        const char* what;
        std::optional<std::string> levels, shop;
        const char* levelsUsed;  // PrefabId of level 0 in use
        const char* ninjaPrice;  // how the shop in use prices Ninja
        const char* refusal;
    };
    const Case cases[] = {
        {"a shop pricing the wheel's skin in gold", std::nullopt, WriteShopData(goldViking), "l0", "gold",
         R"(The stored remote shop document is refused: luckyWheelData[0].skinId: "Viking" is not priced Spin)"},
        {"a wheel giving a skin the shop in use sells", RemoteLevels("1", "remote", "Ninja"), std::nullopt,
         "l0", "gold",
         R"(The stored remote level document is ignored: luckyWheelData[0].skinId: "Ninja" is not priced Spin in the shop: winning it would ask its shop price instead of giving it (against the shop in use))"},
        {"a wheel and a shop that go together", RemoteLevels("1", "remote", "Ninja"),
         WriteShopData(spinNinja), "remote", "spin", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ps::Engine run;
        ps::MemoryPreferences store;
        if (c.levels) store.SetString("RemoteGameData", *c.levels);
        if (c.shop) store.SetString("RemoteShopData", *c.shop);
        ps::log::Capture capture;
        GameDataManager* data = nullptr;
        run.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(builtIn, &store);
        });
        EXPECT_EQ(data->GetLevelData(0)->PrefabId, c.levelsUsed);
        const ShopSkinItem* ninja = data->GetShopSkinItem("Ninja");
        ASSERT_NE(ninja, nullptr);
        EXPECT_EQ(ninja->Cost.Type == GameCurrencyType::Spin ? "spin" : "gold", std::string(c.ninjaPrice));
        if (c.refusal)
            EXPECT_TRUE(capture.Contains(c.refusal)) << "said why";
        else
            EXPECT_EQ(capture.Count(ps::log::Level::Error, "The stored remote"), 0);
        for (const ConfigLuckyWheelData& slot : data->LuckyWheelData()) {
            if (slot.slotType != LuckyWheelSlotType::Skin) continue;
            EXPECT_EQ(data->GetShopSkinItem(slot.skinId)->Cost.Type, GameCurrencyType::Spin) << slot.skinId;
        }
    }
}

TEST_F(GameDataManagerTest, RemoteWaitStoresAndAppliesNonBlankDocuments) {
    FakeRemote remote;
    auto& data = Start();
    int gameUpdates = 0, shopUpdates = 0;
    data.onUpdateGameData += [&] { ++gameUpdates; };
    data.onUpdateShopData += [&] { ++shopUpdates; };
    // Taken before the replacement to check that the old catalog outlives it; code holding a level
    // must not be left with a dangling pointer.
    Level* before = data.GetLevelData(0);
    // Written after start-up, so the running manager has not read it. The fetched document must
    // overwrite it.
    prefs.SetString("RemoteGameData", RemoteLevels("9", "older"));

    remote.levels = RemoteLevels("1", "fresh");
    remote.shop = " \n\t ";
    Frames(3);
    EXPECT_EQ(gameUpdates, 0);  // still waiting
    remote.fetched = true;
    // The documents are read by a worker, so the update may come some frames after the fetch is
    // reported.
    ASSERT_TRUE(FramesUntil([&] { return gameUpdates == 1; }));
    // The shop event fires although its document was blank, so listeners must not take it as proof
    // of a new shop catalog.
    EXPECT_EQ(shopUpdates, 1);
    EXPECT_EQ(data.GetLevelData(0)->PrefabId, "fresh");
    EXPECT_EQ(prefs.GetString("RemoteGameData"), *remote.levels);
    EXPECT_FALSE(prefs.HasKey("RemoteShopData"));  // white space stores nothing
    EXPECT_EQ(before->PrefabId, "l0");             // a level taken earlier is still valid
    Frames(3);
    EXPECT_EQ(gameUpdates, 1);  // once only
}

// The fetched documents are read on a worker: frames go on meanwhile, and a data service destroyed
// before the worker ends is left alone.
TEST_F(GameDataManagerTest, FetchedDocumentsAreReadWhileFramesGoOn) {
    if constexpr (!kBackgroundThreads) GTEST_SKIP() << "no worker threads";
    for (const bool destroyFirst : {true, false}) {
        SCOPED_TRACE(destroyFirst ? "destroyed while reading" : "kept");
        EndFirstRun();
        prefs.DeleteAll();
        FakeRemote remote;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<int> checks = 0;
        GameDataAssets assets = ManagerAssets();
        assets.checkLevelCatalog = [released, &checks](const GameData&) {
            ++checks;
            released.wait_for(std::chrono::seconds(15));  // bounded, so a reading on the main thread fails
            return std::string();
        };
        auto& data = Start(std::move(assets));
        int gameUpdates = 0;
        data.onUpdateGameData += [&] { ++gameUpdates; };
        remote.levels = RemoteLevels("1", "fresh");
        remote.fetched = true;
        ASSERT_TRUE(FramesUntil([&] { return checks == 1; }));
        Frames(5);  // the check is held up, the frames are not
        EXPECT_EQ(gameUpdates, 0);
        EXPECT_EQ(data.GetLevelData(0)->PrefabId, "l0");
        EXPECT_EQ(prefs.GetString("RemoteGameData"), *remote.levels);
        if (destroyFirst) {
            // Destroying waits for the worker, so the check is let go from another thread.
            std::thread releaser([&release] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                release.set_value();
            });
            engine.scene().Destroy(data.gameObject());
            Frames(1);
            releaser.join();
            Frames(3);  // the worker's answer is dropped
            EXPECT_EQ(engine.scene().FindObjectOfType<GameDataManager>(), nullptr);
        } else {
            release.set_value();
            ASSERT_TRUE(FramesUntil([&] { return gameUpdates == 1; }));
            EXPECT_EQ(data.GetLevelData(0)->PrefabId, "fresh");
        }
    }
}

TEST_F(GameDataManagerTest, AlliesFreedCountOnlyPassedPureAllyLevels) {
    prefs.SetString("PlayerData", R"({"level":0})");
    EXPECT_EQ(Start().GetFemaleSavedNumber(), 0);
    for (const auto& [level, expected] : std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}, {40, 2}}) {
        EndFirstRun();
        ps::Engine run;
        prefs.SetString("PlayerData", "{\"level\":" + std::to_string(level) + "}");
        GameDataManager* data = nullptr;
        run.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(ManagerAssets(), &prefs);
        });
        EXPECT_EQ(data->GetFemaleSavedNumber(), expected) << level;
    }
}

TEST_F(GameDataManagerTest, FirstStartGivesTheNewPlayerAndWritesOnlyTheTutorialFlag) {
    auto& data = Start();
    EXPECT_EQ(data.PlayerGold(), 0);
    EXPECT_EQ(data.GetLevel(), 0);
    EXPECT_EQ(data.PlayerSkinsOwned(), std::vector<std::string>{"Default"});
    EXPECT_EQ(data.PlayerArmorsOwned(), std::vector<std::string>{"Default"});
    EXPECT_EQ(data.PlayerWeaponsOwned(), std::vector<std::string>{"Default"});
    EXPECT_EQ(data.PlayerSelectedSkin(), "Default");
    EXPECT_EQ(data.PlayerSelectedArmor(), "Default");
    EXPECT_EQ(data.PlayerSelectedWeapon(), "Default");
    EXPECT_TRUE(data.CanPlayMusic() && data.CanPlaySFX() && data.CanVibrate());
    EXPECT_EQ(data.FreeSpinTime(), 0);
    EXPECT_TRUE(data.isCastleTutorial);
    // The new player's record exists only in memory at this point; the one stored value is the
    // tutorial flag. Asking with -1 as the default tells a missing flag from a stored one.
    ASSERT_EQ(prefs.Values().size(), 1u);
    EXPECT_EQ(prefs.GetInt("CastleTutorial", -1), 1);
}

TEST_F(GameDataManagerTest, StoredRecordMissingMembersKeepsConstructedValues) {
    // The new player's defaults are not filled into a stored record: without its member, vibration
    // is off and the list of skins is empty instead of holding "Default".
    prefs.SetString("PlayerData", R"({"Gold":10,"canPlayMusic":true,"canPlaySFX":true})");
    prefs.SetInt("CastleTutorial", 0);
    auto& data = Start();
    EXPECT_EQ(data.PlayerGold(), 10);
    EXPECT_FALSE(data.CanVibrate());
    EXPECT_TRUE(data.PlayerSkinsOwned().empty());
    EXPECT_FALSE(data.isCastleTutorial);
}

TEST_F(GameDataManagerTest, AskingForAnAdsCountCreatesAndSavesAnEntry) {
    auto& data = Start();
    // The first question adds an entry with count 0 and saves; the second finds that entry, so
    // there is still only one. Reading a count therefore writes to the store.
    EXPECT_EQ(data.GetAdsWatchedCount("Ninja"), 0);
    EXPECT_EQ(data.GetAdsWatchedCount("Ninja"), 0);
    const auto saved = Data::ReadPlayerData(prefs.GetString("PlayerData"));
    ASSERT_EQ(saved.AdsWatched.size(), 1u);
    EXPECT_EQ(saved.AdsWatched[0].Id, "Ninja");
    EXPECT_EQ(saved.AdsWatched[0].Count, 0);
    EXPECT_EQ(saved.SelectedSkin, "Default");
}

TEST_F(GameDataManagerTest, CastleTutorialDoneIsReadAtTheNextStart) {
    Start().SaveCastleTutorialData();
    EXPECT_EQ(prefs.GetInt("CastleTutorial", -1), 0);
    EndFirstRun();
    ps::Engine next;
    GameDataManager* data = nullptr;
    next.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
        data = &o.AddComponent<GameDataManager>();
        data->Configure(ManagerAssets(), &prefs);
    });
    EXPECT_FALSE(data->isCastleTutorial);
}

TEST_F(GameDataManagerTest, UnreadablePlayerRecordIsKeptAsideAndANewOneUsed) {
    const std::string broken = R"({"Gold":12,"level":3,"SkinsOwn)";
    prefs.SetString("PlayerData", broken);
    ps::log::Capture capture;
    auto& data = Start();
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "The stored player record cannot be read"), 1);
    EXPECT_EQ(data.GetLevel(), 0);
    EXPECT_EQ(data.PlayerSelectedSkin(), "Default");
    int kept = 0;
    for (const auto& [key, value] : prefs.Values())
        if (key.rfind("PlayerData.unreadable.", 0) == 0) {
            ++kept;
            EXPECT_EQ(std::get<std::string>(value), broken);
        }
    EXPECT_EQ(kept, 1);
    data.GetAdsWatchedCount("x");  // the first save replaces PlayerData, never the kept copy
    EXPECT_NE(prefs.GetString("PlayerData"), broken);
}

TEST_F(GameDataManagerTest, OutOfRangeOrForeignRecordsAreRepairedAndTheOriginalKept) {
    struct Case {
        const char* name;
        std::function<void(ps::MemoryPreferences&)> store;
        int32_t level, gold;
    };
    const Case cases[] = {
        {"a number, not a text", [](auto& p) { p.SetInt("PlayerData", 7); }, 0, 0},
        {"a negative level (a negative balance is kept)",
         [](auto& p) { p.SetString("PlayerData", R"({"Gold":-1000,"level":-5,"Diamond":3})"); }, 0, -1000},
        {"gold past any number", [](auto& p) { p.SetString("PlayerData", R"({"Gold":1e309,"level":7})"); }, 7,
         0},
        {"a level past 32 bits",
         [](auto& p) { p.SetString("PlayerData", R"({"Gold":250,"level":2147483648})"); }, 0, 250},
        {"a level with a fraction and a list with a text in it",
         [](auto& p) {
             p.SetString("PlayerData", R"({"Gold":250,"level":5.5,"unlockedLevels":[3,"x",4.0]})");
         },
         5, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndFirstRun();
        ps::Engine run;
        prefs.DeleteAll();
        c.store(prefs);
        const ps::PreferenceValue original = prefs.Values().at("PlayerData");
        ps::log::Capture capture;
        GameDataManager* data = nullptr;
        run.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(ManagerAssets(), &prefs);
        });
        EXPECT_EQ(data->GetLevel(), c.level);
        EXPECT_EQ(data->PlayerGold(), c.gold);
        int kept = 0;
        for (const auto& [key, value] : prefs.Values())
            if (key.rfind("PlayerData.unreadable.", 0) == 0) {
                ++kept;
                EXPECT_EQ(value, original) << "kept with its kind, unchanged";
            }
        EXPECT_EQ(kept, 1);
        data->GetAdsWatchedCount("x");
        EXPECT_EQ(Data::ReadPlayerData(prefs.GetString("PlayerData")).level, c.level);
    }
}

TEST_F(GameDataManagerTest, LevelCounterStopsAtItsLargestValue) {
    prefs.SetString("PlayerData", R"({"level":2147483646})");
    auto& data = Start();
    // The first call goes from 2147483646 to 2147483647, the largest 32-bit value; the second must
    // stay there, as one more would overflow.
    data.ReachNextLevel();
    data.ReachNextLevel();
    EXPECT_EQ(data.GetLevel(), 2147483647);
    EXPECT_EQ(data.GetNextLevel(), nullptr);
    EXPECT_FALSE(data.NextLevelInRange());
    EXPECT_EQ(data.GetFemaleSavedNumber(), 2) << "counted over the catalog, not two billion levels";
}

TEST_F(GameDataManagerTest, RemoteLevelsThatCannotBePlayedAreRefused) {
    GameData noTowers;
    noTowers.VersionId = "1";
    noTowers.Levels = {LevelWith(LevelTarget::Enemy, {{Obj(InteractObjType::Enemy)}}, "remote")};
    noTowers.Levels[0].Towers.clear();
    const std::pair<std::string, std::string> cases[] = {
        {R"({"VersionId":"1","Levels":[]})", "the catalog has no levels"},
        {WriteGameData(noTowers), "Levels[0] has no towers"},
        {RemoteLevels("1", "unknown-template"), "template check: unknown-template"},
    };
    for (const auto& [stored, reason] : cases) {
        SCOPED_TRACE(reason);
        EndFirstRun();
        ps::Engine run;
        prefs.DeleteAll();
        prefs.SetString("RemoteGameData", stored);
        ps::log::Capture capture;
        GameDataAssets assets = ManagerAssets();
        assets.checkLevelCatalog = [](const GameData& d) {
            return d.Levels[0].PrefabId == "unknown-template"
                       ? std::string("template check: unknown-template")
                       : "";
        };
        GameDataManager* data = nullptr;
        run.scene().CreateObject("d", nullptr, [&](ps::GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(std::move(assets), &prefs);
        });
        EXPECT_TRUE(capture.Contains("The stored remote level document is ignored: " + reason));
        EXPECT_EQ(data->GetAllLevel(), 3);
        EXPECT_EQ(data->GetLevelData(0)->PrefabId, "l0");
    }
}

}  // namespace

namespace {

TEST(GameDataManagerInjection, TakesTheBoundCatalogsAndStore) {
    {
        ps::Engine engine;
        ps::MemoryPreferences prefs;
        prefs.SetString("PlayerData", R"({"Gold":12})");
        engine.container().BindSingle<GameDataAssets>(ManagerAssets());
        engine.container().BindInstance<ps::PreferenceStore>(prefs);
        auto& data = engine.container().BindComponentOnNewObject<GameDataManager>();
        EXPECT_EQ(GameDataManager::Instance(), &data);
        EXPECT_EQ(data.GetAllLevel(), 3);
        EXPECT_EQ(data.PlayerGold(), 12);
    }
}

}  // namespace
