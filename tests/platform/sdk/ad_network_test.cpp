#include "platform/sdk/ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/headless_runner.h"
#include "platform/i18n/strings.h"
#include "platform/log/log.h"
#include "platform/sdk/house_ad.h"
#include "platform/sdk/mediation_debugger.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "support/assets_dir.h"
#include "support/scoped_env.h"

namespace ps {
namespace {

constexpr const char* kInter = "inter0000000001";
constexpr const char* kReward = "reward000000001";
constexpr const char* kBanner = "banner000000001";

// A network on a stepped clock whose callbacks are written to `calls` as "<event> <unit>".
class AdNetworkTest : public ::testing::Test {
  protected:
    explicit AdNetworkTest(AdNetworkConfig config = {.loadSeconds = 1, .durationSeconds = 3},
                           AdPlayMode mode = AdPlayMode::AutoPlay)
        : network(runner.engine(), config, mode) {
        runner.engine().container().BindInstance<i18n::Strings>(strings);
        AdNetworkCallbacks& cb = network.callbacks();
        cb.onSdkInitialized.Add([this] { calls.push_back("initialized"); });
        Record(cb.interstitial, "inter");
        Record(cb.rewarded, "reward");
        cb.rewarded.onReceivedReward.Add([this](const std::string& id, const AdReward& reward,
                                                const AdInfo&) {
            calls.push_back("reward.reward " + id + " " + reward.label + " " + std::to_string(reward.amount));
        });
        cb.banner.onLoaded.Add(
            [this](const std::string& id, const AdInfo&) { calls.push_back("banner.loaded " + id); });
        cb.banner.onLoadFailed.Add([this](const std::string& id, const AdError& e) {
            lastError = e;
            calls.push_back("banner.failed " + id);
        });
        network.SetSdkKey("key");
        network.SetUserId("USER_ID");
        network.InitializeSdk();
        runner.Step();
        calls.clear();
    }

    void Record(FullscreenAdCallbacks& cb, const std::string& name) {
        cb.onLoaded.Add([this, name](const std::string& id, const AdInfo& info) {
            lastInfo = info;
            calls.push_back(name + ".loaded " + id);
        });
        cb.onLoadFailed.Add([this, name](const std::string& id, const AdError& e) {
            lastError = e;
            calls.push_back(name + ".failed " + id);
        });
        cb.onDisplayed.Add([this, name](const std::string& id, const AdInfo&) {
            calls.push_back(name + ".displayed " + id);
        });
        cb.onDisplayFailed.Add([this, name](const std::string& id, const AdError& e, const AdInfo&) {
            lastError = e;
            calls.push_back(name + ".displayfailed " + id);
        });
        cb.onHidden.Add(
            [this, name](const std::string& id, const AdInfo&) { calls.push_back(name + ".hidden " + id); });
    }

