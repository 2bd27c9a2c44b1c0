#include "ads/ads_trigger_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/applovin_ads.h"
#include "ads_fixture.h"
#include "analytics/tracking_manager.h"
#include "model/ad_placements.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_network_settings.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "support/scoped_env.h"

using namespace ps;

namespace ads_test {
namespace {

using Lines = std::vector<std::string>;

/// The touch blocker and no-ads panel as lines of one shared log; tracks whether the blocker is up.
struct RecordingControls : AdsScreenControls {
    explicit RecordingControls(Lines& lines) : log(lines) {}
    void Register() { asCurrent.Set(*this); }
    void BlockTouch() override {
        raised = true;
        log.push_back("block");
    }
    void UnblockTouch() override {
        raised = false;
        log.push_back("unblock");
    }
    void ShowNoAdsPanel() override { log.push_back("panel"); }
    Lines& log;
    bool raised = false;

  private:
    ps::CurrentInstance<AdsScreenControls> asCurrent;
};

struct FakeSession : AdsSessionInfo {
    void Register() { asCurrent.Set(*this); }
    bool IsNoAdsLevel() const override { return noAds; }
    int CurrentLevel() const override { return level; }
    bool noAds = false;
    int level = 7;

  private:
    ps::CurrentInstance<AdsSessionInfo> asCurrent;
};

/// An adapter that says it is ready and hands out a stream that fails at once.
class FailingAds : public AppLovinAds {
  public:
    struct Stream : IObservable<AdsEvent> {
        explicit Stream(std::string error) : message(std::move(error)) {}
        // Sends the opening and then the error before it returns, so a test can compare the whole
        // log right after the Show call without stepping the runner. The returned subscription is
        // empty because nothing more will follow.
        ObservableSubscription Subscribe(Observer<AdsEvent> observer) override {
            AdsEvent opened;
            opened.eventName = AdsEvent::OPENED;
            observer.onNext(opened);
            observer.onError(message);
            return {};
        }
        std::string message;
    };
    void Start() override {}
    bool IsInterstitialAdsReady() const override { return true; }
    bool IsRewardedAdsReady() const override { return true; }
    AdsStream ShowInterstitialAds(std::string_view) override { return std::make_shared<Stream>(message); }
    AdsStream ShowRewaredAds(std::string_view) override { return std::make_shared<Stream>(message); }
    std::string message = "NoAds";
};

// The real adapter on the local network, the tracking fan-out and the trigger policy, on a stepped
// clock. Every test ends with the clock run out and the blocker checked down.
class AdsTriggerManagerTest : public AdsTest {
  protected:
    // Builds the scene in dependency order: controls and session are registered, and the tracking
    // and adapter objects exist, before the trigger manager is added. The log recorders are
    // attached before the runner first steps.
    explicit AdsTriggerManagerTest(ps::AdNetworkConfig config = {.loadSeconds = 0.5, .durationSeconds = 3})
        : AdsTest(config) {
        controls.Register();
        session.Register();
        tracking = runner.scene()
                       .CreateObject("Tracking", nullptr,
                                     [&](ps::GameObject& o) {
                                         o.AddComponent<TrackingManager>().SetPreferences(prefs);
                                     })
                       .GetComponent<TrackingManager>();
        adapter = &runner.scene().CreateObject("AppLovinAds").AddComponent<AppLovinAds>();
        trigger = &runner.scene().CreateObject("AdsTriggerManager").AddComponent<AdsTriggerManager>();
        tracking->LogAdStart.Add(
            [this](const std::string& placement, const std::string& sessionId, int mission) {
                // Writes placement, session id and mission, as in "start GameSkip 1 7"; the
                // completed line below leaves out the session id and ends with the format instead.
                log.push_back("start " + placement + " " + sessionId + " " + std::to_string(mission));
            });
        tracking->LogAdCompleted.Add(
            [this](const std::string& placement, const std::string&, int mission, const ps::AdInfo& info) {
                log.push_back("completed " + placement + " " + std::to_string(mission) + " " +
                              std::string(ps::AdFormatName(info.format)));
            });
        runner.RunFor(0.7f);  // started, initialised, both advertisements loaded (when they fill)
    }
    void TearDown() override {
        // Five seconds outlast a 3 s advertisement even if a test asked for one on its last line,
        // so a blocker still up here is a stuck one.
        runner.RunFor(5);
        EXPECT_FALSE(controls.raised) << "a request left the touch blocker up";
    }

    std::function<void()> Mark(const std::string& line) {
        return [this, line] { log.push_back(line); };
    }
    /// Runs until the ad network has nothing on screen.
    void PlayOut() { runner.RunFor(4); }

