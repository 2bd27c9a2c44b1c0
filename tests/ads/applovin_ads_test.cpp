#include "ads/applovin_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/applovin_interstitial.h"
#include "ads/applovin_rewared.h"
#include "ads/error_message_applovin.h"
#include "ads_fixture.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

using namespace ps;

namespace ads_test {
namespace {

using Lines = std::vector<std::string>;

// The adapter on its own object with the network's defaults; streams are recorded as text lines.
class AppLovinAdsTest : public AdsTest {
  protected:
    // Needs no InitializeNetwork call: adding the component and letting the runner go is enough,
    // since the adapter starts the network itself. The 0.7 s covers the 0.5 s load with some room
    // for start-up.
    explicit AppLovinAdsTest(ps::AdNetworkConfig config = {.loadSeconds = 0.5, .durationSeconds = 3})
        : AdsTest(config) {
        ads = &runner.scene().CreateObject("AppLovinAds").AddComponent<AppLovinAds>();
        runner.RunFor(0.7f);  // initialised, both advertisements loaded
    }

    // The tests drop the returned subscription and still receive later events, so letting it go
    // does not unsubscribe. The handlers write into the fixture and must not run after it is gone.
    ObservableSubscription Record(const AdsStream& stream) {
        Observer<AdsEvent> observer;
        observer.onNext = [this](const AdsEvent& e) {
            std::string line = e.eventName + " " + e.placement;
            // Reward and network name are added only when present, so an opening is just
            // "ads_opened Reward", while a finished rewarded showing reads "ads_completed Reward
            // coins 1 [Powerspire House]".
            if (!e.rewardName.empty()) line += " " + e.rewardName + " " + std::to_string(e.rewardAmount);
            if (e.adInfo_AppLovin) line += " [" + e.adInfo_AppLovin->networkName + "]";
            lines.push_back(line);
            lastDuration = e.duration;
        };
        observer.onError = [this](const std::string& message) { lines.push_back("error " + message); };
        observer.onCompleted = [this] { lines.push_back("completed"); };
        return stream->Subscribe(std::move(observer));
    }

    AppLovinAds* ads = nullptr;
    Lines lines;
    float lastDuration = -1;
};

TEST_F(AppLovinAdsTest, StartsTheNetworkAndKeepsBothFormatsLoaded) {
    EXPECT_TRUE(ads->isReady);
    EXPECT_EQ(network.userId(), "USER_ID");
    EXPECT_TRUE(ads->IsInterstitialAdsReady());
    EXPECT_TRUE(ads->IsRewardedAdsReady());
    EXPECT_EQ(network.BannerExtraParameter(ads->bannerAdUnitId, "adaptive_banner"), "true");
    EXPECT_EQ(ads->APP_KEY.size(), 86u);
    EXPECT_EQ(ads->adUnitId_Interstitial.size(), 16u);
}

TEST_F(AppLovinAdsTest, RewardedWithoutPlacementIsWatchedToTheReward) {
    ps::log::Capture capture;
    AdsStream stream = ads->ShowRewaredAds();
    EXPECT_EQ(ads->cb, stream);
    Record(stream);
    EXPECT_EQ(lines, Lines{"ads_opened Reward"});  // sent when the showing is asked for
    EXPECT_EQ(network.lastShowPlacement(), "reward");
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "reward"), 1);
    runner.RunFor(3.2f);
    EXPECT_EQ(lines,
              (Lines{"ads_opened Reward", "ads_completed Reward coins 1 [Powerspire House]", "completed"}));
    EXPECT_NEAR(lastDuration, 3, 0.1f);
}

TEST_F(AppLovinAdsTest, InterstitialShowsWithTheLowerCasePlacement) {
    Record(ads->ShowInterstitialAds("CastleIntertital"));
    EXPECT_EQ(network.lastShowPlacement(), "castleintertital");
    runner.RunFor(3.2f);
    EXPECT_EQ(lines, (Lines{"ads_opened CastleIntertital",
                            "ads_completed CastleIntertital [Powerspire House]", "completed"}));
    EXPECT_NEAR(lastDuration, 3, 0.1f);
    runner.RunFor(0.6f);
    EXPECT_TRUE(ads->IsInterstitialAdsReady());  // the next one loaded behind it
}

