#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/load_applovin_interstitial.h"
#include "ads/load_applovin_rewarded_video.h"
#include "ads_fixture.h"
#include "platform/log/log.h"

using namespace ps;

namespace ads_test {
namespace {

using Core::Ads::LoadAppLovinInterstitial;
using Core::Ads::LoadAppLovinRewardedVideo;

constexpr const char* kUnit = "aaaaaaaaaaaaaaaa";
constexpr const char* kOther = "bbbbbbbbbbbbbbbb";

class LoadersTest : public AdsTest {
  protected:
    LoadersTest() { InitializeNetwork(); }
    LoadAppLovinInterstitial::CompletedCallback Completed(const char* name) {
        return [this, name](const ps::AdInfo& info) {
            calls.push_back(std::string(name) + " " + info.adUnitId);
        };
    }
    LoadAppLovinInterstitial::ErrorCallback Failed(const char* name) {
        return [this, name](const std::optional<ps::AdError>& error) {
            calls.push_back(std::string(name) + (error ? " error" : " timeout"));
        };
    }
    /// The test's network, as the ad adapter hands it to the loaders.
    AdNetworkLink Network() { return AdNetworkLink(&network); }
    std::vector<std::string> calls;
};

TEST_F(LoadersTest, OneLoaderPerUnitAndLateCallersJoinIt) {
    LoadAppLovinInterstitial::StartLoad(Network(), kUnit, true, Completed("first"), Failed("first"));
    LoadAppLovinInterstitial::StartLoad(Network(), kUnit, true, Completed("second"), {});
    EXPECT_EQ(network.LoadRequestCount(kUnit), 1);
    EXPECT_EQ(LoadAppLovinInterstitial::Instances().count(kUnit), 1u);
    EXPECT_TRUE(LoadAppLovinRewardedVideo::Instances().empty());  // tables are per format

    runner.RunFor(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first aaaaaaaaaaaaaaaa", "second aaaaaaaaaaaaaaaa"}));
    EXPECT_TRUE(LoadAppLovinInterstitial::Instances().empty());
    EXPECT_EQ(LoadAppLovinInterstitial::LoadedAdInfos().at(kUnit).adUnitId, kUnit);
}

TEST_F(LoadersTest, ALoadAfterASuccessStartsItsPausesAgain) {
    network.SetConfig({.fill = 0, .loadSeconds = 0});
    LoadAppLovinInterstitial::StartLoad(Network(), kUnit, true, {}, {});
    auto first = LoadAppLovinInterstitial::Instances().at(kUnit);
    runner.RunFor(2 + 4 + 0.5f);  // three failures
    EXPECT_EQ(first->RetryTimes(), 3);
    network.SetConfig({.fill = 1, .loadSeconds = 0});
    runner.RunFor(8.5f);
    EXPECT_TRUE(first->IsLoaded());

    network.ShowInterstitial(kUnit);  // uses the advertisement up
    runner.RunFor(5.5f);
    network.SetConfig({.fill = 0, .loadSeconds = 0});
    LoadAppLovinInterstitial::StartLoad(Network(), kUnit, true, {}, {});
    auto second = LoadAppLovinInterstitial::Instances().at(kUnit);
    EXPECT_NE(second, first);
    runner.Step(3);
    EXPECT_EQ(second->RetryTimes(), 1);
}

TEST_F(LoadersTest, ASuccessAfterATimeOutCompletesTheLoader) {
    network.SetConfig({.loadSeconds = 21});
    ps::log::Capture capture;
    LoadAppLovinRewardedVideo::StartLoad(Network(), kUnit, true, Completed("done"), Failed("load"));
    runner.RunFor(20.1f, 0.05f);
    EXPECT_EQ(calls, std::vector<std::string>{"load timeout"});
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "LoadAppLovinRewardedVideo Load Timeout"), 1);
    runner.RunFor(1, 0.05f);
    EXPECT_EQ(calls, (std::vector<std::string>{"load timeout", "done aaaaaaaaaaaaaaaa"}));
    EXPECT_TRUE(LoadAppLovinRewardedVideo::Instances().empty());
    EXPECT_TRUE(network.IsRewardedAdReady(kUnit));
    // The pause scheduled by the time-out still asks once more; its time-out only logs.
    runner.RunFor(22, 0.05f);
    EXPECT_EQ(network.LoadRequestCount(kUnit), 2);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "LoadAppLovinRewardedVideo Load Timeout"), 2);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(network.IsRewardedAdReady(kUnit));
}

TEST_F(LoadersTest, LoadEventsOfAnotherUnitOfTheFormatReachEveryLoader) {
    LoadAppLovinInterstitial::StartLoad(Network(), kUnit, true, Completed("a"), {});
    runner.RunFor(0.3f);
    LoadAppLovinInterstitial::StartLoad(Network(), kOther, true, Completed("b"), {});
    runner.RunFor(0.3f);  // only the first unit's load has answered
    EXPECT_EQ(calls, (std::vector<std::string>{"a aaaaaaaaaaaaaaaa", "b aaaaaaaaaaaaaaaa"}));
    EXPECT_TRUE(LoadAppLovinInterstitial::Instances().empty());
}

TEST_F(LoadersTest, FailuresAreLoggedWithTheNetworkText) {
    network.SetConfig({.loadSeconds = 0, .loadFailureRate = 1});
    ps::log::Capture capture;
    LoadAppLovinInterstitial::StartLoad(Network(), kUnit, true, {}, Failed("load"));
    runner.Step(3);
    EXPECT_EQ(calls, std::vector<std::string>{"load error"});
    EXPECT_EQ(capture.Count(ps::log::Level::Error,
                            "LoadAppLovinInterstitial Load Error: AdLoadFailed: The ad failed to load"),
              1);
    EXPECT_EQ(LoadAppLovinInterstitial::Instances().count(kUnit), 1u);  // it stays and retries
}

TEST_F(LoadersTest, WithoutForceAReadyUnitAnswersAtOnce) {
    LoadAppLovinInterstitial::StartLoad(Network(), kUnit, true, {}, {});
    runner.RunFor(0.6f);
    LoadAppLovinInterstitial::StartLoad(Network(), kUnit, false, Completed("ready"), {});
    EXPECT_EQ(calls, std::vector<std::string>{"ready aaaaaaaaaaaaaaaa"});
    EXPECT_EQ(network.LoadRequestCount(kUnit), 1);
}

}  // namespace
}  // namespace ads_test
