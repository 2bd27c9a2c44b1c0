// The game against powerspire-services over real HTTP: remote values and documents at start-up,
// the forced update, a server that is down, slow or broken, and the conversion lookup across starts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "ads/app_open_ad_manager.h"
#include "analytics/check_force_update.h"
#include "analytics/firebase_manager.h"
#include "boot/game_scene.h"
#include "data/game_data_manager.h"
#include "platform/core/headless_runner.h"
#include "platform/core/transform.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/sdk/app_open_ad_sdk.h"
#include "platform/sdk/app_state_event_notifier.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "support/real_wait.h"
#include "support/scoped_env.h"
#include "support/services_process.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

// One start of the game on its own engine, run until the remote configuration is in.
struct Start {
    Start(ps::Settings& settings, ps::PreferenceStore& preferences, const std::filesystem::path& dir)
        : game(runner.engine(), settings, preferences,
               {.dirs = ps::UserDirs(dir), .assetsDir = ps::ResolveAssetsDir()}) {
        fetched = ps::test::RunUntilReal(runner, [] {
            const FirebaseManager* firebase = FirebaseManager::Instance();
            return firebase && firebase->configFetched;
        });
        runner.Step(5);
    }
    FirebaseManager& Firebase() { return *FirebaseManager::Instance(); }
    ps::GameObject* UpdateScreen() {
        return runner.scene().FindObjectOfType<CheckForceUpdate>()->forceUpdateScreen.Get();
    }

    // Must stay above the game: members are built in order, and the game's constructor takes this
    // runner's engine.
    ps::HeadlessRunner runner{5};
    GameScene game;
    bool fetched = false;
};

class RemoteServices : public ::testing::Test {
  protected:
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. It may be rewritten while the server runs, and the next start then gets
    // the new values.
    void WriteConfig(const nlohmann::json& values) { std::ofstream(dir / "config.json") << values.dump(); }
    void Serve(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--config", (dir / "config.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The process has to be up first, because the address published on the next line is asked
        // from it.
        server.emplace(args);
        url.emplace("POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL", server->ConfigUrl());
    }

    ps::test::TempDir dir;
    // One second is shorter than the 3 second delay of the "slow" server below, which therefore
    // counts as no answer.
    ps::test::ScopedEnv quickFetch{"POWERSPIRE_ANALYTICS_FETCH_TIMEOUT_SECONDS", "1"};
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    // Optional, so that a test can write its files first or make a start with no server at all.
    std::optional<ps::test::ServicesProcess> server;
    std::optional<ps::test::ScopedEnv> url;
};

TEST_F(RemoteServices, RemoteValuesAndDocumentsReplaceTheDefaultsAndAChangeArrivesAtTheNextStart) {
    // A level document of the built-in version with fewer levels, so its arrival shows.
    std::ifstream builtIn(ps::ResolveAssetsDir() / "catalog" / "levels.json");
    nlohmann::ordered_json levels = nlohmann::ordered_json::parse(builtIn);
    // Keeps indexes 0 to 39, hence the 40 levels expected further down.
    levels["Levels"].erase(levels["Levels"].begin() + 40, levels["Levels"].end());
    std::ofstream(dir / "levels.json") << levels.dump();
    WriteConfig({{"banner_interval", 12},
                 {"continue_interval", 7.5},
                 {"app_open_ads_from_session", 3},
                 {"items_ads_required", R"({"skin_a":3,"skin_b":"4","skin_c":"many"})"},
                 {"latest_version", "99.1"}});
    // Comes after both files are written, since their paths are handed to the process here.
    Serve({"--document", "game_data=" + (dir / "levels.json").string()});
    ps::log::Capture capture;
    {
        Start start(settings, preferences, dir.Path());
        ASSERT_TRUE(start.fetched);
        ASSERT_TRUE(start.runner.RunUntil([&] { return capture.Contains("Banner refresh time = 12"); }, 10));
        FirebaseManager& firebase = start.Firebase();
        EXPECT_DOUBLE_EQ(firebase.GetBannerRefreshTime(), 12);
        EXPECT_FLOAT_EQ(firebase.GetContinueAdInterval(), 7.5f);
        // This value was not in the served configuration, so its default stays beside the remote
        // ones.
        EXPECT_FLOAT_EQ(firebase.GetSwapAdInterval(), 30.0f);
        EXPECT_EQ(firebase.GetAppOpenFromSession(), 3);
        // The number 3 and the text "4" are both read as counts; "many" is no number, so its entry
        // is left out and not stored as 0.
        EXPECT_EQ(firebase.GetItemsAdsRequired(),
                  (std::map<std::string, int32_t>{{"skin_a", 3}, {"skin_b", 4}}));
        EXPECT_TRUE(firebase.GetUpdateVersionCheck());
        // A newer latest_version does not force an update by itself; force_update was not served.
        EXPECT_FALSE(firebase.CanForceUpdate());
        EXPECT_TRUE(ps::test::RunUntilReal(start.runner, [] {
            return GameDataManager::Instance()->GetAllLevel() == 40;
        })) << "the fetched levels are read on a worker and put in use a few frames later";
        EXPECT_TRUE(preferences.HasKey("RemoteGameData"));
    }
    // Only the file changes here. The server keeps running and the first game has already been
    // destroyed with its scope.
    WriteConfig({{"banner_interval", 20}});
    Start next(settings, preferences, dir.Path());
    ASSERT_TRUE(next.fetched);
    // The capture spans both starts, but the first one was served 12, so a line with 20 comes from
    // the second.
    EXPECT_TRUE(next.runner.RunUntil([&] { return capture.Contains("Banner refresh time = 20"); }, 10));
}

