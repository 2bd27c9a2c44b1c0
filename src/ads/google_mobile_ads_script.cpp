#include "ads/google_mobile_ads_script.h"

#include <limits>

#include "ads/app_open_ad_manager.h"
#include "ads/launch_lobby.h"
#include "analytics/firebase_manager.h"
#include "analytics/tracking_manager.h"
#include "platform/core/container.h"
#include "platform/log/log.h"
#include "platform/sdk/app_open_ad_sdk.h"
#include "platform/services/preference_store.h"
#include "platform/services/preference_transaction.h"
#include "platform/settings/settings.h"

namespace ps {

void GoogleMobileAdsScript::Inject(Container& container) {
    preferences = container.TryResolve<PreferenceStore>();
    clock = container.TryResolve<WallClock>();
    notifier = container.TryResolve<AppStateEventNotifier>();
    std::string unitId;
    if (auto* settings = container.TryResolve<Settings>()) unitId = AppOpenAdSdk::ReadUnitId(*settings);
    AppOpenAdManager::Instance().Use(container.TryResolve<AppOpenAdSdk>(), clock ? clock : &ownClock, unitId,
                                     container.TryResolve<TrackingManager>());
    if (auto* firebase = container.TryResolve<FirebaseManager>()) {
        firebase->googleMobileAds = this;
        firebaseObject = firebase->gameObject().Ref();
    }
}

GoogleMobileAdsScript::~GoogleMobileAdsScript() {
    if (GameObject* object = firebaseObject.Get())
        if (auto* firebase = object->GetComponent<FirebaseManager>();
            firebase && firebase->googleMobileAds == this)
            firebase->googleMobileAds = nullptr;
}

void GoogleMobileAdsScript::InitAppOpen() {
    if (!preferences) {
        log::Error("GoogleMobileAdsScript: no preference store is bound; no app open ads this launch");
        return;
    }
    today = (clock ? *clock : ownClock).LocalToday();
    // No launch was ever counted: the person opens the game for the first time.
    const bool firstVisit = !preferences->HasKey(KEY_DATETIME);
    const CalendarDate last =
        CalendarDate::Parse(preferences->GetString(KEY_DATETIME, CalendarDate{}.ToString()))
            .value_or(CalendarDate{});
    int32_t count = preferences->GetInt(KEY_SESSION, 1);
    {
        PreferenceTransaction together(*preferences);  // the day and its count
        if (today != last) {
            preferences->SetString(KEY_DATETIME, today.ToString());
            count = 1;
        } else if (count < std::numeric_limits<int32_t>::max()) {
            ++count;
        }
        preferences->SetInt(KEY_SESSION, count);
        preferences->Save();
        if (!together.Commit()) log::Warning("GoogleMobileAdsScript: the launch count could not be saved");
    }

    const FirebaseManager* firebase = FirebaseManager::Instance();
    const int32_t from = firebase ? firebase->GetAppOpenFromSession() : 0;
    log::Info("App open ads: launch " + std::to_string(count) + " of the day, shown from launch " +
              std::to_string(from));
    if (count < from) return;
    AppOpenAdManager::Instance().SetFirstVisit(firstVisit);

    AppOpenAdManager::Instance().LoadAd([] {
        // The configuration may come late: over a level or another screen the ad waits for the next
        // return to the foreground.
        const LaunchLobby* lobby = Current<LaunchLobby>();
        if (lobby && !lobby->LaunchStillAtLobby()) {
            log::Info("App open ad: the launch has left the lobby; the ad waits for the next return");
            return;
        }
        AppOpenAdManager::Instance().ShowAdIfAvailable();
    });
    if (notifier && !stateSubscription.IsActive())
        stateSubscription =
            notifier->AppStateChanged.Subscribe([this](AppState state) { OnAppStateChanged(state); });
}

void GoogleMobileAdsScript::OnAppStateChanged(AppState state) {
    log::Info("App State is " + std::string(AppStateName(state)));
    if (state == AppState::Foreground) AppOpenAdManager::Instance().ShowAdIfAvailable();
}

}  // namespace ps
