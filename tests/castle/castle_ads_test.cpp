// The castle's advertisements: the periodic interstitial of the castle on screen and the rewarded
// advertisement behind an advertisement floor, with their placement names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle_fixture.h"
#include "data/economy_ads.h"
#include "platform/services/device.h"

namespace ps::test {
namespace {

// Checks which advertisements the castle code asks for and with which arguments. A recorder
// registers itself as the current EconomyAds, so requests from the castle and its floors land in
// one list that the tests read after running the scene for a set time. Its callbacks run inside
// the call, so whatever a reward unlocks has already happened when the runner returns.
struct AdRequest {
    std::string kind, placement, networkPlacement;
    bool checkForNoAdsLevel;
};

// Records every request; the rewarded one is granted, the interstitial completes at once.
class RecordingAds : public EconomyAds {
  public:
    void ShowInterstitialAds(const std::string& adPlacement, std::function<void()> onCompleted, bool check,
                             const std::string& adsType) override {
        requests.push_back({"interstitial", adPlacement, adsType, check});
        if (onCompleted) onCompleted();
    }
    void ShowRewardedAds(const std::string& adPlacement, std::function<void()> onDone, std::function<void()>,
                         const std::string& placement, bool check) override {
        requests.push_back({"rewarded", adPlacement, placement, check});
        if (onDone) onDone();
    }
    void LogBuyShopItem(const std::string&) override {}
    void LogEquipShopItem(const std::string&) override {}
    std::vector<AdRequest> requests;

  private:
    ps::CurrentInstance<EconomyAds> asCurrent{*this};
};

class CastleAds : public CastleScene {
  protected:
    // Built after the CastleScene base, whose constructor resets the singletons, so the
    // registration is still there when Show() builds the castles.
    RecordingAds ads;
};

TEST_F(CastleAds, TheCastleOnScreenAsksForItsInterstitialAfterEachPeriod) {
    config.castles[0].timeInterstitial = 3;
    config.castles[1].timeInterstitial = 1;  // off screen: never asks
    Show();
    // With a period of 3 seconds the requests fall at about 3 and 6, and the next would be due at
    // 9, which makes two.
    runner.RunFor(7.1f);
    ASSERT_EQ(ads.requests.size(), 2u);
    for (const AdRequest& request : ads.requests) {
        EXPECT_EQ(request.kind, "interstitial");
        EXPECT_EQ(request.placement, "CastleIntertital");
        EXPECT_EQ(request.networkPlacement, "CastleIntertital");
        EXPECT_TRUE(request.checkForNoAdsLevel);
    }
}

TEST_F(CastleAds, AFullAdvertisementBarAsksForTheRewardedAdvertisementThatUnlocksTheFloor) {
    if (!Device::IsNetworkReachable())
        GTEST_SKIP() << "no network: the floor opens the no-ads notice instead";
    // The fixture's interstitial period of 1000 seconds stays in place, so the rewarded request is
    // the only one in the list.
    Show();
    CastleFloor& floor = Floor(0, 2);
    floor.CheckUnlockFloor();
    runner.RunFor(1.1f);
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].kind, "rewarded");
    EXPECT_EQ(ads.requests[0].placement, "CastleUnlockFloor");
    EXPECT_EQ(ads.requests[0].networkPlacement, "");
    EXPECT_TRUE(ads.requests[0].checkForNoAdsLevel);
    EXPECT_FALSE(floor.Data()->isLock);
    EXPECT_FALSE(floor.lockImage->activeSelf());
    EXPECT_NE(Saved().find(R"({"id":"2","isLock":false)"), std::string::npos);
}

}  // namespace
}  // namespace ps::test
