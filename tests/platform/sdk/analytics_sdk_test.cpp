#include "platform/sdk/analytics_sdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/log/log.h"
#include "platform/sdk/event_lines.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"
#include "support/harness.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

using ps::AnalyticsSdk;
using ps::ConfigDefault;
using ps::ConfigValueSource;
using ps::DependencyStatus;
using ps::EventParam;
using ps::TaskResult;

namespace {

// The members depend on each other from top to bottom. Make runs as the initializer of sdk and
// uses the folder, settings, event log and web requests, so these must be declared above it; they
// are also destroyed after it.
class AnalyticsSdkTest : public ps::test::HarnessTest {
  protected:
    ps::test::TempDir dir;
    ps::Settings settings;
    ps::EventLog events{dir / ps::EventLog::kFileName};
    ps::WebRequests web{engine().mainThread()};
    std::unique_ptr<AnalyticsSdk> sdk = Make();

    // Each call uses the same folder, so building a second SDK after dropping the first stands for
    // the next run of the program with the cache left behind.
    std::unique_ptr<AnalyticsSdk> Make() {
        return std::make_unique<AnalyticsSdk>(engine(), settings, events, web,
                                              dir / AnalyticsSdk::kCacheFileName);
    }
    // Frames on the stepped clock, with a little real time for the web workers.
    bool StepUntil(const std::function<bool()>& done) {
        // Gives up after 2000 rounds, about two seconds of sleeping, so an answer that never comes
        // fails the test instead of blocking it. The condition is asked once more at the end, and
        // the result tells success from running out.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::string WriteRemote(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the address is handed out.
        std::ofstream(dir / "remote.json") << json;
        return "file://" + (dir / "remote.json").string();
    }
    // Runs defaults, fetch and activate the way the game chains them; returns the three results.
    std::vector<TaskResult> Chain(std::vector<ConfigDefault> defaults) {
        // Each step starts inside the callback of the one before, whether or not that one
        // succeeded. The order is therefore fixed: defaults, fetch, activate.
        std::vector<TaskResult> results;
        sdk->SetDefaultsAsync(std::move(defaults), [&](const TaskResult& r) {
            results.push_back(r);
            sdk->FetchAsync(0, [&](const TaskResult& f) {
                results.push_back(f);
                sdk->ActivateAsync([&](const TaskResult& a) { results.push_back(a); });
            });
        });
        // Running out of rounds is recorded but does not stop the caller, so the tests check for
        // three results before they index them.
        EXPECT_TRUE(StepUntil([&] { return results.size() == 3; }));
        return results;
    }
};

}  // namespace

TEST_F(AnalyticsSdkTest, DependencyCheckAnswersInALaterFrameAfterItsDelay) {
    std::optional<DependencyStatus> status;
    sdk->CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);  // never inside the call
    // The answer must not be there after 0.1 seconds and must be there after 0.3 in total.
    runner.RunFor(0.1f);
    EXPECT_FALSE(status);
    runner.RunFor(0.2f);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, DependencyStatus::Available);
    EXPECT_NE(sdk->App(), nullptr);
}

TEST_F(AnalyticsSdkTest, MissingDependenciesFailTheCheckAndDropEvents) {
    // Set when the fixture has already built the SDK, so the status must be picked up later than
    // construction.
    ps::test::ScopedEnv env("POWERSPIRE_ANALYTICS_DEPENDENCY_STATUS", "UnavailableMissing");
    std::optional<DependencyStatus> status;
    sdk->CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    runner.RunFor(0.5f);
    ASSERT_TRUE(status);
    EXPECT_EQ(ps::DependencyStatusName(*status), "UnavailableMissing");
    EXPECT_EQ(sdk->App(), nullptr);

    ps::log::Capture capture;
    sdk->LogEvent("fb_ad_prompt");
    sdk->LogEvent("fb_ad_start");
    // Two events are dropped but only one warning is expected, so a game that logs constantly does
    // not flood the log.
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "not available (UnavailableMissing)"), 1);
    EXPECT_TRUE(ps::test::ReadEventLines(events.File()).empty());
}