TEST_F(AppLovinAdsTest, OnlyTheLatestRewardedStreamSendsTheCompletion) {
    auto first = std::static_pointer_cast<AppLovinRewared>(ads->ShowRewaredAds());
    Record(first);
    // Making the second stream is enough to take over LatestObservableId, even unsubscribed. The
    // first then ends with "completed" and no ads_completed, so its subscriber gets no reward
    // event.
    auto second = std::static_pointer_cast<AppLovinRewared>(ads->ShowRewaredAds());  // made, not subscribed
    EXPECT_EQ(AppLovinRewared::LatestObservableId, second->ObservableId);
    EXPECT_FALSE(first->IsLatest());
    runner.RunFor(3.2f);
    EXPECT_EQ(lines, (Lines{"ads_opened Reward", "completed"}));
}

TEST_F(AppLovinAdsTest, NothingReadyIsTheNoAdsError) {
    // Affects loads from now on; the advertisement loaded by the fixture is still there for the
    // first showing, and the load behind it finds nothing.
    network.SetConfig({.fill = 0, .loadSeconds = 0.5, .durationSeconds = 3});
    Record(ads->ShowInterstitialAds("Continue"));  // uses up the loaded one
    runner.RunFor(4);
    EXPECT_FALSE(ads->IsInterstitialAdsReady());
    lines.clear();
    Record(ads->ShowInterstitialAds("Continue"));
    // The opening comes even when nothing can be shown, and the error is final: no "completed"
    // follows it.
    EXPECT_EQ(lines, (Lines{"ads_opened Continue", "error NoAds"}));
    runner.RunFor(3);
    EXPECT_EQ(lines.size(), 2u);  // nothing after the error
}

TEST_F(AppLovinAdsTest, ALoadFailureWhileShownIsAnErrorWithItsJson) {
    Record(ads->ShowRewaredAds());
    network.SetConfig(
        {.fill = 0, .loadSeconds = 0.5, .durationSeconds = 3});  // the load behind it finds nothing
    runner.RunFor(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1],
              "error {\"error_code\":\"NoFill\",\"mediaedNetwork\":\"House network: nothing to show\","
              "\"message\":\"No fill\",\"adLoadFailureInfo\":\"No fill\",\"waterfallInfo_Name\":\"House "
              "Waterfall\","
              "\"waterfallInfo_TestName\":\"\",\"waterfallInfo_LatencyMilis\":\"500\",\"game_id\":null}");
    // Runs past the end of the 3 s showing: after the error the stream stays silent, with no
    // reward and no completion.
    runner.RunFor(3);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(AppLovinAdsTest, ADisplayFailureEndsBothStreams) {
    network.SetConfig({.loadSeconds = 0.5, .displayFailureRate = 1, .durationSeconds = 3});
    Record(ads->ShowInterstitialAds("Continue"));
    runner.Step(2);
    // The two formats differ on the same failure: the interstitial just completes, while the
    // rewarded stream below ends with an error.
    EXPECT_EQ(lines, (Lines{"ads_opened Continue", "completed"}));

    lines.clear();
    Record(ads->ShowRewaredAds());
    runner.Step(2);
    // This display failure carries no waterfall, so those fields are null, whereas the load
    // failure in the test above has one with an empty test name.
    EXPECT_EQ(
        lines,
        (Lines{"ads_opened Reward",
               "error {\"error_code\":\"AdDisplayFailed\",\"mediaedNetwork\":\"\",\"message\":\"The ad "
               "failed to display\",\"adLoadFailureInfo\":\"\",\"waterfallInfo_Name\":null,"
               "\"waterfallInfo_TestName\":null,\"waterfallInfo_LatencyMilis\":null,\"game_id\":null}"}));
}

class ClosedEarlyTest : public AppLovinAdsTest {
  protected:
    ClosedEarlyTest() : AppLovinAdsTest({.loadSeconds = 0.5, .durationSeconds = 3, .closeEarly = true}) {}
};

TEST_F(ClosedEarlyTest, ARewardedAdClosedEarlyOnlyCompletes) {
    Record(ads->ShowRewaredAds("LuckySpin"));
    EXPECT_EQ(network.lastShowPlacement(), "luckyspin");
    runner.RunFor(3.2f);
    EXPECT_EQ(lines, (Lines{"ads_opened LuckySpin", "completed"}));
}