    using Calls = std::vector<std::string>;
    i18n::Strings strings{test::AssetsDir() / "i18n"};
    HeadlessRunner runner;
    AdNetwork network;
    Calls calls;
    AdInfo lastInfo;
    AdError lastError;
};

TEST_F(AdNetworkTest, LoadTakesItsTimeAndCallbacksNeverRunInsideTheCall) {
    network.LoadInterstitial(kInter);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(network.IsInterstitialReady(kInter));
    // With a load time of 1 second, 0.9 seconds is still too early; the next 0.2 brings the total
    // to 1.1 and past it.
    runner.RunFor(0.9f);
    EXPECT_TRUE(calls.empty());
    runner.RunFor(0.2f);
    EXPECT_EQ(calls, Calls{"inter.loaded inter0000000001"});
    EXPECT_TRUE(network.IsInterstitialReady(kInter));
    EXPECT_FALSE(network.IsRewardedAdReady(kInter));  // readiness is per unit and format
    EXPECT_EQ(lastInfo, (AdInfo{"Powerspire House", kInter, AdFormat::Interstitial, 0.012}));

    // Loading a unit that is ready keeps it ready and answers again.
    network.LoadInterstitial(kInter);
    // Asked right after the call and before any time passes: the new load must not take away the
    // ad that is already there. Its own answer comes as the second recorded call.
    EXPECT_TRUE(network.IsInterstitialReady(kInter));
    runner.RunFor(1.1f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AdNetworkTest, InterstitialPlaysOutAsAFullScreenOverlay) {
    network.LoadInterstitial(kInter);
    runner.RunFor(1.1f);
    calls.clear();
    network.ShowInterstitial(kInter, "continue");
    // Showing follows the same rule as loading: the overlay and the placement are there at once,
    // but the displayed callback waits for a later frame.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(network.lastShowPlacement(), "continue");
    HouseAd* ad = network.showingAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->GetComponent<ui::Canvas>()->sortingOrder(), kHouseAdSortingOrder);
    EXPECT_FALSE(network.IsInterstitialReady(kInter));  // used up
    runner.Step(2);
    EXPECT_EQ(calls, Calls{"inter.displayed inter0000000001"});
    EXPECT_FALSE(ad->closeButtonShown());
    // The countdown starts from the configured duration of 3 seconds.
    EXPECT_EQ(ad->countdownText(), "3");

    // In AutoPlay mode nobody has to close the ad: once its 3 seconds are over it hides by itself.
    // The list was not cleared, so it holds both events in order.
    runner.RunFor(3.1f);
    EXPECT_EQ(calls, (Calls{"inter.displayed inter0000000001", "inter.hidden inter0000000001"}));
    EXPECT_EQ(network.showingAd(), nullptr);
}

// Rates of 0 and 1 take chance out of the outcome. A fill of 0 gives NoFill, while a full fill
// with a failure rate of 1 gives AdLoadFailed. The last case loads the same unit after two
// failures, so a failed unit can be tried again.
TEST_F(AdNetworkTest, LoadOutcomesFollowFillAndFailureRates) {
    struct Case {
        AdNetworkConfig config;
        const char* expected;
        AdErrorCode code;
    };
    const Case cases[] = {
        {{.fill = 0, .loadSeconds = 0.5}, "reward.failed reward000000001", AdErrorCode::NoFill},
        {{.fill = 1, .loadSeconds = 0.5, .loadFailureRate = 1},
         "reward.failed reward000000001",
         AdErrorCode::AdLoadFailed},
        {{.fill = 1, .loadSeconds = 0.5}, "reward.loaded reward000000001", AdErrorCode::Unspecified},
    };
    for (const Case& c : cases) {
        network.SetConfig(c.config);
        calls.clear();
        // Reset each round so that an error from the round before cannot pass for this one. In the
        // successful case the code must still be the default, Unspecified.
        lastError = {};
        network.LoadRewardedAd(kReward);
        runner.RunFor(0.7f);
        ASSERT_EQ(calls, Calls{c.expected});
        EXPECT_EQ(lastError.code, c.code);
        if (c.code != AdErrorCode::Unspecified) {
            ASSERT_TRUE(lastError.waterfall.has_value());
            // The reported latency is the configured load time: 0.5 seconds is 500 milliseconds.
            EXPECT_EQ(lastError.waterfall->latencyMillis, 500);
            EXPECT_FALSE(network.IsRewardedAdReady(kReward));
            // The first unit is the right one because this test uses no other than kReward.
            EXPECT_EQ(network.Units().front().state, AdUnitState::Failed);
        }
    }
}

TEST_F(AdNetworkTest, DisplayFailuresAreReportedNotShown) {
    network.ShowInterstitial(kInter);  // nothing loaded
    runner.Step(2);
    EXPECT_EQ(calls, Calls{"inter.displayfailed inter0000000001"});
    EXPECT_EQ(lastError.code, AdErrorCode::FullscreenAdNotReady);

    network.SetConfig({.loadSeconds = 0, .displayFailureRate = 1});
    // This time the ad does load, so the failure can only come from the display step. Clearing the
    // list afterwards removes the loaded event.
    network.LoadInterstitial(kInter);
    runner.Step(3);
    calls.clear();
    network.ShowInterstitial(kInter);
    runner.Step(2);
    EXPECT_EQ(calls, Calls{"inter.displayfailed inter0000000001"});
    EXPECT_EQ(lastError.code, AdErrorCode::AdDisplayFailed);
    EXPECT_EQ(network.showingAd(), nullptr);
}

// The same unit is watched to the end first and closed early second. The reward has to arrive
// between displayed and hidden, and leaving early must drop only the reward, not the other two
// events.
TEST_F(AdNetworkTest, RewardedGrantsOnlyWhenWatchedToTheEnd) {
    for (bool closeEarly : {false, true}) {
        network.SetConfig({.loadSeconds = 0, .durationSeconds = 2, .closeEarly = closeEarly});
        network.LoadRewardedAd(kReward);
        runner.Step(3);
        calls.clear();
        network.ShowRewardedAd(kReward, "reward");
        // Half a second more than the ad's 2 seconds, so the hidden event has arrived in both
        // rounds.
        runner.RunFor(2.5f);
        const Calls watched{"reward.displayed reward000000001", "reward.reward reward000000001 coins 1",
                            "reward.hidden reward000000001"};
        const Calls early{"reward.displayed reward000000001", "reward.hidden reward000000001"};
        EXPECT_EQ(calls, closeEarly ? early : watched) << "closeEarly " << closeEarly;
    }
}

TEST_F(AdNetworkTest, OneFullScreenAdAtATime) {
    network.SetConfig({.loadSeconds = 0, .durationSeconds = 2});
    network.LoadInterstitial(kInter);
    network.LoadRewardedAd(kReward);
    runner.Step(3);
    calls.clear();
    network.ShowInterstitial(kInter);
    // Both ads are ready, so the only ground for refusing this one is the interstitial shown a
    // line earlier. The refusal comes through the callback, like other display failures.
    network.ShowRewardedAd(kReward);
    runner.Step(2);
    EXPECT_EQ(calls, (Calls{"inter.displayed inter0000000001", "reward.displayfailed reward000000001"}));
    EXPECT_EQ(lastError.code, AdErrorCode::FullscreenAdAlreadyShowing);
    EXPECT_TRUE(network.IsRewardedAdReady(kReward));  // the refused one is kept
}

TEST_F(AdNetworkTest, BannerLoadsShowsAtTheBottomAndRefreshes) {
    network.CreateBanner(kBanner, BannerPosition::BottomCenter);
    network.SetBannerExtraParameter(kBanner, "ad_refresh_seconds", "5");
    network.SetBannerExtraParameter(kBanner, "ad_refresh_seconds", "soon");  // refused, 5 stays
    EXPECT_EQ(network.BannerExtraParameter(kBanner, "ad_refresh_seconds"), "5");
    network.ShowBanner(kBanner);
    runner.RunFor(1.1f);
    EXPECT_EQ(calls, Calls{"banner.loaded banner000000001"});
    EXPECT_TRUE(network.IsBannerShown(kBanner));
    EXPECT_EQ(network.GetBannerHeight(kBanner), 150.0f);
    // The first load ended at about 1 second, so the refresh is due near 6 and answered near 7,
    // before the 7.2 seconds reached here. The following refresh is not due until about 12, which
    // leaves exactly two calls.
    runner.RunFor(6.1f);  // 5 s refresh, 1 s load
    EXPECT_EQ(calls.size(), 2u);

    network.HideBanner(kBanner);
    EXPECT_FALSE(network.IsBannerShown(kBanner));
    // Long enough for two more rounds of 5 seconds waiting and 1 second loading, had the banner
    // stayed visible.
    runner.RunFor(12);
    EXPECT_EQ(calls.size(), 2u);  // a hidden banner does not refresh

    // The new rates apply to loads started after this call. The banner gets a fresh id, so its
    // failure cannot be mixed up with the first one's earlier answers.
    network.SetConfig({.fill = 0, .loadSeconds = 0});
    network.CreateBanner("otherbanner00001", BannerPosition::BottomCenter);
    network.ShowBanner("otherbanner00001");
    runner.Step(3);
    EXPECT_EQ(calls.back(), "banner.failed otherbanner00001");
    EXPECT_EQ(lastError.code, AdErrorCode::NoFill);
}

TEST_F(AdNetworkTest, MediationDebuggerListsUnitsAndTheirState) {
    network.SetConfig({.fill = 0, .loadSeconds = 0});
    network.LoadRewardedAd(kReward);
    runner.Step(2);
    // The rewarded unit has already failed by now. Changing the configuration lets the
    // interstitial load with a delay, so the listing has a unit in each of two states.
    network.SetConfig({.loadSeconds = 1});
    network.LoadInterstitial(kInter);
    network.ShowMediationDebugger();
    EXPECT_TRUE(network.IsMediationDebuggerShown());
    auto* screen = runner.scene().FindObjectOfType<MediationDebugger>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->listing(),
              "INTER  inter0000000001  Loading\nREWARDED  reward000000001  Failed  NoFill");
    // The open screen follows the network: after the 1 second load its listing says Ready without
    // being reopened. The interstitial comes first although it was requested second.
    runner.RunFor(1.2f);
    EXPECT_EQ(screen->listing(), "INTER  inter0000000001  Ready\nREWARDED  reward000000001  Failed  NoFill");
    screen->Close();
    // Close needs a frame to take effect before the network stops reporting the debugger as shown.
    runner.Step();
    EXPECT_FALSE(network.IsMediationDebuggerShown());
}

// InitializeSdk without a key logs a message and leaves the network down. A load is still
// answered, with SdkNotInitialized through the usual callback, so a caller waiting for a result is
// not left hanging.
TEST(AdNetworkStartTest, WithoutAKeyTheNetworkStaysDownAndLoadsFail) {
    HeadlessRunner runner;
    AdNetwork network(runner.engine());
    std::vector<AdErrorCode> failures;
    network.callbacks().interstitial.onLoadFailed.Add(
        [&](const std::string&, const AdError& e) { failures.push_back(e.code); });
    log::Capture capture;
    network.InitializeSdk();
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_TRUE(capture.Contains("no SDK key"));
    network.LoadInterstitial(kInter);
    runner.Step(2);
    EXPECT_EQ(failures, std::vector<AdErrorCode>{AdErrorCode::SdkNotInitialized});
}

TEST(AdNetworkStartTest, CallbacksQueuedWhenTheNetworkGoesAreDropped) {
    HeadlessRunner runner;
    int initialized = 0;
    {
        AdNetwork network(runner.engine());
        network.SetSdkKey("key");
        network.callbacks().onSdkInitialized.Add([&] { ++initialized; });
        network.InitializeSdk();
    }
    runner.Step(2);
    EXPECT_EQ(initialized, 0);
}

// The same fixture with instant loads, a 2 second ad and Interactive mode, in which an ad stays
// open until Close is called.
class InteractiveAdTest : public AdNetworkTest {
  protected:
    InteractiveAdTest() : AdNetworkTest({.loadSeconds = 0, .durationSeconds = 2}, AdPlayMode::Interactive) {}
};

TEST_F(InteractiveAdTest, APersonClosesTheAdvertisement) {
    network.LoadInterstitial(kInter);
    network.LoadRewardedAd(kReward);
    runner.Step(3);
    calls.clear();

    network.ShowInterstitial(kInter);
    runner.Step();
    HouseAd* ad = network.showingAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->Close());  // still counting down
    runner.RunFor(2.1f);
    EXPECT_TRUE(ad->closeButtonShown());
    runner.RunFor(5);
    EXPECT_NE(network.showingAd(), nullptr);  // waits for the person
    EXPECT_TRUE(ad->Close());
    runner.Step(2);
    EXPECT_EQ(calls.back(), "inter.hidden inter0000000001");