    // Declared ahead of controls, which binds a reference to it in its own initialiser.
    Lines log;
    RecordingControls controls{log};
    FakeSession session;
    ps::MemoryPreferences prefs;
    TrackingManager* tracking = nullptr;
    AppLovinAds* adapter = nullptr;
    AdsTriggerManager* trigger = nullptr;
};

TEST_F(AdsTriggerManagerTest, StartsWithTheSceneServicesAndNotWaiting) {
    EXPECT_EQ(trigger->ads, adapter);
    EXPECT_EQ(trigger->tracking, tracking);
    EXPECT_EQ(trigger->fb, nullptr);
    EXPECT_FALSE(trigger->waitingForInput());
    EXPECT_FALSE(trigger->NoAds());
    EXPECT_EQ(ps::Current<EconomyAds>(), trigger);
    ASSERT_TRUE(adapter->IsInterstitialAdsReady());
    ASSERT_TRUE(adapter->IsRewardedAdsReady());
}

TEST_F(AdsTriggerManagerTest, NoAdsLevelSkipsOnlyRequestsThatAskForTheCheck) {
    session.noAds = true;
    std::vector<bool> waiting;
    trigger->OnWaitingForInputUpdated.Add([&](bool value) { waiting.push_back(value); });
    // Both calls pass true for the no-ads check and so run their success callback inside the call:
    // no blocker, no report and no waiting update.
    trigger->ShowInterstitialAds(AdPlacements::WinNextLevel, Mark("next"), true, "Continue");
    trigger->ShowRewardedAds(AdPlacements::WinMultiply, Mark("reward"), Mark("error"), "", true);
    EXPECT_EQ(log, (Lines{"next", "reward"}));  // at once, without an advertisement
    EXPECT_TRUE(waiting.empty());

    log.clear();
    // With the check off, the same level plays the advertisement. The reward comes before the
    // blocker is lifted; for an interstitial the order is the reverse, unblock and then the
    // callback.
    trigger->ShowRewardedAds(AdPlacements::UnlockLevel, Mark("reward"), Mark("error"), "", false);
    EXPECT_EQ(waiting, std::vector<bool>{false});
    PlayOut();
    EXPECT_EQ(log, (Lines{"block", "start UnlockLevel 1 7", "completed UnlockLevel 7 REWARDED", "reward",
                          "unblock"}));
}

TEST_F(AdsTriggerManagerTest, InterstitialWatchedReportsAndCompletesOnce) {
    trigger->ShowInterstitialAds(AdPlacements::CastleIntertital, Mark("done"), true, "CastleIntertital");
    session.level = 9;  // the mission id is taken when the advertisement is shown
    EXPECT_TRUE(controls.raised);
    PlayOut();
    // Both report lines keep mission 7, although the level was already 9 when the advertisement
    // ended.
    EXPECT_EQ(log, (Lines{"block", "start CastleIntertital 1 7", "completed CastleIntertital 7 INTER",
                          "unblock", "done"}));
    EXPECT_EQ(network.lastShowPlacement(), "castleintertital");
}

TEST_F(AdsTriggerManagerTest, RewardedClosedEarlyOnlyLiftsTheBlocker) {
    network.SetConfig({.loadSeconds = 0.5, .durationSeconds = 3, .closeEarly = true});
    trigger->ShowRewardedAds(AdPlacements::GameSkip, Mark("reward"), Mark("error"), "", true);
    PlayOut();
    // Closing early runs neither the reward nor the error callback, so the log holds just the
    // start between block and unblock.
    EXPECT_EQ(log, (Lines{"block", "start GameSkip 1 7", "unblock"}));
}

TEST_F(AdsTriggerManagerTest, DisplayFailureEndsEitherRequestWithTheBlockerDown) {
    network.SetConfig({.loadSeconds = 0.5, .displayFailureRate = 1, .durationSeconds = 3});
    ps::log::Capture capture;
    trigger->ShowRewardedAds(AdPlacements::LoseSkip, Mark("reward"), Mark("error"), "", true);
    PlayOut();
    EXPECT_EQ(log, (Lines{"block", "start LoseSkip 1 7", "unblock"}));  // no reward, no panel
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Ads Error: {"), 1);

    log.clear();
    runner.RunFor(1);  // the next advertisement loads
    trigger->ShowInterstitialAds(AdPlacements::LoseRestart, Mark("done"), true, "Continue");
    PlayOut();
    ASSERT_FALSE(log.empty());
    // Checks only the ends of the log and one count: the blocker goes up first, and "done" comes
    // once, after everything else.
    EXPECT_EQ(log.front(), "block");
    EXPECT_EQ(std::count(log.begin(), log.end(), "done"), 1);
    EXPECT_EQ(log.back(), "done");
}

// The next advertisement starts loading while this one is on screen; its failure ends the rewarded
// stream early, which must still take the blocker down.
TEST_F(AdsTriggerManagerTest, LoadFailureWhileARewardedAdvertisementPlaysLiftsTheBlocker) {
    // Set after the fixture has loaded its advertisements, so the one shown is there and just the
    // load behind it fails, about 0.5 s into the 3 s showing.
    network.SetConfig({.loadSeconds = 0.5, .loadFailureRate = 1, .durationSeconds = 3});
    ps::log::Capture capture;
    trigger->ShowRewardedAds(AdPlacements::ChallengePlay, Mark("reward"), Mark("error"), "", false);
    runner.RunFor(1.5f);
    ASSERT_NE(network.showingAd(), nullptr);
    EXPECT_FALSE(controls.raised);  // the advertisement's own backdrop still takes the touches
    PlayOut();
    // Playing on to the end brings no completed line and no reward, because the stream already
    // ended with the error.
    EXPECT_EQ(log, (Lines{"block", "start ChallengePlay 1 7", "unblock"}));
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Ads Error: {\"error_code\":\"AdLoadFailed\""), 1);
}

TEST_F(AdsTriggerManagerTest, StreamErrorsAreLoggedLiftTheBlockerAndNoAdsOpensThePanel) {
    struct Case {
        std::string message;
        bool panel;
    };
    // The bare "NoAds" text opens the panel; the JSON error, though also a lack of fill, is only
    // logged.
    for (const Case& c : {Case{"NoAds", true}, Case{R"({"error_code":"NoFill"})", false}}) {
        SCOPED_TRACE(c.message);
        FailingAds& failing = runner.scene().CreateObject("Failing").AddComponent<FailingAds>();
        failing.message = c.message;
        // Swaps the adapter for this case; the last line of the loop puts the network-backed one
        // back before the next round and before TearDown.
        trigger->ads = &failing;
        ps::log::Capture capture;

        log.clear();
        trigger->ShowInterstitialAds(AdPlacements::BackToHome, Mark("done"), true, "Continue");
        Lines expected{"block", "start BackToHome 1 7"};
        if (c.panel) expected.push_back("panel");
        // The panel comes before the blocker is lifted. The interstitial still completes, while
        // the rewarded request below runs neither of its callbacks.
        expected.insert(expected.end(), {"unblock", "done"});
        EXPECT_EQ(log, expected);

        log.clear();
        trigger->ShowRewardedAds(AdPlacements::GamePowerUp, Mark("reward"), Mark("error"), "", false);
        expected = {"block", "start GamePowerUp 1 7"};
        if (c.panel) expected.push_back("panel");
        expected.push_back("unblock");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(capture.Count(ps::log::Level::Error, "Ads Error: " + c.message), 2);
        trigger->ads = adapter;
    }
}

TEST_F(AdsTriggerManagerTest, MissingAdapterCompletesInterstitialsAndRefusesRewards) {
    trigger->ads = nullptr;
    ps::log::Capture capture;
    trigger->ShowInterstitialAds(AdPlacements::WinNextLevel, Mark("done"), false, "Continue");
    trigger->ShowRewardedAds(AdPlacements::WinMultiply, Mark("reward"), Mark("error"), "", false);
    // The interstitial completes at once so that the game flow goes on; the rewarded request
    // reports its error first and then opens the panel. The blocker does not go up, so there is
    // nothing to lift.
    EXPECT_EQ(log, (Lines{"done", "error", "panel"}));
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Interstitial Ads for continue not ready"), 0);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Rewarded ads not ready"), 1);
}

