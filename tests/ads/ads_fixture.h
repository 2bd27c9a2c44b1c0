#pragma once
// A headless engine with the local ad network on a stepped clock, and a clean slate of the ad
// statics (loader tables, time-outs) before and after each test.
#include <gtest/gtest.h>

#include "ads/coroutine_utils.h"
#include "ads/load_applovin_interstitial.h"
#include "ads/load_applovin_rewarded_video.h"
#include "platform/core/headless_runner.h"
#include "platform/sdk/ad_network.h"

using namespace ps;

namespace ads_test {

inline void ResetAdStatics() {
    Core::Utility::CoroutineUtils::Reset();
    Core::Ads::LoadAppLovinInterstitial::ClearAll();
    Core::Ads::LoadAppLovinRewardedVideo::ClearAll();
}

class AdsTest : public ::testing::Test {
  protected:
    explicit AdsTest(ps::AdNetworkConfig config = {.loadSeconds = 0.5, .durationSeconds = 3})
        : network(runner.engine(), config) {
        ResetAdStatics();
    }
    ~AdsTest() override { ResetAdStatics(); }

    /// Initialises the network directly (for tests without the adapter).
    void InitializeNetwork() {
        network.SetSdkKey("test-key");
        network.InitializeSdk();
        runner.Step(2);
    }
    float Now() { return runner.time().time; }

    ps::HeadlessRunner runner;
    ps::AdNetwork network;
    ps::ScopedBinding<ps::AdNetwork> boundNetwork{runner.engine().container(), network};
};

}  // namespace ads_test
