// App-open advertisements on a stepped wall clock: launches counted per day, the four-hour life of
// a loaded ad, and the application state coming and going. Each launch is a fresh scene sharing
// one preference store, as the game's starts do.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "ads/app_open_ad_manager.h"
#include "ads/google_mobile_ads_script.h"
#include "analytics/firebase_manager.h"
#include "analytics/tracking_manager.h"
#include "platform/core/container.h"
#include "platform/core/headless_runner.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/app_open_ad_sdk.h"
#include "platform/sdk/app_open_house_ad.h"
#include "platform/sdk/app_state_event_notifier.h"
#include "platform/sdk/event_log.h"
#include "platform/services/memory_preferences.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"
#include "platform/time/wall_clock.h"
#include "platform/ui/localized_text.h"
#include "support/real_wait.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

using namespace std::chrono_literals;

// One start of the game with the services app-open ads need, run until the remote values are in.
struct Launch {
    Launch(ps::PreferenceStore& preferences, ps::WallClock& clock, const std::filesystem::path& dir,
           ps::AppOpenAdConfig config, ps::AdPlayMode mode)
        : events(dir / ps::EventLog::kFileName), appOpen(runner.engine(), config, mode) {
        auto& c = runner.engine().container();
        c.BindInstance(preferences);
        c.BindInstance(settings);
        c.BindInstance(analytics);
        c.BindInstance(appOpen);
        c.BindInstance(notifier);
        c.BindInstance(clock);
        firebase = &c.BindComponentOnNewObject<FirebaseManager>();
        tracking = &c.BindComponentOnNewObject<TrackingManager>();
        c.BindSingle<ps::GoogleMobileAdsScript>();
        tracking->LogAdStart.Add([this](const std::string& placement, const std::string&, int) {
            if (placement == "AppOpenAds") ++appOpenStarts;
        });
        fetched = ps::test::RunUntilReal(runner, [&] { return firebase->configFetched; });
    }
    ~Launch() {
        runner.scene().DestroyAll();
        runner.engine().container().Clear();
    }
    bool Showing() const { return appOpen.showingAd() != nullptr; }

    // Members are destroyed from the bottom up, so the runner, whose engine the SDK objects were
    // built on, goes last.
    ps::HeadlessRunner runner{99};
    ps::Settings settings;
    ps::EventLog events;
    ps::WebRequests web{runner.engine().mainThread()};
    ps::AnalyticsSdk analytics{runner.engine(), settings, events, web};
    ps::AppOpenAdSdk appOpen;
    ps::AppStateEventNotifier notifier{runner.input()};
    FirebaseManager* firebase = nullptr;
    TrackingManager* tracking = nullptr;
    int appOpenStarts = 0;
    bool fetched = false;
};

class AppOpenAds : public ::testing::Test {
  protected:
    AppOpenAds() {
        // Noon UTC: the same calendar day in every time zone a test machine is likely to use.
        clock.Freeze(std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + 12h);
        FromSession(0);
    }
    /// The remote configuration's "app_open_ads_from_session".
    void FromSession(int first) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the next launch reads it. Each launch fetches it anew, so a threshold has to be
        // written before Start.
        std::ofstream(dir / "config.json") << "{\"app_open_ads_from_session\": " << first << "}";
    }
    std::unique_ptr<Launch> Start(ps::AppOpenAdConfig config = {.loadSeconds = 0.1, .durationSeconds = 0.5},
                                  ps::AdPlayMode mode = ps::AdPlayMode::AutoPlay) {
        // The old launch has to go before the new one is built. Left to the assignment in the
        // tests, it would be destroyed afterwards, and its destructor resets the singletons, which
        // by then would belong to the new launch.
        launch.reset();
        auto started = std::make_unique<Launch>(preferences, clock, dir.Path(), config, mode);
        EXPECT_TRUE(started->fetched);
        return started;
    }
    /// Runs until the launch's own ad has come and gone and the next one is preloaded.
    void SettleWithAPreloadedAd(Launch& l) {
        // Waits for the showing first, because a manager that has not begun yet could also report
        // that it is not busy. With 0.1 s to load and 0.5 s on screen, the 10 s limits are ample.
        ASSERT_TRUE(l.runner.RunUntil([&] { return l.Showing(); }, 10));
        ASSERT_TRUE(l.runner.RunUntil([&] { return !ps::AppOpenAdManager::Instance().IsBusy(); }, 10));
        ASSERT_TRUE(ps::AppOpenAdManager::Instance().IsAdAvailable());
    }
    void BackAndForth(Launch& l) {
        l.notifier.Notify(ps::AppState::Background);
        l.notifier.Notify(ps::AppState::Foreground);
        l.runner.Step(3);
    }

    // dir comes before url, whose initialiser builds the file address from it, and launch comes
    // last so that it is destroyed while the preferences and the clock it uses still exist.
    ps::test::TempDir dir;
    ps::test::ScopedEnv url{"POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL",
                            "file://" + (dir / "config.json").string()};
    ps::MemoryPreferences preferences;
    ps::WallClock clock;
    std::unique_ptr<Launch> launch;
};

