#include "analytics/tracking_manager.h"

#include <gtest/gtest.h>

#include "analytics/tracking_fixture.h"
#include "platform/log/log.h"

using namespace ps;

using ps::test::TrackingTest;

TEST_F(TrackingTest, SessionCounterStartsAtOneAndGrowsEachLaunch) {
    Boot();
    EXPECT_EQ(TrackingManager::session, 1);
    EXPECT_EQ(preferences.GetInt(TrackingManager::KEY_SESSION), 1);

    // The next launch: a new manager over the same store.
    TrackingManager::session = 0;
    // The store is handed over before the first frame runs, so the new manager finds the stored 1
    // and counts on to 2, although the static counter was just set to 0.
    scene().CreateObject("next launch").AddComponent<TrackingManager>().SetPreferences(preferences);
    Step();
    EXPECT_EQ(TrackingManager::session, 2);
    EXPECT_EQ(preferences.GetInt(TrackingManager::KEY_SESSION), 2);
    EXPECT_EQ(TrackingManager::SessionText(), "2");
    EXPECT_FALSE(preferences.HasKey(TrackingManager::KEY_LAST_SESSION));
}

TEST_F(TrackingTest, SessionCounterWithoutAStoreIsCountedAndReported) {
    ps::log::Capture capture;
    scene().CreateObject("tracking").AddComponent<TrackingManager>();
    Step();
    EXPECT_EQ(TrackingManager::session, 1);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "no preference store"), 1);
}

TEST_F(TrackingTest, EveryListWritesItsDebugLine) {
    Boot();
    // The capture starts after Boot(), so lines logged during start-up don't enter the counts
    // below.
    ps::log::Capture capture;
    tracking->LogAdPromote.Invoke("spin_wheel", "1", 7);
    tracking->LogAdStart.Invoke("victory", "1", 7);
    tracking->LogAdCompleted.Invoke("victory", "1", 7, ps::AdInfo{});
    tracking->LogMissionEnd.Invoke("Main", true, 7, 42);
    tracking->LogMissionEnd.Invoke("Challenge", false, 3, 5);
    tracking->LogBuyShopItem.Invoke("skin_02");
    tracking->LogEquipShopItem.Invoke("armor_01");
    for (const char* line : {
             "Ads Promote (placement: spin_wheel_sessionId: 1_missionId:7 )",
             "Ads Start (placement: victory_sessionId: 1_missionId:7 )",
             "Ads Complete (placement: victory_sessionId: 1_missionId:7 )",
             "Mission End (missionMode: Main_isWin: True_missionId:7_missionDuration:42 )",
             "Mission End (missionMode: Challenge_isWin: False_missionId:3_missionDuration:5 )",
             "Buy Shop Item (\"skin_02\")",
             "Equip Shop Item (\"armor_01\")",
         })
        EXPECT_EQ(capture.Count(ps::log::Level::Debug, line), 1) << line;
}