TEST_F(AnalyticsSdkTest, EventsAreWrittenWithTypedParamsAndBadNamesAreRefused) {
    ps::log::Capture capture;
    sdk->LogEvent("fb_session_result",
                  {EventParam::Long("fb_session", 3), EventParam::Double("fb_session_duration", 1.5),
                   EventParam::String("bad name", "x")});
    for (const char* bad :
         {"", "9lives", "firebase_open", "has-dash", "a_name_that_is_far_longer_than_forty_chars"})
        sdk->LogEvent(bad);
    std::vector<std::string> names;
    names.reserve(30);
    for (int i = 0; i < 30; ++i) names.push_back("p" + std::to_string(i));
    std::vector<EventParam> many;
    many.reserve(30);
    for (int i = 0; i < 30; ++i) many.push_back(EventParam::Long(names[static_cast<size_t>(i)], i));
    sdk->LogEvent("many", many);

    const auto lines = ps::test::ReadEventLines(events.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "firebase");
    EXPECT_EQ(ps::test::ParamTexts(lines[0]),
              (std::vector<std::string>{"fb_session=long:3", "fb_session_duration=double:1.5"}));
    EXPECT_EQ(lines[1]["params"].size(), 25u);
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "is not valid; the event is dropped"), 5);
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "is not valid; the parameter is dropped"), 1);
}

TEST_F(AnalyticsSdkTest, UserPropertiesAreKeptAndCheckedLikeTheService) {
    sdk->SetUserProperty("target_user", "non-organic");
    sdk->SetUserProperty("device_model", "x86_64 Linux");
    sdk->SetUserProperty("device_model", "");  // removes it
    // A value of 37 characters is too long, and the 26 character name on the next line breaks the
    // limit of 24. Refused properties read back as absent, the same as the one removed with an
    // empty value.
    sdk->SetUserProperty("target_campaign_id", std::string(37, 'c'));
    sdk->SetUserProperty("a_name_longer_than_24chars", "v");
    EXPECT_EQ(sdk->UserProperty("target_user"), "non-organic");
    EXPECT_EQ(sdk->UserProperty("device_model"), std::nullopt);
    EXPECT_EQ(sdk->UserProperty("target_campaign_id"), std::nullopt);
    EXPECT_EQ(sdk->UserProperty("a_name_longer_than_24chars"), std::nullopt);
}

TEST_F(AnalyticsSdkTest, FetchedValuesCountOnlyAfterActivationAndOutliveTheRun) {
    ps::test::ScopedEnv url(
        "POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL",
        WriteRemote(R"({"banner_interval": 45, "force_update": true, "game_data": {"Levels": []},
                                            "store_link": "https://store.example/app", "empty": null})"));
    sdk->SetDefaultsAsync(
        {ConfigDefault::Number("banner_interval", 30.0), ConfigDefault::Boolean("force_update", false),
         ConfigDefault::Integer("app_open_ads_from_session", 0)},
        {});
    // Defaults are also applied asynchronously, so they need a few frames before they can be read.
    // No callback was passed here, so there is none to wait for.
    Step(2);
    EXPECT_EQ(sdk->GetValue("banner_interval").DoubleValue(), 30.0);
    EXPECT_EQ(sdk->GetValue("banner_interval").source, ConfigValueSource::Default);

    std::optional<TaskResult> fetch, activate;
    sdk->FetchAsync(0, [&](const TaskResult& r) { fetch = r; });
    ASSERT_TRUE(StepUntil([&] { return fetch.has_value(); }));
    EXPECT_TRUE(fetch->IsCompletedSuccessfully()) << fetch->error;
    EXPECT_EQ(sdk->GetValue("banner_interval").DoubleValue(), 30.0);  // not active yet
    EXPECT_FALSE(std::filesystem::exists(dir / AnalyticsSdk::kCacheFileName))
        << "the cache is written once, at activation";

    sdk->ActivateAsync([&](const TaskResult& r) { activate = r; });
    ASSERT_TRUE(StepUntil([&] { return activate.has_value(); }));
    EXPECT_TRUE(activate->changed);
    EXPECT_EQ(sdk->GetValue("banner_interval").DoubleValue(), 45.0);
    EXPECT_TRUE(sdk->GetValue("force_update").BooleanValue());
    // An object in the remote configuration is returned as compact JSON text, without the space
    // that followed the colon in the file.
    EXPECT_EQ(sdk->GetValue("game_data").StringValue(), R"({"Levels":[]})");
    // The remote file does not mention this key, so activation leaves its default in place. A key
    // known to neither side, like the next one, gives empty text with the source Static.
    EXPECT_EQ(sdk->GetValue("app_open_ads_from_session").LongValue(), 0);
    EXPECT_EQ(sdk->GetValue("latest_version").StringValue(), "");
    EXPECT_EQ(sdk->GetValue("latest_version").source, ConfigValueSource::Static);

    // The first SDK is destroyed before the second is built on the same cache file. The new one
    // gets no defaults and no fetch, so a Remote value can only come from the cache.
    sdk.reset();
    sdk = Make();  // the next run: activated values come from the cache before any fetch
    EXPECT_EQ(sdk->GetValue("store_link").StringValue(), "https://store.example/app");
    EXPECT_EQ(sdk->GetValue("store_link").source, ConfigValueSource::Remote);
}