TEST_F(AppOpenAds, WithThresholdTwoTheFirstLaunchOfTheDayShowsNothingAndTheSecondShows) {
    FromSession(2);
    launch = Start();
    launch->runner.RunFor(2);
    // The first launch counts 1, below the threshold of 2, so not even a load is made. The second
    // finds that 1 in the shared preferences and raises it to 2, which is enough.
    EXPECT_EQ(launch->appOpen.LoadCount(), 0);
    EXPECT_EQ(preferences.GetInt("sessions_per_day"), 1);
    EXPECT_EQ(preferences.GetString("last_datetime"), "2026-06-15");

    launch = Start();
    EXPECT_EQ(preferences.GetInt("sessions_per_day"), 2);
    EXPECT_TRUE(launch->runner.RunUntil([&] { return launch->Showing(); }, 5));
    EXPECT_EQ(launch->appOpenStarts, 1);
}

// The key of the welcome line of the app-open advertisement on screen.
std::string WelcomeKey(const Launch& l) {
    const ps::AppOpenHouseAd* ad = l.appOpen.showingAd();
    if (!ad) return "(no ad)";
    for (ps::ui::LocalizedText* text : ad->GetComponentsInChildren<ps::ui::LocalizedText>(true))
        if (text->gameObject().name == "Welcome") return text->key();
    return "(no welcome)";
}

TEST_F(AppOpenAds, AFirstLaunchIsWelcomedAsOneAndEveryLaterShowingAsAReturn) {
    launch = Start({.loadSeconds = 0.1}, ps::AdPlayMode::Interactive);
    ASSERT_TRUE(launch->runner.RunUntil([&] { return launch->Showing(); }, 5));
    EXPECT_EQ(WelcomeKey(*launch), "ad.welcome_first");
    // Back from the background in the same session: the person has been here.
    ASSERT_TRUE(launch->appOpen.showingAd()->Close());
    ASSERT_TRUE(launch->runner.RunUntil([&] { return !ps::AppOpenAdManager::Instance().IsBusy(); }, 5));
    ASSERT_TRUE(ps::AppOpenAdManager::Instance().IsAdAvailable());
    BackAndForth(*launch);
    ASSERT_TRUE(launch->runner.RunUntil([&] { return launch->Showing(); }, 5));
    EXPECT_EQ(WelcomeKey(*launch), "ad.welcome");
    launch->appOpen.showingAd()->Close();

    launch = Start({.loadSeconds = 0.1}, ps::AdPlayMode::Interactive);
    ASSERT_TRUE(launch->runner.RunUntil([&] { return launch->Showing(); }, 5));
    EXPECT_EQ(WelcomeKey(*launch), "ad.welcome");
}

TEST_F(AppOpenAds, ANewDayOrAnUnreadableDateStartsTheCountAgain) {
    struct Case {
        const char* storedDate;
        int storedCount;
        int expected;
    };
    FromSession(2);
    // A later date resets the count just as an earlier one does; only the current day carries on,
    // 7 becoming 8. The resets give 1, under the threshold of 2, so those launches load nothing.
    for (const Case c : {Case{"2099-01-01", 7, 1}, Case{"2026-06-14", 7, 1}, Case{"yesterday", 7, 1},
                         Case{"2026-06-15", 7, 8}}) {
        preferences.SetString("last_datetime", c.storedDate);
        preferences.SetInt("sessions_per_day", c.storedCount);
        launch = Start();
        EXPECT_EQ(preferences.GetInt("sessions_per_day"), c.expected) << c.storedDate;
        EXPECT_EQ(preferences.GetString("last_datetime"), "2026-06-15") << c.storedDate;
        launch->runner.RunFor(0.5f);
        EXPECT_EQ(launch->appOpen.LoadCount() > 0, c.expected >= 2) << c.storedDate;
    }
}

