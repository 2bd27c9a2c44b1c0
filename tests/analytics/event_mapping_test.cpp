#include <gtest/gtest.h>

#include "analytics/double_text.h"
#include "analytics/tracking_fixture.h"

using namespace ps;

using ps::test::ParamTexts;
using ps::test::TrackingTest;

namespace {

// One expected log line. Each parameter is written "name=type:value", and their order counts
// because the whole vectors are compared.
struct Expected {
    const char* name;
    std::vector<std::string> params;
};

void ExpectEvents(const std::vector<nlohmann::ordered_json>& lines, const std::vector<Expected>& expected) {
    // The loop indexes lines by the expected count, so unequal sizes must stop here. ASSERT leaves
    // only this helper, and the calling test goes on.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i]["name"], expected[i].name) << i;
        EXPECT_EQ(ParamTexts(lines[i]), expected[i].params) << expected[i].name;
    }
}

}  // namespace

TEST_F(TrackingTest, AppsFlyerStartsTheSdkAndHandsOverTheDeviceId) {
    Boot();
    EXPECT_TRUE(attribution.IsStarted());
    // The id must be the same in all three places, and not empty, or events could not be matched
    // to the device.
    EXPECT_EQ(tracking->appsflyerId, attribution.GetAppsFlyerId());
    EXPECT_EQ(appsFlyer->GetAppsFlyerId(), attribution.GetAppsFlyerId());
    EXPECT_FALSE(tracking->appsflyerId.empty());
}

TEST_F(TrackingTest, EachListReachesBothServicesWithTheirOwnNames) {
    Boot();
    // Must follow Boot and precede the first Invoke, or the analytics half of the pairs below
    // would be missing.
    JoinAnalytics();
    const ps::AdInfo ad{.networkName = "HouseNetwork",
                        .adUnitId = "unit-rewarded-1",
                        .format = ps::AdFormat::Rewarded,
                        .revenue = 0.0125};
    // Six calls produce twelve lines, one pair for each call.
    tracking->LogAdPromote.Invoke("spin_wheel", "1", 7);
    tracking->LogAdStart.Invoke("victory", "1", 7);
    tracking->LogAdCompleted.Invoke("victory", "1", 7, ad);
    tracking->LogMissionEnd.Invoke("Challenge", false, 3, 65);
    tracking->LogBuyShopItem.Invoke("skin_02");
    tracking->LogEquipShopItem.Invoke("armor_01");

    const auto lines = Lines();
    // Attribution joined first, so it takes the even lines and analytics the odd ones.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["service"], i % 2 ? "firebase" : "appsflyer");
    const std::vector<std::string> afAd{"af_ad_placement=string:victory", "af_session_id=string:1",
                                        "af_mission_id=string:7"};
    const std::vector<std::string> fbAd{"fb_ad_placement=string:victory", "fb_session_id=string:1",
                                        "fb_mission_id=string:7"};
    // Takes base by value, so afAd and fbAd stay unchanged for the start events that use them as
    // they are.
    auto with = [](std::vector<std::string> base, std::initializer_list<std::string> more) {
        base.insert(base.end(), more);
        return base;
    };
    // Ids, durations and revenue all travel as strings here: mission 3 with 65 seconds gives "3"
    // and "65", and the false flag becomes LOSE.
    ExpectEvents(
        lines,
        {
            {"af_ad_prompt",
             {"af_ad_placement=string:spin_wheel", "af_session_id=string:1", "af_mission_id=string:7"}},
            {"fb_ad_prompt",
             {"fb_ad_placement=string:spin_wheel", "fb_session_id=string:1", "fb_mission_id=string:7"}},
            {"af_ad_start", afAd},
            {"fb_ad_start", fbAd},
            // The attribution event names the ad format, the analytics event the ad unit.
            {"af_ad_complete", with(afAd, {"af_ad_revenue=string:0.0125", "af_ad_network=string:HouseNetwork",
                                           "af_ad_unit=string:REWARDED"})},
            {"fb_ad_complete", with(fbAd, {"fb_ad_revenue=string:0.0125", "fb_ad_network=string:HouseNetwork",
                                           "fb_ad_unit=string:unit-rewarded-1"})},
            {"af_mission_end",
             {"af_mission_mode=string:Challenge", "af_mission_result=string:LOSE", "af_mission_id=string:3",
              "af_mission_duration=string:65"}},
            {"fb_mission_end",
             {"fb_mission_mode=string:Challenge", "fb_mission_result=string:LOSE", "fb_mission_id=string:3",
              "fb_mission_duration=string:65"}},
            {"af_buy_shop_item", {"af_item_id=string:skin_02"}},
            {"fb_buy_shop_item", {"fb_item_id=string:skin_02"}},
            {"af_equip_shop_item", {"af_item_id=string:armor_01"}},
            {"fb_equip_shop_item", {"fb_item_id=string:armor_01"}},
        });
}

