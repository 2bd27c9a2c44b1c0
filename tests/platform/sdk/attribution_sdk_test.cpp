#include "platform/sdk/attribution_sdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/sdk/event_lines.h"
#include "platform/settings/settings.h"
#include "support/harness.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

using ps::AttributionSdk;

namespace {

constexpr const char* kKey = "abcdefghijABCDEFGHIJ12";  // 22 letters and digits

// Puts the four callbacks into one ordered list, each under its own prefix, so a test can check
// which callback came as well as what it carried.
struct RecordingListener : ps::AttributionListener {
    std::vector<std::string> calls;
    void onConversionDataSuccess(const std::string& data) override { calls.push_back("success " + data); }
    void onConversionDataFail(const std::string& error) override { calls.push_back("fail " + error); }
    void onAppOpenAttribution(const std::string& data) override { calls.push_back("open " + data); }
    void onAppOpenAttributionFailure(const std::string& error) override {
        calls.push_back("open fail " + error);
    }
};

class AttributionSdkTest : public ps::test::HarnessTest {
  protected:
    // Declared first because events takes its path from it, and members are built in declaration
    // order.
    ps::test::TempDir dir;
    ps::Settings settings;
    ps::EventLog events{dir / ps::EventLog::kFileName};
    RecordingListener listener;

    std::unique_ptr<AttributionSdk> Make() {
        return std::make_unique<AttributionSdk>(engine(), settings, events,
                                                dir / AttributionSdk::kStateFileName);
    }
};

}  // namespace

TEST_F(AttributionSdkTest, DeviceIdIsMadeAtTheFirstStartKeptAndForgottenOnRequest) {
    const auto started = [&] {
        auto sdk = Make();
        EXPECT_TRUE(sdk->GetAppsFlyerId().empty());  // nothing read or made before the start
        sdk->InitSDK(kKey, "com.powerspire.game", &listener);
        sdk->StartSDK();
        return sdk;
    };
    EXPECT_FALSE(std::filesystem::exists(dir / AttributionSdk::kStateFileName));
    const std::string id = started()->GetAppsFlyerId();
    EXPECT_TRUE(std::regex_match(id, std::regex(R"(\d{13}-[1-9]\d{18})"))) << id;
    EXPECT_EQ(started()->GetAppsFlyerId(), id);

    std::ofstream(dir / AttributionSdk::kStateFileName) << "{not json";
    ps::log::Capture capture;
    const std::string fresh = started()->GetAppsFlyerId();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "cannot be read"), 1);
    auto sdk = started();
    EXPECT_EQ(sdk->GetAppsFlyerId(), fresh);

    EXPECT_EQ(sdk->ForgetDevice(), "");
    EXPECT_TRUE(sdk->GetAppsFlyerId().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / AttributionSdk::kStateFileName));
    sdk->SendEvent("af_ad_prompt", {{"af_ad_placement", "spin"}});  // refused: not started any more
    EXPECT_EQ(ps::test::ReadEventLines(events.File()).size(), 0u);
    sdk->StartSDK();
    EXPECT_NE(sdk->GetAppsFlyerId(), fresh);  // a new device
}

TEST_F(AttributionSdkTest, EventsNeedAStartedSdkAndAreWrittenAsTexts) {
    auto sdk = Make();
    ps::log::Capture capture;
    sdk->SendEvent("af_ad_prompt", {{"af_ad_placement", "spin"}});
    sdk->InitSDK(kKey, "com.powerspire.game", &listener);
    sdk->SendEvent("af_ad_prompt", {{"af_ad_placement", "spin"}});
    // Two events are sent before StartSDK, one of them even before InitSDK, yet this text is
    // expected once.
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "refused: the SDK is not started"), 1);

    sdk->StartSDK();
    sdk->SendEvent("af_mission_end", {{"af_mission_mode", "Main"}, {"af_mission_id", "4"}});
    const auto lines = ps::test::ReadEventLines(events.File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["service"], "appsflyer");
    EXPECT_EQ(ps::test::ParamTexts(lines[0]),
              (std::vector<std::string>{"af_mission_mode=string:Main", "af_mission_id=string:4"}));
}

TEST_F(AttributionSdkTest, ConversionDataArrivesAfterTheStartOnLaterFrames) {
    auto sdk = Make();
    sdk->InitSDK(kKey, "com.powerspire.game", &listener);
    sdk->StartSDK();
    runner.RunFor(0.5f);
    EXPECT_TRUE(listener.calls.empty());
    // Nothing has come after 0.5 s, and the data is there after 1.1 s in total, so the delay lies
    // between the two.
    runner.RunFor(0.6f);
    ASSERT_EQ(listener.calls.size(), 1u);
    const auto data = ps::json::Parse(listener.calls[0].substr(std::string("success ").size()));
    EXPECT_EQ(data["af_status"], "Organic");
    EXPECT_EQ(data["is_first_launch"], true);

    // Assigning Make() directly would build the second SDK while the first still lived. The reset
    // ends the first launch before the second begins.
    sdk.reset();
    listener.calls.clear();
    ps::test::ScopedEnv source("POWERSPIRE_ATTRIBUTION_MEDIA_SOURCE", "house_network");
    sdk = Make();
    sdk->InitSDK(kKey, "com.powerspire.game", &listener);
    sdk->StartSDK();
    runner.RunFor(1.1f);
    ASSERT_EQ(listener.calls.size(), 1u);
    const auto second = ps::json::Parse(listener.calls[0].substr(std::string("success ").size()));
    EXPECT_EQ(second["af_status"], "Non-organic");
    EXPECT_EQ(second["media_source"], "house_network");
    EXPECT_EQ(second["is_first_launch"], false);
    EXPECT_EQ(sdk->LaunchCount(), 2);
}

TEST_F(AttributionSdkTest, AKeyOfTheWrongFormRefusesEventsAndFailsTheConversionData) {
    // The second key has the right length of 22 but ends in a character that is neither letter nor
    // digit.
    for (const char* key : {"short", "abcdefghijABCDEFGHIJ1!", ""}) {
        auto sdk = Make();
        listener.calls.clear();
        ps::log::Capture capture;
        sdk->InitSDK(key, "com.powerspire.game", &listener);
        sdk->StartSDK();
        sdk->SendEvent("af_ad_start", {});
        runner.RunFor(1.1f);
        if (key[0]) {
            EXPECT_FALSE(capture.Contains(key));  // the key itself is never logged
        }
        EXPECT_EQ(capture.Count(ps::log::Level::Warning, "refused: the developer key"), 1) << key;
        ASSERT_EQ(listener.calls.size(), 1u);
        // A search with rfind from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(listener.calls[0].rfind("fail ", 0), 0u);
    }
    EXPECT_TRUE(ps::test::ReadEventLines(events.File()).empty());
}