TEST_F(AppOpenAds, APreloadedAdIsShownOnResumeUntilItIsFourHoursOld) {
    struct Case {
        std::chrono::minutes age;
        bool shown;
    };
    // The clock is frozen while the ad loads, so its age is exactly the advance: 239 minutes still
    // shows, 240 is already too old. The clock is not rewound between cases, but noon plus 479
    // minutes is 19:59 on the same day.
    for (const Case c : {Case{239min, true}, Case{240min, false}}) {
        launch = Start();
        SettleWithAPreloadedAd(*launch);
        const int loads = launch->appOpen.LoadCount();
        clock.Advance(c.age);
        BackAndForth(*launch);
        EXPECT_EQ(launch->Showing(), c.shown) << c.age.count() << " min";
        EXPECT_EQ(launch->appOpenStarts, c.shown ? 2 : 1) << c.age.count() << " min";
        EXPECT_EQ(launch->appOpen.LoadCount(), loads) << "a stale ad is not replaced until the next load";
    }
}

TEST_F(AppOpenAds, AnAdHandedToTheScreenIsNotShownTwiceBeforeItReportsItself) {
    ps::log::Capture capture;
    launch = Start();
    SettleWithAPreloadedAd(*launch);
    ps::AppOpenAdManager::Instance().ShowAdIfAvailable();
    ps::AppOpenAdManager::Instance().ShowAdIfAvailable();  // same frame: its opened event is still on the way
    launch->runner.Step(3);
    // One start for the launch's own ad and one for the pair of calls.
    EXPECT_EQ(launch->appOpenStarts, 2);
    EXPECT_TRUE(launch->Showing());
    EXPECT_FALSE(capture.Contains("Failed to present the ad"));
}

TEST_F(AppOpenAds, AForegroundEventWhileTheAdIsOnScreenDoesNothing) {
    ps::log::Capture capture;
    // Without AutoPlay the ad stays up until the test closes it, which leaves time for a
    // background and foreground pair.
    launch = Start({.loadSeconds = 0.1}, ps::AdPlayMode::Interactive);
    ASSERT_TRUE(launch->runner.RunUntil([&] { return ps::AppOpenAdManager::Instance().IsShowingAd; }, 5));
    ps::AppOpenHouseAd* shown = launch->appOpen.showingAd();
    const int loads = launch->appOpen.LoadCount();
    BackAndForth(*launch);
    EXPECT_EQ(launch->appOpen.showingAd(), shown);
    EXPECT_EQ(launch->appOpenStarts, 1);
    EXPECT_EQ(launch->appOpen.LoadCount(), loads);
    EXPECT_TRUE(capture.Contains("App State is Background"));
    EXPECT_TRUE(capture.Contains("App State is Foreground"));
    for (const char* line : {"Displayed app open ad", "Recorded ad impression",
                             "Received paid event. (currency: USD, value: 9000"})
        EXPECT_EQ(capture.Count(ps::log::Level::Info, line), 1) << line;

    // The person closes it: the next one is loaded and waits for the next return to the app.
    ASSERT_TRUE(shown->Close());
    ASSERT_TRUE(launch->runner.RunUntil([&] { return !ps::AppOpenAdManager::Instance().IsBusy(); }, 5));
    EXPECT_TRUE(capture.Contains("Closed app open ad"));
    // The single extra load is the replacement, kept for the next resume instead of being shown.
    EXPECT_EQ(launch->appOpen.LoadCount(), loads + 1);
    EXPECT_FALSE(launch->Showing());
}

TEST_F(AppOpenAds, LoadAndPresentFailuresAreLoggedAndOnlyAFailedShowingLoadsAgain) {
    ps::log::Capture capture;
    launch = Start({.fill = 0, .loadSeconds = 0.1});
    launch->runner.RunFor(1);
    EXPECT_EQ(capture.Count(ps::log::Level::Info, "Failed to load the ad. (reason: No fill)"), 1);
    EXPECT_EQ(launch->appOpen.LoadCount(), 1) << "nothing retries by itself";

    launch = Start({.loadSeconds = 0.1, .displayFailureRate = 1});
    launch->runner.RunFor(1);
    EXPECT_TRUE(capture.Contains("Failed to present the ad (reason: The ad failed to present)"));
    EXPECT_FALSE(launch->Showing());
    // Two loads: the ad that failed and its replacement. At 0.1 s a load, a replacement that was
    // itself shown would have failed too and pushed the count higher within the second.
    EXPECT_EQ(launch->appOpen.LoadCount(), 2) << "the failed ad is replaced";
}

}  // namespace
