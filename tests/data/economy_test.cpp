#include <gtest/gtest.h>

#include <stdexcept>

#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "model/documents.h"
#include "platform/core/engine.h"
#include "platform/services/memory_preferences.h"
#include "support/commit_log_store.h"

using namespace ps;

using namespace Data::Config;

namespace {

/// The trigger policy as the economy sees it: keeps each request so a test can finish it.
struct FakeAds : EconomyAds {
    struct Request {
        bool rewarded;
        std::string adPlacement;
        std::function<void()> onDone;
        // Only whether an error callback was passed is kept, since the tests never make an
        // advertisement fail.
        bool hasErrorCallback;
        std::string networkPlacement;
        bool checkForNoAdsLevel;
    };
    void Register() { asCurrent.Set(*this); }
    void ShowInterstitialAds(const std::string& adPlacement, std::function<void()> onCompleted, bool check,
                             const std::string& adsType) override {
        requests.push_back({false, adPlacement, std::move(onCompleted), false, adsType, check});
    }
    void ShowRewardedAds(const std::string& adPlacement, std::function<void()> onAdsCompleted,
                         std::function<void()> onError, const std::string& placement, bool check) override {
        requests.push_back({true, adPlacement, std::move(onAdsCompleted), bool(onError), placement, check});
    }
    void LogBuyShopItem(const std::string& itemId) override { log.push_back("buy " + itemId); }
    void LogEquipShopItem(const std::string& itemId) override { log.push_back("equip " + itemId); }
    /// Finishes the oldest open request as watched.
    void Watch() {
        auto done = requests.front().onDone;
        requests.erase(requests.begin());
        if (done) done();
    }
    std::vector<Request> requests;
    std::vector<std::string> log;

  private:
    ps::CurrentInstance<EconomyAds> asCurrent;
};

// The levels differ only in their price; each has the same id and a single empty tower.
Level LevelCosting(GameCurrencyType type, int32_t amount) {
    Level level;
    level.PrefabId = "level";
    level.UnlockCost = {type, amount};
    level.Towers = {Tower{}};
    return level;
}

GameDataAssets Assets() {
    GameDataAssets a;
    a.gameData.VersionId = "1";
    // Tests pick these levels by index: 0 is free, 1 costs 100 gold, 2 costs 5 diamonds, 3 an
    // interstitial, 4 rewarded advertisements, 5 a spin, and 6 has a currency outside the
    // enumeration. Insert new ones at the end, before nothing else moves; index 7 is used as the
    // first one outside the catalog.
    a.gameData.Levels = {
        LevelCosting(GameCurrencyType::Free, 0),          LevelCosting(GameCurrencyType::Gold, 100),
        LevelCosting(GameCurrencyType::Diamond, 5),       LevelCosting(GameCurrencyType::InterstitialAds, 1),
        LevelCosting(GameCurrencyType::RewardedAds, 4),   LevelCosting(GameCurrencyType::Spin, 1),
        LevelCosting(static_cast<GameCurrencyType>(9), 1)};
    // The last member marks an item as unlocked from the start. gift_skin combines that mark with
    // a price nobody here can pay, so granting it shows that the mark is looked at before the
    // price.
    a.shopData.Skins = {ShopSkinItem{"Default", {}, true},
                        ShopSkinItem{"gold_skin", {GameCurrencyType::Gold, 200}, false},
                        ShopSkinItem{"ad_skin", {GameCurrencyType::RewardedAds, 3}, false},
                        ShopSkinItem{"spin_skin", {GameCurrencyType::Spin, 0}, false},
                        ShopSkinItem{"gift_skin", {GameCurrencyType::Gold, 99999}, true},
                        ShopSkinItem{"odd_skin", {static_cast<GameCurrencyType>(-1), 0}, false}};
    a.shopData.Armors = {ShopArmorItem{"inter_armor", {GameCurrencyType::InterstitialAds, 2}, false},
                         ShopArmorItem{"gem_armor", {GameCurrencyType::Diamond, 10}, false}};
    a.shopData.Weapons = {ShopWeaponItem{"gem_sword", {GameCurrencyType::Diamond, 3}, false}};
    return a;
}

class EconomyTest : public testing::Test {
  protected:
    void SetUp() override { ads.Register(); }