TEST_F(RemoteServices, ForceUpdateBlocksTheGameBehindTheUpdateScreenWhoseButtonOpensTheStore) {
    WriteConfig({{"force_update", true}, {"store_link", "https://store.example/powerspire"}});
    Serve();
    ps::log::Capture capture;
    Start start(settings, preferences, dir.Path());
    ASSERT_TRUE(start.fetched);
    ps::GameObject* screen = start.UpdateScreen();
    ASSERT_TRUE(screen && screen->activeInHierarchy());
    ps::Transform* button = screen->transform().Find("Backdrop/Panel/UpdateButton");
    ASSERT_TRUE(button);
    start.runner.TapAt(ps::ui::RectTransformUtility::LocalPointToScreenPoint(
        ps::ui::EnsureRectTransform(button->gameObject()), {0, 0}));
    start.runner.Step(2);
    // The link in the log is the one served as store_link, so the button uses the remote value.
    EXPECT_TRUE(capture.Contains("Opening URL https://store.example/powerspire"));
    start.runner.RunFor(10);
    EXPECT_TRUE(screen->activeInHierarchy()) << "nothing hides the update screen";
}

// The next start names the document it has; the server answers 304 without a body and the game goes
// on with the values and the level document it keeps.
TEST_F(RemoteServices, AnUnchangedDocumentIsNotSentAgain) {
    std::ifstream builtIn(ps::ResolveAssetsDir() / "catalog" / "levels.json");
    nlohmann::ordered_json levels = nlohmann::ordered_json::parse(builtIn);
    levels["Levels"].erase(levels["Levels"].begin() + 40, levels["Levels"].end());
    std::ofstream(dir / "levels.json") << levels.dump();
    WriteConfig({{"banner_interval", 12}});
    Serve({"--document", "game_data=" + (dir / "levels.json").string()});
    ps::log::Capture capture;
    {
        Start first(settings, preferences, dir.Path());
        ASSERT_TRUE(first.fetched);
        EXPECT_FALSE(capture.Contains("the remote configuration is unchanged"));
    }
    Start next(settings, preferences, dir.Path());
    ASSERT_TRUE(next.fetched);
    EXPECT_TRUE(capture.Contains("the remote configuration is unchanged"));
    EXPECT_DOUBLE_EQ(next.Firebase().GetBannerRefreshTime(), 12);
    EXPECT_TRUE(
        ps::test::RunUntilReal(next.runner, [] { return GameDataManager::Instance()->GetAllLevel() == 40; }));
}

// The configuration arrives while a level is being played: the launch's app-open advertisement is
// loaded but waits for the player's next return to the foreground instead of covering the level.
TEST_F(RemoteServices, ALateConfigurationKeepsTheLaunchAdOffTheLevelUntilTheNextReturn) {
    ps::test::ScopedEnv fill{"POWERSPIRE_ADS_APP_OPEN_FILL", "1"};
    ps::test::ScopedEnv quickLoad{"POWERSPIRE_ADS_APP_OPEN_LOAD_SECONDS", "0.1"};
    WriteConfig({{"app_open_ads_from_session", 0}});
    Serve({"--delay", "0.3"});
    ps::log::Capture capture;
    ps::HeadlessRunner runner{5};
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    game.StartLevel(2);
    ASSERT_TRUE(ps::test::RunUntilReal(runner, [] { return FirebaseManager::Instance()->configFetched; }));
    ps::AppOpenAdSdk& appOpen = runner.engine().container().Resolve<ps::AppOpenAdSdk>();
    ASSERT_TRUE(runner.RunUntil([] { return ps::AppOpenAdManager::Instance().IsAdAvailable(); }, 5));
    runner.Step(30);
    EXPECT_EQ(appOpen.showingAd(), nullptr) << "nothing covers the level";
    EXPECT_TRUE(capture.Contains("the launch has left the lobby"));
    ps::AppStateEventNotifier& state = runner.engine().container().Resolve<ps::AppStateEventNotifier>();
    state.Notify(ps::AppState::Background);
    state.Notify(ps::AppState::Foreground);
    runner.Step(3);
    EXPECT_NE(appOpen.showingAd(), nullptr) << "the next return to the game shows it";
}

