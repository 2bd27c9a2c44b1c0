// The player's analytics and attribution data: recording that starts off and makes the install id
// only when allowed, and "Delete my data" leaving none of it behind, and the progress untouched.
#include "platform/sdk/personal_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/event_lines.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/event_uploader.h"
#include "platform/services/memory_preferences.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class PersonalDataTest : public ps::test::HarnessTest {
  protected:
    ps::test::TempDir dir;
    Settings settings;
    MemoryPreferences preferences;
    EventLog events{dir / EventLog::kFileName, EventLog::kDefaultRotateBytes, {}, {}, false};
    WebRequests web{engine().mainThread()};
    EventUploader uploads{engine(), settings, events, web, dir / "events.cursor"};
    AnalyticsSdk analytics{engine(), settings, events, web, dir / AnalyticsSdk::kCacheFileName};
    AttributionSdk attribution{engine(), settings, events, dir / AttributionSdk::kStateFileName};
    PersonalData personal{events,
                          uploads,
                          analytics,
                          attribution,
                          preferences,
                          dir / "install_id",
                          {"appsflyerCPI", "af_session"}};
};

TEST_F(PersonalDataTest, NothingIsRecordedOrMadeUntilAllowed) {
    events.Write("firebase", "fb_test", {});
    EXPECT_FALSE(fs::exists(events.File()));
    EXPECT_FALSE(fs::exists(dir / "install_id"));
    personal.Allow(true);
    events.Write("firebase", "fb_test", {});
    const auto lines = ps::test::ReadEventLines(events.File());
    ASSERT_EQ(lines.size(), 1u);
    std::ifstream kept(dir / "install_id");
    std::string installId;
    kept >> installId;
    EXPECT_EQ(lines[0]["install_id"], installId);
    personal.Allow(false);
    events.Write("firebase", "fb_test", {});
    EXPECT_EQ(ps::test::ReadEventLines(events.File()).size(), 1u);
}

TEST_F(PersonalDataTest, DeletingTakesEverythingOfTheRecordingAndLeavesTheProgress) {
    personal.Allow(true);
    events.Write("firebase", "fb_test", {});
    attribution.InitSDK("abcdefghijABCDEFGHIJ12", "com.powerspire.game", nullptr);
    attribution.StartSDK();
    std::ofstream(dir / "events.jsonl.1") << "{}\n";
    std::ofstream(dir / "events.cursor") << "{}";
    std::ofstream(dir / AnalyticsSdk::kCacheFileName) << "{}";
    preferences.SetString("appsflyerCPI", "0.5");
    preferences.SetInt("af_session", 4);
    preferences.SetString("PlayerData", "{}");
    for (const char* file : {"events.jsonl", "install_id", "attribution.json"})
        ASSERT_TRUE(fs::exists(dir / file));

    EXPECT_EQ(personal.Erase(), "");
    for (const char* file : {"events.jsonl", "events.jsonl.1", "events.cursor", "install_id",
                             "attribution.json", "remote_config.json"})
        EXPECT_FALSE(fs::exists(dir / file)) << file;
    EXPECT_FALSE(preferences.HasKey("appsflyerCPI"));
    EXPECT_FALSE(preferences.HasKey("af_session"));
    EXPECT_TRUE(preferences.HasKey("PlayerData")) << "the progress is not the recording's";
    EXPECT_TRUE(attribution.GetAppsFlyerId().empty());

    // The rest of the run records nothing, even when allowed again.
    personal.Allow(true);
    EXPECT_FALSE(personal.Recording());
    events.Write("firebase", "fb_test", {});
    attribution.SendEvent("af_test", {});
    EXPECT_FALSE(fs::exists(events.File()));
    EXPECT_FALSE(fs::exists(dir / "install_id"));
}

}  // namespace
}  // namespace ps
