// The privacy question of a first start: until it is answered nothing is recorded, no id is made and
// no advertisement shows while the game itself plays; an acceptance starts the recording, a refusal
// plays on with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/autoplay.h"
#include "boot/game_scene.h"
#include "boot/privacy_question.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/app_open_ad_sdk.h"
#include "platform/sdk/event_lines.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class Consent : public ::testing::Test {
  protected:
    bool RecordedAnything() const {
        for (const char* file : {"events.jsonl", "install_id", "attribution.json"})
            if (fs::exists(dir / file)) return true;
        return false;
    }
    bool AnAdIsUp() {
        auto& c = runner.engine().container();
        return c.Resolve<AdNetwork>().showingAd() || c.Resolve<AppOpenAdSdk>().showingAd();
    }

    ps::test::ScopedEnv fill{"POWERSPIRE_ADS_FILL", "1"};
    ps::test::ScopedEnv quickAds{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::ScopedEnv appOpenFill{"POWERSPIRE_ADS_APP_OPEN_FILL", "1"};
    ps::test::TempDir dir;
    HeadlessRunner runner{1234};
    Settings settings;
    MemoryPreferences preferences;
    GameSceneOptions options{
        .dirs = UserDirs(dir.Path()), .assetsDir = ResolveAssetsDir(), .consent = std::nullopt};
};

TEST_F(Consent, UntilTheQuestionIsAnsweredNothingIsRecordedMadeOrShown) {
    GameScene game(runner.engine(), settings, preferences, options);
    for (int frame = 0; frame < 900; ++frame) {
        runner.Step();
        ASSERT_FALSE(AnAdIsUp()) << "frame " << frame;
    }
    EXPECT_FALSE(RecordedAnything());
    EXPECT_FALSE(runner.engine().container().Resolve<AdNetwork>().IsInitialized());
    EXPECT_TRUE(PrivacyAnswerPoint(ConsentAnswer::Granted)) << "the question is still up";

    ASSERT_TRUE(AnswerPrivacyQuestion(runner, ConsentAnswer::Granted));
    EXPECT_FALSE(PrivacyAnswerPoint(ConsentAnswer::Granted)) << "the question has gone";
    EXPECT_EQ(preferences.GetString("PrivacyConsent"), "granted");
    runner.RunFor(2.0f);
    EXPECT_TRUE(fs::exists(dir / "install_id"));
    EXPECT_TRUE(fs::exists(dir / "attribution.json"));
    const auto lines = ps::test::ReadEventLines(dir / "events.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_FALSE(lines.front()["install_id"].get<std::string>().empty());
}

TEST_F(Consent, ADeclinedQuestionPlaysTwoLevelsAndWritesNothing) {
    GameScene game(runner.engine(), settings, preferences, options);
    std::ostringstream out;
    EXPECT_EQ(RunAutoplay(runner, 2, out, ConsentAnswer::Denied), 0) << out.str();
    EXPECT_EQ(out.str(), "privacy question: denied\nlevel 1: won, gold 50\nlevel 2: won, gold 110\n");
    EXPECT_EQ(preferences.GetString("PrivacyConsent"), "denied");
    EXPECT_TRUE(runner.engine().container().Resolve<AdNetwork>().IsInitialized()) << "house ads may show";
    EXPECT_FALSE(RecordedAnything());
    EXPECT_EQ(preferences.HasKey("af_session"), false) << "no session is counted for analytics";
}

TEST_F(Consent, AutoplayWithoutAnAnswerToGiveStopsAtTheQuestion) {
    GameScene game(runner.engine(), settings, preferences, options);
    std::ostringstream out;
    EXPECT_EQ(RunAutoplay(runner, 1, out), 1);
    EXPECT_NE(out.str().find("the privacy question is up"), std::string::npos) << out.str();
    EXPECT_FALSE(RecordedAnything());
}

}  // namespace
}  // namespace ps