// The remote values never arrive: the game starts on its defaults and frames go on meanwhile.
struct BrokenServer {
    // Becomes the test's name, so it has to be unique and made of letters, digits and underscores.
    const char* what;
    std::vector<std::string> switches;
    bool down;
};

class BrokenRemoteServices : public RemoteServices, public ::testing::WithParamInterface<BrokenServer> {};

TEST_P(BrokenRemoteServices, LeaveTheGameOnItsDefaults) {
    // Both values differ from the defaults checked below (30 and no forced update), so a remote
    // value that slipped through would show.
    WriteConfig({{"banner_interval", 12}, {"force_update", true}});
    Serve(GetParam().switches);
    // Stopped only after Serve has published the address, so the game asks a server that is no
    // longer there.
    if (GetParam().down) server->Stop();
    Start start(settings, preferences, dir.Path());
    ASSERT_TRUE(start.fetched) << "the chain ends on the defaults";
    // Start adds just five frames after the fetch has ended, so those cannot account for a count
    // above 20.
    EXPECT_GT(start.runner.time().frameCount, 20) << "frames went on while the request was out";
    EXPECT_DOUBLE_EQ(start.Firebase().GetBannerRefreshTime(), 30);
    EXPECT_FALSE(start.Firebase().CanForceUpdate());
    EXPECT_FALSE(start.UpdateScreen()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Servers, BrokenRemoteServices,
                         ::testing::Values(BrokenServer{"down", {}, true},
                                           BrokenServer{"slow", {"--delay", "3"}, false},
                                           BrokenServer{"failing", {"--status", "500"}, false},
                                           BrokenServer{"cut_off", {"--cut-body", "9"}, false}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

TEST_F(RemoteServices, TheLookupStoresTheCampaignOnceAndIsNeverAskedAgain) {
    constexpr const char* kToken = "LookupToken000000001";
    ps::test::ScopedEnv token{"POWERSPIRE_CONVERSION_LOOKUP_TOKEN", kToken};
    WriteConfig(nlohmann::json::object());
    std::ofstream(dir / "token") << kToken;
    // The attribution stand-in keeps its device id in the data directory: make it now to list it.
    std::string deviceId;
    {
        // Made only for the device id it leaves behind. No lookup address is set yet, and the id
        // must be known before the conversions file can be written.
        Start first(settings, preferences, dir.Path());
        deviceId =
            nlohmann::json::parse(std::ifstream(dir / "attribution.json")).at("deviceId").get<std::string>();
    }
    std::ofstream(dir / "conversions.json")
        << nlohmann::json{{deviceId, {{"mediasource", "spire_ads"}, {"campaign", "c-1"}}}}.dump();
    // The server gets the token from a file and the game from the environment; both hold the same
    // text.
    Serve({"--conversions", (dir / "conversions.json").string(), "--token-file", (dir / "token").string()});
    ps::test::ScopedEnv lookup{"POWERSPIRE_CONVERSION_LOOKUP_URL", server->address};
    // Begun after the first start, so the counts below cover only the starts that had a lookup
    // address.
    ps::log::Capture capture;
    {
        Start asked(settings, preferences, dir.Path());
        // Waits for the stored key and not just for the configuration, since the lookup is a
        // separate request.
        ASSERT_TRUE(
            ps::test::RunUntilReal(asked.runner, [&] { return preferences.HasKey("appsflyerCampaignID"); }));
    }
    EXPECT_EQ(preferences.GetString("appsflyerMediaSource"), "spire_ads");
    EXPECT_EQ(capture.Count(ps::log::Level::Info, "js="), 1);
    Start again(settings, preferences, dir.Path());
    ASSERT_TRUE(ps::test::RunUntilReal(again.runner, [&] { return capture.Contains("Has data()"); }));
    // The count covers both starts, so it stays at 1 only if the second start logged no further
    // answer.
    EXPECT_EQ(capture.Count(ps::log::Level::Info, "js="), 1) << "a marked device is not asked again";
}

}  // namespace