TEST_F(TrackingTest, AWonMainLevelIsReportedAsWin) {
    Boot();
    JoinAnalytics();
    tracking->LogMissionEnd.Invoke("Main", true, 12, 30);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ParamTexts(lines[0])[0], "af_mission_mode=string:Main");
    EXPECT_EQ(ParamTexts(lines[0])[1], "af_mission_result=string:WIN");
    EXPECT_EQ(ParamTexts(lines[1])[1], "fb_mission_result=string:WIN");
}

// Level starts and skips feed the designers' level funnel: the analytics service hears of them, the
// attribution service does not.
TEST_F(TrackingTest, LevelStartsAndSkipsReachOnlyTheAnalyticsService) {
    Boot();
    JoinAnalytics();
    tracking->LogMissionStart.Invoke("Main", 4);
    tracking->LogMissionSkip.Invoke("Main", 4);
    tracking->LogMissionStart.Invoke("Challenge", 1);
    ExpectEvents(Lines(),
                 {{"fb_mission_start", {"fb_mission_mode=string:Main", "fb_mission_id=string:4"}},
                  {"fb_mission_skip", {"fb_mission_mode=string:Main", "fb_mission_id=string:4"}},
                  {"fb_mission_start", {"fb_mission_mode=string:Challenge", "fb_mission_id=string:1"}}});
}

TEST_F(TrackingTest, EventsBeforeASenderJoinedReachOnlyTheOnesPresent) {
    Boot();
    tracking->LogBuyShopItem.Invoke("skin_01");  // analytics not ready yet: attribution only
    JoinAnalytics();
    // Destroys the sender while it is still joined to the lists; the next Invoke must pass it by
    // and still reach attribution.
    firebase.reset();  // a sender that is gone sends nothing
    tracking->LogBuyShopItem.Invoke("skin_02");
    ExpectEvents(Lines(), {{"af_buy_shop_item", {"af_item_id=string:skin_01"}},
                           {"af_buy_shop_item", {"af_item_id=string:skin_02"}}});
}

TEST_F(TrackingTest, PauseBeforeAnalyticsIsReadySendsOnlyTheAttributionSessionEvent) {
    Boot();
    bool ready = false;
    // The predicate holds ready by reference and is consulted as events happen, so changing the
    // variable later switches the analytics event on.
    JoinAnalytics().ListenToApplication(input(), time(), [&] { return ready; });
    // These two seconds are the session duration expected in the first pause event.
    runner.RunFor(2.0f);

    input().FeedPause(true);
    Step();
    input().FeedPause(false);  // resuming sends nothing
    Step();
    ready = true;
    input().FeedPause(true);
    Step();
    input().FeedQuit();
    Step();
    input().FeedQuit();  // a second quit request does not repeat the event
    Step();

    const auto lines = Lines();
    // The first pause gives one line, the resume none, the second pause two and the quit one,
    // which makes four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "af_session_result");
    EXPECT_EQ(ParamTexts(lines[0]),
              (std::vector<std::string>{"af_session_id=string:1", "af_session_duration=string:2"}));
    EXPECT_EQ(lines[1]["name"], "af_session_result");
    EXPECT_EQ(lines[2]["name"], "fb_session_result");
    // The pause event sends whole seconds under fb_session, unlike the quit event below, which
    // uses fb_session_id and a fractional duration.
    EXPECT_EQ(ParamTexts(lines[2]),
              (std::vector<std::string>{"fb_session=long:1", "fb_session_duration=long:2"}));
    EXPECT_EQ(lines[3]["name"], "fb_session_result");
    EXPECT_EQ(lines[3]["params"]["fb_session_id"]["type"], "long");
    EXPECT_EQ(lines[3]["params"]["fb_session_duration"]["type"], "double");
    // The steps after the two-second run have added a little time, so the value must lie above 2
    // and is not compared exactly.
    EXPECT_GT(lines[3]["params"]["fb_session_duration"]["value"].get<double>(), 2.0);
}

TEST_F(TrackingTest, QuitSendsTheAnalyticsSessionEventEvenWhenNotReady) {
    Boot();
    JoinAnalytics().ListenToApplication(input(), time(), [] { return false; });
    input().FeedQuit();
    Step();
    const auto lines = Lines();
    // Quitting skips the readiness question that a pause asks, and it sends no attribution event,
    // hence a single line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "fb_session_result");
}

TEST(DoubleTextTest, ShortestTextWithTheExponentFormOutsideThePlainRange) {
    // The plain form runs from 0.0001 up to below 1e15; beyond that comes an exponent with a sign
    // and at least two digits, so 0.00001 gives "1E-05". The sum 0.1 + 0.2 needs all 17 digits to
    // read back as the same double.
    const std::vector<std::pair<double, const char*>> cases{
        {0, "0"},
        {5, "5"},
        {-3.25, "-3.25"},
        {0.0012, "0.0012"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e20, "1.5E+20"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-300, "1E-300"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(DoubleText(value), text) << value;
    EXPECT_EQ(DoubleText(std::nan("")), "NaN");
    EXPECT_EQ(DoubleText(-INFINITY), "-Infinity");
}