TEST_F(AdsTriggerManagerTest, ShopReportsGoToTheFanOut) {
    Lines reports;
    tracking->LogBuyShopItem.Add([&](const std::string& id) { reports.push_back("buy " + id); });
    tracking->LogEquipShopItem.Add([&](const std::string& id) { reports.push_back("equip " + id); });
    ps::Current<EconomyAds>()->LogBuyShopItem("knight");
    ps::Current<EconomyAds>()->LogEquipShopItem("knight");
    EXPECT_EQ(reports, (Lines{"buy knight", "equip knight"}));
}

// With the network set to fill nothing, every request answers at once and no flow waits.
class AdsTriggerManagerNoFillTest : public AdsTriggerManagerTest {
  protected:
    // Static because its result is an argument of the base constructor, which runs before this
    // object is complete. The variable has to stay set until ReadAdNetworkConfig has run; after
    // that the returned configuration carries the zero fill by itself.
    static ps::AdNetworkConfig NoFill() {
        ps::test::ScopedEnv fill("POWERSPIRE_ADS_FILL", "0");
        ps::Settings settings;
        ps::AdNetworkConfig config = ps::ReadAdNetworkConfig(settings);
        config.loadSeconds = 0.5;
        return config;
    }
    AdsTriggerManagerNoFillTest() : AdsTriggerManagerTest(NoFill()) {}
};

TEST_F(AdsTriggerManagerNoFillTest, NothingReadyAnswersAtOnce) {
    ASSERT_EQ(network.config().fill, 0);
    ps::log::Capture capture;
    trigger->ShowInterstitialAds(AdPlacements::LoseRestart, Mark("done"), true, "Continue");
    trigger->ShowRewardedAds(AdPlacements::StartWeapon, Mark("reward"), Mark("error"), "", true);
    EXPECT_EQ(log, (Lines{"done", "error", "panel"}));  // no blocker, no reward; the error before the panel
    // An adapter that is present but has nothing ready logs this line, unlike the missing adapter
    // above; the text has "continue" in lower case.
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Interstitial Ads for continue not ready"), 1);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Rewarded ads not ready"), 1);
}

}  // namespace
}  // namespace ads_test
