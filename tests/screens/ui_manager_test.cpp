#include "screens/ui_manager.h"

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/ads_trigger_manager.h"
#include "ads/applovin_ads.h"
#include "model/ad_placements.h"
#include "platform/core/headless_runner.h"
#include "platform/core/scene.h"
#include "platform/sdk/ad_network.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/dialogs/no_ads_panel.h"

using namespace ps;

namespace {

// The middle of the 1080 x 1920 screen set below. Vertical positions grow downwards, so the close
// button at 1125 lies 165 below the middle.
constexpr ps::Vector2 kCentre{540, 960};
constexpr ps::Vector2 kNoAdsCloseButton{540, 1125};  // bottom of the notice's card

// A headless scene with pointer routing, a full-screen game button underneath, and the UIManager.
class UIManagerTest : public testing::Test {
  protected:
    explicit UIManagerTest(ps::AdNetworkConfig config = {.loadSeconds = 0.5, .durationSeconds = 3})
        : events(runner.engine()), network(runner.engine(), config) {
        // The ad state is static and outlives a fixture, so it is cleared here and again in the
        // destructor.
        ads_test::ResetAdStatics();
        runner.input().SetScreenSize({1080, 1920});
        ps::GameObject& screen = runner.scene().CreateObject("GameScreen");
        // An overlay has to be sorted above 500 to cover the button, so a tap that is swallowed
        // proves its order as well.
        screen.AddComponent<ps::ui::Canvas>().SetSortingOrder(500);  // above the screens UIManager builds
        ps::GameObject& buttonObject = runner.scene().CreateObject("Play", &screen.transform());
        ps::ui::EnsureRectTransform(buttonObject).SetSizeDelta({1080, 1920});
        buttonObject.AddComponent<ps::ui::Image>();
        buttonObject.AddComponent<ps::ui::Button>().onClick.Add([this] { ++gameClicks; });
        ui = &runner.scene().CreateObject("UIManager").AddComponent<UIManager>();
        // One frame lets the manager build its overlays, whose references the helpers below follow
        // without a check.
        runner.Step();
    }
    ~UIManagerTest() override { ads_test::ResetAdStatics(); }

    bool BlockerUp() const { return ui->touchBlocker.Get()->activeSelf(); }
    bool PanelUp() const { return ui->noAdsPanel.Get()->activeSelf(); }

    ps::HeadlessRunner runner;
    ps::ui::EventSystem events;
    ps::AdNetwork network;
    ps::ScopedBinding<ps::AdNetwork> boundNetwork{runner.engine().container(), network};
    UIManager* ui = nullptr;
    int gameClicks = 0;
};

TEST_F(UIManagerTest, BuildsItsOverlaysSwitchedOffAndStaysSingle) {
    EXPECT_EQ(UIManager::Instance(), ui);
    EXPECT_EQ(ps::Current<AdsScreenControls>(), ui);
    ASSERT_TRUE(ui->touchBlocker.IsAlive());
    ASSERT_TRUE(ui->noAdsPanel.IsAlive());
    EXPECT_FALSE(BlockerUp());
    EXPECT_FALSE(PanelUp());

    ps::GameObject& second = runner.scene().CreateObject("UIManager 2");
    // The reference is taken while the object exists, because the second manager removes its whole
    // object. Both lookups must still lead to the first manager afterwards.
    const ps::ObjectRef secondRef = second.Ref();
    second.AddComponent<UIManager>();
    runner.Step();
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(UIManager::Instance(), ui);
    EXPECT_EQ(ps::Current<AdsScreenControls>(), ui);
}

TEST_F(UIManagerTest, RaisedBlockerSwallowsEveryTouch) {
    ui->BlockTouch();
    // The middle and two points near opposite corners show that the blocker covers the full screen
    // and not just a card in its centre.
    for (ps::Vector2 point : {kCentre, ps::Vector2{40, 40}, ps::Vector2{1040, 1880}}) runner.TapAt(point);
    EXPECT_EQ(gameClicks, 0);
    ui->UnblockTouch();
    ui->UnblockTouch();  // lowering twice is harmless
    runner.TapAt({40, 40});
    // The count is 1 and not 4: the swallowed taps are lost and are not delivered once the blocker
    // is lowered.
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(UIManagerTest, NoAdsNoticeIsModalAndClosesWithItsButton) {
    ui->BlockTouch();
    ui->ShowNoAdsPanel();
    // Lowering the blocker after the notice has opened leaves the notice to hold back the taps by
    // itself. A tap beside the card must not close it either.
    ui->UnblockTouch();
    runner.TapAt(kCentre);
    runner.TapAt({40, 40});
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(gameClicks, 0);
    runner.TapAt(kNoAdsCloseButton);
    EXPECT_FALSE(PanelUp());
    runner.TapAt(kCentre);
    EXPECT_EQ(gameClicks, 1);
}

// The trigger policy drives the real overlays: the blocker sits under the advertisement while it
// plays and is gone when it ends.
class UIManagerAdsTest : public UIManagerTest {
  protected:
    explicit UIManagerAdsTest(ps::AdNetworkConfig config = {.loadSeconds = 0.5, .durationSeconds = 3})
        : UIManagerTest(config) {
        runner.scene().CreateObject("AppLovinAds").AddComponent<AppLovinAds>();
        trigger = &runner.scene().CreateObject("AdsTriggerManager").AddComponent<AdsTriggerManager>();
        // Loading takes 0.5 seconds, so after 0.7 an ad is ready to be shown when the network has
        // one.
        runner.RunFor(0.7f);
    }
    AdsTriggerManager* trigger = nullptr;
};

TEST_F(UIManagerAdsTest, BlockerStaysUpUnderTheAdvertisementUntilItEnds) {
    bool rewarded = false;
    trigger->ShowRewardedAds(
        AdPlacements::GamePowerUp, [&] { rewarded = true; }, {}, "", false);
    // The blocker is up before a frame has run, so no tap can slip through between the request and
    // the start of the ad.
    EXPECT_TRUE(BlockerUp());
    runner.RunFor(1);
    ASSERT_NE(network.showingAd(), nullptr);
    EXPECT_TRUE(BlockerUp());
    // Together with the second before it this makes 4 seconds, longer than the 3 the ad plays, so
    // it has ended by now.
    runner.RunFor(3);
    EXPECT_EQ(network.showingAd(), nullptr);
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(BlockerUp());
    EXPECT_FALSE(PanelUp());
    runner.TapAt(kCentre);
    EXPECT_EQ(gameClicks, 1);
}

class UIManagerNoFillTest : public UIManagerAdsTest {
  protected:
    // A fill of 0 means that no ad is delivered, so waiting for the load time in the base fixture
    // still leaves nothing to show.
    UIManagerNoFillTest() : UIManagerAdsTest({.fill = 0, .loadSeconds = 0.5}) {}
};

TEST_F(UIManagerNoFillTest, NothingToShowOpensTheNoticeWithoutBlocking) {
    bool rewarded = false, continued = false;
    trigger->ShowRewardedAds(
        AdPlacements::LuckySpin, [&] { rewarded = true; }, {}, "", false);
    trigger->ShowInterstitialAds(
        AdPlacements::BackToHome, [&] { continued = true; }, true, "Continue");
    // The two kinds differ when there is no ad: the reward is withheld, while the interstitial
    // lets the player go on as if it had been shown.
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(continued);
    EXPECT_TRUE(PanelUp());
    EXPECT_FALSE(BlockerUp());
}

}  // namespace