TEST_F(AppLovinAdsTest, BannerSendsItsCompletionEightSecondsAfterEachLoad) {
    ps::log::Capture capture;
    int banners = 0;
    ads->OnShowBanner = [&] { ++banners; };
    // Loaded at about 0.55 s, while the fixture started up.
    EXPECT_TRUE(network.IsBannerShown(ads->bannerAdUnitId));
    // The fixture ends at 0.7 s, so this reaches 7.7, before the completion due at about 8.55; the
    // next second reaches 8.7, after it.
    runner.RunFor(7);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "OnBannerComplete"), 0);
    runner.RunFor(1);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "OnBannerComplete"), 1);
    runner.RunFor(10);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "OnBannerComplete"), 1);
    // Runs from 18.7 to 40.7 s: the reload falls near 30.55 and its completion near 38.55. The
    // first load came before the capture, so the loaded event counts once but the completion
    // twice.
    runner.RunFor(22);  // the network reloads it after 30 s: a new load, a new completion 8 s later
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "OnBannerAdLoadedEvent"), 1);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "OnBannerComplete"), 2);
    EXPECT_EQ(banners, 0);  // the stream made at start-up is still the one
    EXPECT_FLOAT_EQ(ads->GetBannerHeight(), 150);
}

TEST_F(AppLovinAdsTest, BannerRefreshTimeComesFromTheRemoteConfiguration) {
    bool fetched = false;
    // The first function says whether the remote values are in, the second gives the seconds.
    // Until the first returns true the parameter stays unset; 45.0 is then written as "45".
    ads->SetBannerRefreshSource({[&] { return fetched; }, [] { return 45.0; }});
    ps::log::Capture capture;
    runner.Step(5);
    EXPECT_EQ(network.BannerExtraParameter(ads->bannerAdUnitId, "ad_refresh_seconds"), "");
    fetched = true;
    runner.Step(2);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Banner refresh time = 45"), 1);
    EXPECT_EQ(network.BannerExtraParameter(ads->bannerAdUnitId, "ad_refresh_seconds"), "45");
}

class NoFillTest : public AppLovinAdsTest {
  protected:
    NoFillTest() : AppLovinAdsTest({.fill = 0, .loadSeconds = 0.5}) {}
};

TEST_F(NoFillTest, AFailedBannerIsShownAgainByANewStream) {
    ps::log::Capture capture;
    int banners = 0;
    ads->OnShowBanner = [&] { ++banners; };
    runner.RunFor(1.2f);
    EXPECT_GE(capture.Count(ps::log::Level::Error, "OnBannerAdLoadFailedEvent"), 1);
    EXPECT_GE(capture.Count(ps::log::Level::Error, "\"error_code\":\"NoFill\""), 1);
    EXPECT_GE(banners, 1);
    EXPECT_NE(ads->banner, nullptr);
}

TEST_F(NoFillTest, FetchesKeepOneLoaderPerUnit) {
    runner.RunFor(12);  // fetch every 2 s after 5 s: the failing loaders stay and retry on their own
    EXPECT_EQ(Core::Ads::LoadAppLovinInterstitial::Instances().size(), 1u);
    EXPECT_EQ(Core::Ads::LoadAppLovinRewardedVideo::Instances().size(), 1u);
    // Requests: the first load and retries after 2, 4 (at 6) and 8 (at 14 > 12).
    EXPECT_EQ(network.LoadRequestCount(ads->adUnitId_Interstitial), 3);
}

TEST(ErrorMessageAppLovinTest, FieldsInOrderWithNullsForWhatIsNotSet) {
    ps::AdError error;
    error.code = ps::AdErrorCode::NetworkTimeout;
    error.mediatedNetworkMessage = "slow \"net\"";
    error.message = "timed out";
    error.adLoadFailureInfo = "info";
    // The latency does not fit in 32 bits and comes out as quoted text, and quotes inside a
    // message are escaped. game_id stays null even for a filled error.
    error.waterfall = ps::AdWaterfallInfo{"Main", "B", 12345678901};
    EXPECT_EQ(
        ErrorMessageAppLovin::From(error).ToJson(),
        "{\"error_code\":\"NetworkTimeout\",\"mediaedNetwork\":\"slow \\\"net\\\"\",\"message\":\"timed "
        "out\","
        "\"adLoadFailureInfo\":\"info\",\"waterfallInfo_Name\":\"Main\",\"waterfallInfo_TestName\":\"B\","
        "\"waterfallInfo_LatencyMilis\":\"12345678901\",\"game_id\":null}");
    EXPECT_EQ(
        ErrorMessageAppLovin{}.ToJson(),
        "{\"error_code\":null,\"mediaedNetwork\":null,\"message\":null,\"adLoadFailureInfo\":null,"
        "\"waterfallInfo_Name\":null,\"waterfallInfo_TestName\":null,\"waterfallInfo_LatencyMilis\":null,"
        "\"game_id\":null}");
}

}  // namespace
}  // namespace ads_test