    /// Starts the data service; a record with the given balances is stored first unless it is a new player.
    GameDataManager& Start(int32_t gold = -1, int32_t diamond = 0) {
        // Negative gold stands for a new player: nothing is stored and the manager makes its own
        // record. Start(0) is different, as it stores a record with zero gold.
        if (gold >= 0) {
            Data::PlayerData p;
            p.Gold = gold;
            p.Diamond = diamond;
            p.SkinsOwned = {"Default"};
            p.canPlayMusic = p.canPlaySFX = p.canVibrate = true;
            prefs.SetString("PlayerData", Data::WritePlayerData(p));
        }
        GameDataManager* made = nullptr;
        // The component gets its catalogs and its store inside the creation callback, so it is
        // configured by the time CreateObject returns. The scene owns the object; the reference
        // returned ends when the object is destroyed.
        engine.scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            made = &o.AddComponent<GameDataManager>();
            made->Configure(Assets(), &prefs);
        });
        return *made;
    }
    // Parses the stored text anew at each call, so a change made only in memory does not show
    // here.
    Data::PlayerData Saved() const { return Data::ReadPlayerData(prefs.GetString("PlayerData")); }

    ps::Engine engine;
    ps::test::CommitLogStore prefs;
    FakeAds ads;
};

TEST_F(EconomyTest, GoldAndDiamondBalances) {
    auto& data = Start(300, 4);
    // SubGold stops at zero, so 300 - 500 gives 0. AddGold with a negative amount has no such
    // floor: 0 + 300 - 500 = -200, and the diamonds likewise go from 4 to -2.
    data.SubGold(500);
    EXPECT_EQ(data.PlayerGold(), 0);
    data.AddGold(300);
    data.AddGold(-500);
    EXPECT_EQ(data.PlayerGold(), -200);
    data.AddDiamond(-6);
    EXPECT_EQ(data.PlayerDiamond(), -2);
    EXPECT_EQ(Saved().Gold, -200);
    EXPECT_EQ(Saved().Diamond, -2);

    // Balances stay within 32 bits instead of wrapping round.
    data.AddGold(std::numeric_limits<int32_t>::max());
    // The first addition gives 2147483647 - 200 = 2147483447, which still fits. The second would
    // pass the limit and must stop at 2147483647.
    data.AddGold(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(data.PlayerGold(), std::numeric_limits<int32_t>::max());
}

TEST_F(EconomyTest, RewardsAreMultipliedAndABadCurrencyStopsTheWalk) {
    auto& data = Start();
    int goldEvents = 0;
    data.onGoldChange.Add([&] { ++goldEvents; });
    const std::vector<GameMoney> rewards = {{GameCurrencyType::Gold, 100}, {GameCurrencyType::Diamond, 2}};

    // A multiplier of 0 adds nothing, yet the gold event fires and the record is saved. The
    // balances of 300 and 6 further down are therefore 3 x 100 and 3 x 2 alone.
    data.AddRewards(rewards, 0);
    EXPECT_EQ(goldEvents, 1);
    EXPECT_TRUE(prefs.HasKey("PlayerData"));  // a new player's record is written by the first change
    data.AddRewards(rewards, 3);
    EXPECT_EQ(data.PlayerGold(), 300);
    EXPECT_EQ(data.PlayerDiamond(), 6);

    // Rewards are applied in list order and not taken back. The first 10 gold are added and saved,
    // the spin throws, and the last 10 are never reached: 310, not 320.
    EXPECT_THROW(
        data.AddRewards(
            {{GameCurrencyType::Gold, 10}, {GameCurrencyType::Spin, 1}, {GameCurrencyType::Gold, 10}}, 1),
        std::out_of_range);
    EXPECT_EQ(data.PlayerGold(), 310);
    EXPECT_EQ(Saved().Gold, 310);
}

// Each event fires before or after its save: a new player's record is not in the store until saved.
TEST_F(EconomyTest, EventsFireBeforeOrAfterSavingAsEachOperationDefines) {
    struct Case {
        const char* name;
        ps::Event<>& (*event)(GameDataManager&);
        void (*operation)(GameDataManager&);
        bool savedFirst;
    };
    const Case cases[] = {
        {"ReachLevel", [](GameDataManager& d) -> ps::Event<>& { return d.onReachNewLevel; },
         [](GameDataManager& d) { d.ReachLevel(4); }, true},
        {"ChangeFreeSpinTime", [](GameDataManager& d) -> ps::Event<>& { return d.onChangeFreeSpinTime; },
         [](GameDataManager& d) { d.ChangeFreeSpinTime(638000000000000000); }, false},
        {"AddGold", [](GameDataManager& d) -> ps::Event<>& { return d.onGoldChange; },
         [](GameDataManager& d) { d.AddGold(5); }, false},
        {"SubGold", [](GameDataManager& d) -> ps::Event<>& { return d.onGoldChange; },
         [](GameDataManager& d) { d.SubGold(5); }, false},
        {"MuteMusic", [](GameDataManager& d) -> ps::Event<>& { return d.onChangeMusicVolume; },
         [](GameDataManager& d) { d.MuteMusic(true); }, false},
        {"MuteSFX", [](GameDataManager& d) -> ps::Event<>& { return d.onChangeSFXVolume; },
         [](GameDataManager& d) { d.MuteSFX(true); }, false},
        {"DisableVibration", [](GameDataManager& d) -> ps::Event<>& { return d.onChangeVibration; },
         [](GameDataManager& d) { d.DisableVibration(true); }, false},
        {"ChangeSkin", [](GameDataManager& d) -> ps::Event<>& { return d.onSelectSkin; },
         [](GameDataManager& d) { d.ChangeSkin("gold_skin"); }, false},
        {"ChangeArmor", [](GameDataManager& d) -> ps::Event<>& { return d.onSelectArmor; },
         [](GameDataManager& d) { d.ChangeArmor("gem_armor"); }, false},
        {"ChangeWeapon", [](GameDataManager& d) -> ps::Event<>& { return d.onSelectWeapon; },
         [](GameDataManager& d) { d.ChangeWeapon("gem_sword", 2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.Register();
        ads.log.clear();
        ps::MemoryPreferences store;
        GameDataManager* data = nullptr;
        engine.scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(Assets(), &store);
        });
        std::vector<bool> savedWhenFired;
        std::vector<size_t> reportsWhenFired;
        c.event(*data).Add([&] {
            savedWhenFired.push_back(store.HasKey("PlayerData"));
            reportsWhenFired.push_back(ads.log.size());
        });
        c.operation(*data);
        ASSERT_EQ(savedWhenFired.size(), 1u);
        EXPECT_EQ(savedWhenFired[0], c.savedFirst);
        EXPECT_TRUE(store.HasKey("PlayerData"));
        EXPECT_EQ(reportsWhenFired[0], 0u);  // selection events come before the equip report
    }
}

TEST_F(EconomyTest, SelectionAndSettingsAreSavedAndReported) {
    auto& data = Start();
    data.ChangeSkin("gold_skin");  // no ownership check
    data.ChangeArmor("gem_armor");
    data.ChangeWeapon("gem_sword", 2);
    // The setters take the opposite of what is stored: MuteMusic(true) saves canPlayMusic as
    // false, and MuteSFX(false) saves canPlaySFX as true.
    data.MuteMusic(true);
    data.MuteSFX(false);
    data.DisableVibration(true);
    // Numbers of this size are 128 apart in a double, so this odd value comes back unchanged only
    // if it stays a 64-bit integer all the way through the stored text.
    data.ChangeFreeSpinTime(638000000000000123);
    // Only the three selections are reported, in call order; the settings and the spin time leave
    // no entry.
    EXPECT_EQ(ads.log, (std::vector<std::string>{"equip gold_skin", "equip gem_armor", "equip gem_sword"}));
    const Data::PlayerData saved = Saved();
    EXPECT_EQ(saved.SelectedSkin, "gold_skin");
    EXPECT_EQ(saved.SelectedArmor, "gem_armor");
    EXPECT_EQ(saved.SelectedWeapon, "gem_sword");
    EXPECT_EQ(saved.SelectedWeaponType, 2);
    EXPECT_FALSE(saved.canPlayMusic);
    EXPECT_TRUE(saved.canPlaySFX);
    EXPECT_FALSE(saved.canVibrate);
    EXPECT_EQ(saved.freeSpinTime, 638000000000000123);
}

TEST_F(EconomyTest, LevelUnlockByPrice) {
    auto& data = Start(150, 4);
    int unlocked = 0;
    const auto onSuccess = [&] { ++unlocked; };

    // A free level counts as unlocked without an entry in unlockedLevels, so that list alone does
    // not tell what can be played.
    EXPECT_TRUE(data.IsLevelUnlocked(0));
    data.UnlockLevel(0, onSuccess);  // free: succeeds, not recorded
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(Saved().unlockedLevels.empty());

    data.UnlockLevel(2, onSuccess);  // 5 diamonds, 4 held: nothing
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(data.PlayerDiamond(), 4);
    EXPECT_FALSE(data.IsLevelUnlocked(2));

    data.UnlockLevel(1, onSuccess);  // 100 gold
    EXPECT_EQ(unlocked, 2);
    EXPECT_EQ(data.PlayerGold(), 50);
    EXPECT_TRUE(data.IsLevelUnlocked(1));
    // The success step runs again although nothing is paid, so a caller can use UnlockLevel for a
    // level that is already open.
    data.UnlockLevel(1, onSuccess);  // already unlocked: no second payment
    EXPECT_EQ(unlocked, 3);
    EXPECT_EQ(data.PlayerGold(), 50);
    // One entry for level 1 after two calls, and none for the free level 0 or the refused level 2.
    EXPECT_EQ(Saved().unlockedLevels, std::vector<int32_t>{1});
    EXPECT_TRUE(ads.requests.empty());
}

TEST_F(EconomyTest, LevelUnlockByAdvertisementTakesOneWhateverTheAmount) {
    auto& data = Start(0);
    int unlocked = 0;
    // Both requests are left open together. Nothing is unlocked until each one's callback arrives,
    // which the zero count before Watch confirms.
    data.UnlockLevel(3, [&] { ++unlocked; });
    data.UnlockLevel(4, [&] { ++unlocked; });
    ASSERT_EQ(ads.requests.size(), 2u);
    EXPECT_FALSE(ads.requests[0].rewarded);
    EXPECT_EQ(ads.requests[0].adPlacement, "UnlockLevel");
    EXPECT_EQ(ads.requests[0].networkPlacement, "Continue");
    EXPECT_FALSE(ads.requests[0].checkForNoAdsLevel);
    EXPECT_TRUE(ads.requests[1].rewarded);
    EXPECT_EQ(ads.requests[1].adPlacement, "UnlockLevel");
    EXPECT_EQ(ads.requests[1].networkPlacement, "");
    EXPECT_FALSE(ads.requests[1].hasErrorCallback);
    EXPECT_FALSE(ads.requests[1].checkForNoAdsLevel);
    EXPECT_EQ(unlocked, 0);
    // Watch answers the oldest request first, so level 3 is recorded before level 4. One
    // advertisement opens level 4 despite its price of 4, unlike a shop item, whose advertisements
    // are counted up to the price.
    ads.Watch();
    ads.Watch();  // rewarded level priced at 4 advertisements
    EXPECT_EQ(unlocked, 2);
    EXPECT_EQ(Saved().unlockedLevels, (std::vector<int32_t>{3, 4}));
}

TEST_F(EconomyTest, LevelOutOfRangeErrorsChangeNothing) {
    auto& data = Start(500);
    int unlocked = 0;
    // The exception has to come before any payment, request or success step, so that balance,
    // requests and counter are all untouched at the end.
    EXPECT_THROW(data.UnlockLevel(5, [&] { ++unlocked; }), std::out_of_range);  // priced in spins
    EXPECT_THROW(data.UnlockLevel(6, [&] { ++unlocked; }),
                 std::out_of_range);  // price outside the enumeration
    EXPECT_THROW(data.UnlockLevel(7, [&] { ++unlocked; }), std::out_of_range);  // outside the catalog
    // A bad index throws here instead of answering false, so callers must check the range
    // themselves.
    EXPECT_THROW(data.IsLevelUnlocked(-1), std::out_of_range);
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(data.PlayerGold(), 500);
    EXPECT_TRUE(ads.requests.empty());
}

TEST_F(EconomyTest, ShopItemsThatNeedNoPayment) {
    auto& data = Start(0);
    int granted = 0;
    const auto onSuccess = [&] { ++granted; };
    // Blank and unknown identifiers are ignored silently: no exception and no success step.
    // Compare odd_skin below, a known item whose currency is invalid, which throws.
    data.UnlockSkin("", onSuccess);
    data.UnlockSkin("  ", onSuccess);
    data.UnlockSkin("no_such_skin", onSuccess);
    data.UnlockSkin("AD_SKIN", onSuccess);  // identifiers compare exactly
    EXPECT_EQ(granted, 0);

    // An owned item runs the success step again without a payment or a second entry.
    data.UnlockSkin("Default", onSuccess);    // owned
    data.UnlockSkin("gift_skin", onSuccess);  // marked unlocked: granted without its price
    // An empty std::function throws when called, so the manager has to test the success step
    // first. This grant is also why three skins are owned while the counter stands at 2.
    data.UnlockSkin("spin_skin", {});         // the lucky wheel's prize, no success step
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(data.PlayerGold(), 0);
    EXPECT_EQ(Saved().SkinsOwned, (std::vector<std::string>{"Default", "gift_skin", "spin_skin"}));
    EXPECT_TRUE(ads.log.empty());  // free items are not reported as bought
    EXPECT_THROW(data.UnlockSkin("odd_skin", onSuccess), std::out_of_range);
    EXPECT_EQ(granted, 2);
}

TEST_F(EconomyTest, GoldPurchaseAnnouncesTheBalanceBeforeTheItem) {
    auto& data = Start(250);
    std::vector<std::string> seen;
    // Listeners read the manager from inside the event, which reveals the order of the steps: with
    // one owned skin, the default, the new one has not been added yet although the price is
    // already gone, 250 - 200 = 50.
    data.onGoldChange.Add([&] {
        seen.push_back("gold " + std::to_string(data.PlayerGold()) +
                       (data.PlayerSkinsOwned().size() == 1 ? " not owned" : " owned"));
    });
    data.onPurchase.Add([&] { seen.push_back("purchase " + std::to_string(data.PlayerGold())); });
    data.UnlockSkin("gold_skin", [&] { seen.push_back("success " + std::to_string(data.PlayerGold())); });
    // Buying an owned skin again only runs the success step: no payment, no event and no second
    // report.
    data.UnlockSkin("gold_skin", [&] { seen.push_back("again"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"gold 50 not owned", "purchase 50", "success 50", "again"}));
    EXPECT_EQ(ads.log, std::vector<std::string>{"buy gold_skin"});

    data.UnlockSkin("gold_skin", {});
    // This saves the record once more, so a duplicate entry left by the repeated unlocks would
    // show in the stored list.
    data.AddGold(-50);
    EXPECT_EQ(Saved().SkinsOwned, (std::vector<std::string>{"Default", "gold_skin"}));
}

TEST_F(EconomyTest, EveryPurchaseReachesStorageInOneCommitWithWhatItBought) {
    struct Case {
        const char* what;
        std::function<void(GameDataManager&)> buy;
        std::function<bool(const Data::PlayerData&)> arrived;
        int32_t goldAfter;
    };
    const Case cases[] = {
        {"a skin bought and worn",
         [](GameDataManager& d) { d.UnlockSkin("gold_skin", [&d] { d.ChangeSkin("gold_skin"); }); },
         [](const Data::PlayerData& p) { return p.SelectedSkin == "gold_skin" && p.SkinsOwned.size() == 2; },
         100},
        {"a level unlocked with gold", [](GameDataManager& d) { d.UnlockLevel(1, {}); },
         [](const Data::PlayerData& p) { return p.unlockedLevels == std::vector<int32_t>{1}; }, 200},
        {"a reward of gold and diamonds",
         [](GameDataManager& d) {
             d.AddRewards({{GameCurrencyType::Gold, 50}, {GameCurrencyType::Diamond, 2}}, 2);
         },
         [](const Data::PlayerData& p) { return p.Diamond == 4; }, 400},
        {"the last advertisement of a skin",
         [this](GameDataManager& d) {
             d.UnlockSkin("ad_skin", {});
             ads.Watch();
         },
         [](const Data::PlayerData& p) { return p.SkinsOwned.size() == 2 && p.AdsWatched.at(0).Count == 3; },
         300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Data::PlayerData start;
        start.Gold = 300;
        start.SkinsOwned = {"Default"};
        start.AdsWatched = {{"ad_skin", 2}};
        prefs.SetString("PlayerData", Data::WritePlayerData(start));
        auto& data = Start();
        const size_t before = prefs.commits.size();
        c.buy(data);
        ASSERT_EQ(prefs.commits.size(), before + 1) << "one commit for the whole change";
        const Data::PlayerData stored = Data::ReadPlayerData(prefs.TextAt(before, "PlayerData"));
        EXPECT_EQ(stored.Gold, c.goldAfter);
        EXPECT_TRUE(c.arrived(stored));
        engine.scene().DestroyAll();
        TearDown();
    }
}

TEST_F(EconomyTest, NotEnoughDiamondsChangesNothing) {
    auto& data = Start(0, 9);
    bool granted = false;
    // 9 diamonds against a price of 10: the purchase is refused whole, with no part payment and no
    // success step.
    data.UnlockArmor("gem_armor", [&] { granted = true; });
    EXPECT_FALSE(granted);
    EXPECT_EQ(data.PlayerDiamond(), 9);
    // Searches the raw text, so the armor may not appear under any member of the record.
    EXPECT_FALSE(prefs.GetString("PlayerData").find("gem_armor") != std::string::npos);
    // The same balance covers the sword: 9 - 3 = 6.
    data.UnlockWeapon("gem_sword", [&] { granted = true; });
    EXPECT_TRUE(granted);
    EXPECT_EQ(Saved().Diamond, 6);
    EXPECT_EQ(Saved().WeaponsOwned, std::vector<std::string>{"gem_sword"});
    EXPECT_EQ(ads.log, std::vector<std::string>{"buy gem_sword"});
}

TEST_F(EconomyTest, SkinPricedAtThreeRewardedAdvertisements) {
    auto& data = Start(0);
    std::vector<std::pair<std::string, int32_t>> counts;
    data.onUpdateAdsWatched.Add(
        [&](const std::string& id, int32_t count) { counts.emplace_back(id, count); });
    int granted = 0;
    for (int press = 1; press <= 3; ++press) {
        // Each press asks for one advertisement, and each one watched raises the stored count by
        // one. Counts 1 and 2 grant nothing; the third reaches the price of 3 and runs the success
        // step of that press.
        data.UnlockSkin("ad_skin", [&] { ++granted; });
        ASSERT_EQ(ads.requests.size(), 1u);  // one request per press
        EXPECT_TRUE(ads.requests[0].rewarded);
        EXPECT_EQ(ads.requests[0].adPlacement, "ShopSkin");
        EXPECT_FALSE(ads.requests[0].hasErrorCallback);
        ads.Watch();
        EXPECT_EQ(granted, press == 3 ? 1 : 0);
        EXPECT_EQ(Saved().AdsWatched.at(0).Count, press);
    }
    EXPECT_EQ(counts,
              (std::vector<std::pair<std::string, int32_t>>{{"ad_skin", 1}, {"ad_skin", 2}, {"ad_skin", 3}}));
    // The purchase is reported once for each advertisement watched, not once for the finished
    // item.
    EXPECT_EQ(ads.log, (std::vector<std::string>{"buy ad_skin", "buy ad_skin", "buy ad_skin"}));
    EXPECT_EQ(Saved().SkinsOwned, (std::vector<std::string>{"Default", "ad_skin"}));
}

TEST_F(EconomyTest, AdvertisementNotWatchedOrAnswerAfterShutdownChangesNothing) {
    auto& data = Start(0);
    bool granted = false;
    data.UnlockSkin("ad_skin", [&] { granted = true; });
    // Dropping the request drops its callback too, so neither the count nor the skin may change.
    ads.requests.clear();  // closed early: the trigger policy never calls back
    EXPECT_FALSE(granted);
    EXPECT_EQ(data.GetAdsWatchedCount("ad_skin"), 0);

    // An interstitial armor counts its advertisement even if none could be shown.
    data.UnlockArmor("inter_armor", [&] { granted = true; });
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_FALSE(ads.requests[0].rewarded);
    EXPECT_EQ(ads.requests[0].adPlacement, "ShopArmor");
    EXPECT_EQ(ads.requests[0].networkPlacement, "Continue");
    // The armor costs two interstitials, so this first one only raises the count to 1.
    ads.Watch();
    EXPECT_FALSE(granted);
    EXPECT_EQ(data.GetAdsWatchedCount("inter_armor"), 1);

    // A callback that arrives after the service is gone is dropped.
    data.UnlockArmor("inter_armor", [&] { granted = true; });
    // The frame after Destroy lets the removal finish before the answer comes. The reference to
    // the manager must not be used from here on.
    engine.scene().Destroy(data.gameObject());
    engine.RunFrame(1 / 60.f);
    // This would be the second of the two advertisements and would grant the armor if the manager
    // were still there, so a false result shows that the answer was dropped.
    ads.Watch();
    EXPECT_FALSE(granted);
}

}  // namespace
