// Shop and level purchases paid with advertisements, through the real trigger policy, ad adapter,
// local ad network, tracking fan-out and screen overlays.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/ads_trigger_manager.h"
#include "ads/applovin_ads.h"
#include "analytics/tracking_manager.h"
#include "data/game_data_manager.h"
#include "model/documents.h"
#include "platform/core/headless_runner.h"
#include "platform/core/scene.h"
#include "platform/sdk/ad_network.h"
#include "platform/services/memory_preferences.h"
#include "platform/ui/event_system.h"
#include "screens/ui_manager.h"

using namespace ps;

using namespace Data::Config;

namespace {

// Buys a skin, an armor and a level with advertisements and follows each purchase from the
// GameDataManager through the ad components to the callback, the shop log and the saved player
// data. Assets sets the prices, and the fixture puts the managers into one headless scene with a
// local network that takes half a second to load and three seconds to show. Tests start a purchase
// and then run simulated time, since the reward arrives only once the showing is over. A second
// fixture gives the network nothing to show.
GameDataAssets Assets() {
    GameDataAssets a;
    a.gameData.VersionId = "1";
    Level level;
    level.PrefabId = "level";
    level.UnlockCost = {GameCurrencyType::RewardedAds, 3};
    level.Towers = {Tower{}};
    a.gameData.Levels = {level};
    a.shopData.Skins = {ShopSkinItem{"Default", {}, true},
                        ShopSkinItem{"ninja", {GameCurrencyType::RewardedAds, 2}, false}};
    a.shopData.Armors = {ShopArmorItem{"plate", {GameCurrencyType::InterstitialAds, 1}, false}};
    return a;
}

class EconomyAdsFlowTest : public testing::Test {
  protected:
    explicit EconomyAdsFlowTest(ps::AdNetworkConfig config = {.loadSeconds = 0.5, .durationSeconds = 3})
        : events(runner.engine()), network(runner.engine(), config) {
        // The ad code keeps static state. It is reset here and again in the destructor, so that no
        // test starts with what another one left.
        ads_test::ResetAdStatics();
        ps::Scene& scene = runner.scene();
        data = scene
                   .CreateObject("GameDataManager", nullptr,
                                 [&](ps::GameObject& o) {
                                     o.AddComponent<GameDataManager>().Configure(Assets(), &prefs);
                                 })
                   .GetComponent<GameDataManager>();
        tracking = scene
                       .CreateObject("Tracking", nullptr,
                                     [&](ps::GameObject& o) {
                                         o.AddComponent<TrackingManager>().SetPreferences(prefs);
                                     })
                       .GetComponent<TrackingManager>();
        scene.CreateObject("AppLovinAds").AddComponent<AppLovinAds>();
        scene.CreateObject("AdsTriggerManager").AddComponent<AdsTriggerManager>();
        ui = &scene.CreateObject("UIManager").AddComponent<UIManager>();
        // Keeps each logged id in order, which lets a test see how often a purchase was logged and
        // not just that it was.
        tracking->LogBuyShopItem.Add([this](const std::string& id) { bought.push_back(id); });
        // Longer than the half second of loading, so that an advertisement is ready for the first
        // press.
        runner.RunFor(0.7f);
    }
    ~EconomyAdsFlowTest() override {
        // Outlasts a showing that is still on screen when the test ends. Only then is it fair to
        // demand that the touch blocker is down.
        runner.RunFor(5);
        EXPECT_FALSE(ui->touchBlocker.Get()->activeSelf()) << "a purchase left the touch blocker up";
        ads_test::ResetAdStatics();
    }
    /// One press of the buy button and the advertisement played out.
    void PressAndWatch(const std::function<void()>& press) {
        press();
        // Three seconds of showing and half a second to load the next one make 3.5, so after 4
        // seconds the following press finds an advertisement ready.
        runner.RunFor(4);
    }

    ps::HeadlessRunner runner;
    ps::ui::EventSystem events;
    ps::AdNetwork network;
    ps::ScopedBinding<ps::AdNetwork> boundNetwork{runner.engine().container(), network};
    ps::MemoryPreferences prefs;
    GameDataManager* data = nullptr;
    TrackingManager* tracking = nullptr;
    UIManager* ui = nullptr;
    std::vector<std::string> bought;
};

TEST_F(EconomyAdsFlowTest, AdvertisementPricesArePaidOneShowingAtATime) {
    int skins = 0, armors = 0, levels = 0;
    PressAndWatch([&] { data->UnlockSkin("ninja", [&] { ++skins; }); });
    // The skin costs two showings. The first one only raises its count to 1, and the callback
    // waits for the second.
    EXPECT_EQ(skins, 0);
    EXPECT_EQ(data->GetAdsWatchedCount("ninja"), 1);
    PressAndWatch([&] { data->UnlockSkin("ninja", [&] { ++skins; }); });
    EXPECT_EQ(skins, 1);
    PressAndWatch([&] { data->UnlockArmor("plate", [&] { ++armors; }); });
    EXPECT_EQ(armors, 1);
    // One showing opens the level although its cost in Assets says 3, so the amount is not counted
    // down for levels as it is for the skin.
    PressAndWatch([&] { data->UnlockLevel(0, [&] { ++levels; }); });
    EXPECT_EQ(levels, 1);
    EXPECT_TRUE(data->IsLevelUnlocked(0));
    // Each showing watched for a shop item is logged, which puts ninja in twice. The level is not
    // a shop item and leaves no entry.
    EXPECT_EQ(bought, (std::vector<std::string>{"ninja", "ninja", "plate"}));

    // Reads the stored record back rather than asking the manager, to prove that the purchases
    // were saved and are not just held in memory.
    const Data::PlayerData saved = Data::ReadPlayerData(prefs.GetString("PlayerData"));
    EXPECT_EQ(saved.SkinsOwned, (std::vector<std::string>{"Default", "ninja"}));
    EXPECT_EQ(saved.ArmorsOwned, (std::vector<std::string>{"Default", "plate"}));
    EXPECT_EQ(saved.unlockedLevels, std::vector<int32_t>{0});
}

// A fill of 0 means that no request is answered with an advertisement, so the base fixture's wait
// ends with nothing loaded.
class EconomyAdsNoFillTest : public EconomyAdsFlowTest {
  protected:
    EconomyAdsNoFillTest() : EconomyAdsFlowTest({.fill = 0, .loadSeconds = 0.5}) {}
};

TEST_F(EconomyAdsNoFillTest, NothingToShowNeverHoldsAPurchaseUp) {
    int skins = 0, armors = 0, levels = 0;
    data->UnlockSkin("ninja", [&] { ++skins; });
    data->UnlockLevel(0, [&] { ++levels; });
    // Both rewarded purchases stop at the panel: no callback runs and no showing is counted
    // towards the skin's price.
    EXPECT_TRUE(ui->noAdsPanel.Get()->activeSelf());
    EXPECT_EQ(skins + levels, 0);
    EXPECT_EQ(data->GetAdsWatchedCount("ninja"), 0);
    // An interstitial price goes on as if it had been shown.
    data->UnlockArmor("plate", [&] { ++armors; });
    // No time is run in between, so the armor must be granted within the call itself.
    EXPECT_EQ(armors, 1);
    EXPECT_FALSE(ui->touchBlocker.Get()->activeSelf());
}

}  // namespace
