/*
 * Checks that a bound FirebaseManager finds the tracking component, joins its event lists, and
 * reports a pause only once it is initialised.
 */
#include "analytics/firebase_manager.h"

#include <gtest/gtest.h>

#include "analytics/tracking_fixture.h"

using namespace ps;

using ps::test::TrackingTest;

TEST_F(TrackingTest, FirebaseManagerJoinsItsSendersAndReportsPausesOnceInitialised) {
    engine().container().BindInstance(analytics);
    auto& firebaseManager = engine().container().BindComponentOnNewObject<FirebaseManager>();
    Boot();  // TrackingManager comes after FirebaseManager, as in the installer
    firebaseManager.JoinTracking();
    EXPECT_EQ(firebaseManager.tracking, tracking);

    tracking->LogEquipShopItem.Invoke("weapon_03");
    input().FeedPause(true);  // not initialised: attribution only
    Step();
    firebaseManager.isInitialized = true;
    input().FeedPause(true);
    Step();

    std::vector<std::string> names;
    for (const auto& line : Lines()) names.push_back(line["name"]);
    // The first pause adds one attribution line. The second adds two, with analytics ahead this
    // time, although attribution came first for the equip event.
    EXPECT_EQ(names,
              (std::vector<std::string>{"af_equip_shop_item", "fb_equip_shop_item", "af_session_result",
                                        "fb_session_result", "af_session_result"}));
}
