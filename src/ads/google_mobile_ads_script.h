#pragma once
// Starts the app-open advertisements once per launch, when the remote configuration is in: counts
// the launches of the calendar day in the preference store and, from the launch named by
// "app_open_ads_from_session", loads an app-open ad (shown as soon as it arrives) and shows the
// preloaded one whenever the app comes back to the foreground. Main thread only.
#include "analytics/app_open_starter.h"
#include "platform/core/object_ref.h"
#include "platform/sdk/app_state_event_notifier.h"
#include "platform/time/wall_clock.h"

namespace ps {

class AppOpenAdSdk;
class Container;
class PreferenceStore;
class Settings;

class GoogleMobileAdsScript : public AppOpenStarter {
  public:
    static constexpr const char* KEY_DATETIME = "last_datetime";
    static constexpr const char* KEY_SESSION = "sessions_per_day";

    /// Today's local date, taken by InitAppOpen.
    CalendarDate today;

    /// Takes the preference store, the wall clock, the app-open SDK, the application-state notifier,
    /// the settings and the tracking fan-out from the container, and hands itself to FirebaseManager.
    void Inject(Container& container);
    ~GoogleMobileAdsScript() override;

    /// Counts this launch of the day; from the configured launch on, loads and shows an app-open ad
    /// and listens to the application state.
    void InitAppOpen() override;
    /// Logs "App State is <state>"; the foreground shows the preloaded ad when there is one.
    void OnAppStateChanged(AppState state);

  private:
    PreferenceStore* preferences = nullptr;
    const WallClock* clock = nullptr;
    WallClock ownClock;  // used when none is bound
    AppStateEventNotifier* notifier = nullptr;
    ScopedSubscription stateSubscription;
    ObjectRef firebaseObject;
};

}  // namespace ps