    calls.clear();
    network.ShowRewardedAd(kReward);
    runner.RunFor(1.1f);
    ad = network.showingAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->closeButtonShown());
    EXPECT_EQ(ad->countdownText(), "Reward in 1 second");
    EXPECT_TRUE(ad->Close());  // closed before the end: no reward
    runner.Step(2);
    EXPECT_EQ(calls, (Calls{"reward.displayed reward000000001", "reward.hidden reward000000001"}));
}

// Each variable tests one rule: 0.25 is taken as it is, a rate of 3 becomes 1, a load time of -1
// gives 1, a duration of 1e300 is cut to 300, and "yes" reads as true. The three numbers out of
// range each leave one warning.
TEST(AdNetworkSettingsTest, DefaultsOverridesAndBadValues) {
    test::ScopedEnv fill("POWERSPIRE_ADS_FILL", "0.25");
    test::ScopedEnv rate("POWERSPIRE_ADS_LOAD_FAILURE_RATE", "3");
    test::ScopedEnv seconds("POWERSPIRE_ADS_LOAD_SECONDS", "-1");
    test::ScopedEnv early("POWERSPIRE_ADS_CLOSE_EARLY", "yes");
    test::ScopedEnv duration("POWERSPIRE_ADS_DURATION_SECONDS", "1e300");
    Settings settings;
    log::Capture capture;
    const AdNetworkConfig config = ReadAdNetworkConfig(settings);
    EXPECT_DOUBLE_EQ(config.fill, 0.25);
    EXPECT_DOUBLE_EQ(config.loadFailureRate, 1);
    EXPECT_DOUBLE_EQ(config.loadSeconds, 1);
    EXPECT_DOUBLE_EQ(config.durationSeconds, 300) << "an advertisement always ends";
    EXPECT_TRUE(config.closeEarly);
    EXPECT_EQ(capture.Count(log::Level::Warning, "ads.load_failure_rate"), 1);
    EXPECT_EQ(capture.Count(log::Level::Warning, "ads.load_seconds"), 1);
    EXPECT_EQ(capture.Count(log::Level::Warning, "ads.duration_seconds must be at most"), 1);

    const AdUnitSettings units = ReadAdUnitSettings(settings);
    EXPECT_EQ(units.sdkKey.size(), 86u);
    EXPECT_EQ(units.interstitialUnitId.size(), 16u);
    for (const char* key : {ad_settings::kSdkKey, ad_settings::kInterstitialUnitId,
                            ad_settings::kRewardedUnitId, ad_settings::kBannerUnitId})
        EXPECT_TRUE(settings.IsSecret(key)) << key;
    // The capture has been open since before the settings were read, so the checks below cover the
    // messages from reading as well as this listing of the values.
    settings.LogValues();
    EXPECT_FALSE(capture.Contains(units.sdkKey));
    EXPECT_FALSE(capture.Contains(units.rewardedUnitId));
}

}  // namespace
}  // namespace ps
