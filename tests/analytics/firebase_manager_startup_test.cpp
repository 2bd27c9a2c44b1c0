#include <gtest/gtest.h>

#include "analytics/firebase_manager.h"
#include "analytics/tracking_fixture.h"
#include "platform/log/log.h"
#include "support/scoped_env.h"

using namespace ps;

using ps::test::TrackingTest;

namespace {

std::vector<std::string> Names(const std::vector<nlohmann::ordered_json>& lines) {
    std::vector<std::string> names;
    names.reserve(lines.size());
    for (const auto& line : lines) names.push_back(line["name"]);
    return names;
}

TEST_F(TrackingTest, WithoutNetworkTheChainStillFinishesOnTheDefaults) {
    ps::log::Capture capture;
    engine().container().BindInstance(analytics);
    auto& firebaseManager = engine().container().BindComponentOnNewObject<FirebaseManager>();
    Boot();
    // The chain must end by itself within 30 s, because configFetched is set even when only the
    // defaults are available.
    ASSERT_TRUE(runner.RunUntil([&] { return firebaseManager.configFetched; }, 30));
    EXPECT_TRUE(firebaseManager.isInitialized);
    EXPECT_TRUE(firebaseManager.IsReady());
    EXPECT_DOUBLE_EQ(firebaseManager.GetBannerRefreshTime(), 30.0);
    EXPECT_EQ(firebaseManager.GetGameData(), std::string());  // initialised, no remote document
    EXPECT_TRUE(capture.Contains("Start Firebase()"));
    EXPECT_TRUE(capture.Contains("initFirebase()"));
    EXPECT_TRUE(capture.Contains("Test= "));

    firebaseManager.JoinTracking();  // a second join sends nothing twice
    tracking->LogMissionEnd.Invoke("Main", true, 3, 12);
    EXPECT_EQ(Names(Lines()), (std::vector<std::string>{"af_mission_end", "fb_mission_end"}));
}

TEST_F(TrackingTest, AFailedDependencyCheckNeverFetches) {
    // Set before the settings and the SDK are built, so that both see the failing status.
    ps::test::ScopedEnv failing{"POWERSPIRE_ANALYTICS_DEPENDENCY_STATUS", "UnavailableMissing"};
    ps::Settings failingSettings;
    ps::AnalyticsSdk failingSdk{engine(), failingSettings, events, web};
    ps::log::Capture capture;
    engine().container().BindInstance(failingSdk);
    auto& firebaseManager = engine().container().BindComponentOnNewObject<FirebaseManager>();
    Boot();
    runner.RunFor(10);
    EXPECT_FALSE(firebaseManager.configFetched);
    EXPECT_FALSE(firebaseManager.isInitialized);
    // No value at all, unlike the empty string that an initialised manager gives when it has no
    // document.
    EXPECT_EQ(firebaseManager.GetGameData(), std::nullopt);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Could not resolve all Firebase dependencies: "), 1);
}

TEST(FirebaseVersionCheck, ComparesDottedVersionsComponentByComponent) {
    struct Case {
        const char* running;
        const char* latest;
        bool older;
    };
    // Parts compare as numbers, so 1.10 is newer than 1.9. A part that is not a number ranks below
    // 1, and an extra part in latest alone does not make the running version older.
    for (const Case& c :
         {Case{"1.5.0", "1.4.9", false}, Case{"1.4.9", "1.5.0", true}, Case{"1.2", "1.2.1", false},
          Case{"1.10", "1.9", false}, Case{"1.x", "1.1", true}, Case{"2.0.0", "", false}})
        EXPECT_EQ(FirebaseManager::IsOlderVersion(c.running, c.latest), c.older)
            << c.running << " vs " << c.latest;
}

}  // namespace