TEST_F(AnalyticsSdkTest, AFailedFetchStillLetsTheChainFinishOnDefaults) {
    struct Case {
        const char* remote;  // nullptr: no address set
        const char* error;
    };
    for (const Case c : {Case{nullptr, "no remote configuration address"},
                         Case{"[1, 2]", "not a JSON object"}, Case{"{broken", "not valid JSON"}}) {
        // Left empty when the case has no address; otherwise the variable is set for this round
        // only and restored before the next.
        std::optional<ps::test::ScopedEnv> url;
        if (c.remote) url.emplace("POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL", WriteRemote(c.remote));
        const auto results = Chain({ConfigDefault::Number("swap_interval", 30.0)});
        ASSERT_EQ(results.size(), 3u);
        EXPECT_TRUE(results[0].IsCompletedSuccessfully());
        EXPECT_TRUE(results[1].IsFaulted());
        EXPECT_NE(results[1].error.find(c.error), std::string::npos) << results[1].error;
        // Activation after a failed fetch still completes. It reports that nothing changed, and
        // the default of 30 remains readable.
        EXPECT_FALSE(results[2].IsCanceled());
        EXPECT_FALSE(results[2].changed);
        EXPECT_EQ(sdk->GetValue("swap_interval").DoubleValue(), 30.0);
    }
}

TEST(ConfigValueTest, ReadsTextAsTheTypesTheGameAsksFor) {
    struct Case {
        const char* text;
        double asDouble;
        int64_t asLong;
        bool asBool;
    };
    // Whole numbers drop the fraction, so "30.75" gives 30. Spaces around a number are ignored,
    // and text that is no number, or is too large for a double like "1e400", gives 0. "30" is not
    // true although "1" is.
    for (const Case c : {Case{"30", 30, 30, false}, Case{"30.75", 30.75, 30, false}, Case{"true", 0, 0, true},
                         Case{"YES", 0, 0, true}, Case{"1", 1, 1, true}, Case{"", 0, 0, false},
                         Case{"abc", 0, 0, false}, Case{" -7 ", -7, -7, false}, Case{"1e400", 0, 0, false}}) {
        const ps::ConfigValue v{c.text};
        EXPECT_EQ(v.DoubleValue(), c.asDouble) << c.text;
        EXPECT_EQ(v.LongValue(), c.asLong) << c.text;
        EXPECT_EQ(v.BooleanValue(), c.asBool) << c.text;
    }
}

TEST_F(AnalyticsSdkTest, AnAnswerPastItsLimitOrABadTimeOutIsReported) {
    // The body is 7 + 3000 + 2 = 3009 bytes, over the limit of 2048 set next, which the error
    // reports as 2 KiB.
    ps::test::ScopedEnv url("POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL",
                            WriteRemote(R"({"k": ")" + std::string(3000, 'v') + "\"}"));
    ps::test::ScopedEnv limit("POWERSPIRE_ANALYTICS_MAX_CONFIG_BYTES", "2048");
    ps::test::ScopedEnv timeout("POWERSPIRE_ANALYTICS_FETCH_TIMEOUT_SECONDS", "-4");
    ps::log::Capture capture;
    const auto results = Chain({});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[1].IsFaulted());
    EXPECT_NE(results[1].error.find("larger than its limit of 2 KiB"), std::string::npos) << results[1].error;
    // The negative time-out is only reported. The fetch still runs, since it fails on the size of
    // the answer and not on the time-out.
    EXPECT_TRUE(capture.Contains("analytics.fetch_timeout_seconds -4 is not a time-out"));
    EXPECT_EQ(sdk->GetValue("k").StringValue(), "");
}
