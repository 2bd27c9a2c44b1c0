#pragma once
// Loads and shows the app-open advertisement: one loaded ad at a time, good for four hours on the
// wall clock after it loaded, shown on request unless one is on screen; a dismissed or failed ad
// is replaced by a new load. The game scene makes the one instance before anything asks for it;
// without one, Instance() makes it on first use. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "foundation/instance_slot.h"
#include "platform/core/object_ref.h"
#include "platform/time/wall_clock.h"

namespace ps {

class AppOpenAd;
class AppOpenAdSdk;
class TrackingManager;

class AppOpenAdManager {
  public:
    /// Hours a loaded advertisement may be shown.
    static constexpr double kAdLifeHours = 4;

    /// The one instance: the newest one alive, else one made on first use.
    static AppOpenAdManager& Instance();

    /// Where ads come from, the clock their age is read on, the unit id (AD_UNIT_ID, a setting) and
    /// the tracking fan-out (may be null). `sdk` and `clock` must outlive their use here.
    void Use(AppOpenAdSdk* sdk, const WallClock* clock, std::string adUnitId, TrackingManager* tracking);

    /// True from the moment the ad reports it is on screen until it is dismissed.
    bool IsShowingAd = false;
    /// An ad is loaded and less than four hours old.
    bool IsAdAvailable() const;
    /// Loads unless an ad is available (then nothing happens, and `onLoadCompleted` is not called).
    /// `onLoadCompleted` runs after a successful load; a failed one is only logged.
    void LoadAd(std::function<void()> onLoadCompleted = {});
    /// Shows the loaded ad (reported to LogAdStart first) unless none is available or one is showing.
    void ShowAdIfAvailable();
    /// A load is under way or an ad is on its way to, or on, the screen.
    bool IsBusy() const;
    /// The loads from now on are for a person's first visit (until an ad has been shown).
    void SetFirstVisit(bool value) { firstVisit = value; }

    /// Becomes Instance() while it lives.
    AppOpenAdManager();
    /// Its ad's callbacks do nothing any more.
    ~AppOpenAdManager();
    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

  private:
    void Subscribe(const std::shared_ptr<AppOpenAd>& shown);
    void Drop();

    AppOpenAdSdk* sdk = nullptr;
    const WallClock* clock = nullptr;
    WallClock ownClock;  // used when none is given
    std::string AD_UNIT_ID;
    TrackingManager* tracking = nullptr;
    ObjectRef trackingObject;
    std::shared_ptr<AppOpenAd> ad;
    WallClock::TimePoint loadTime{};
    int loadsInFlight = 0;
    bool handedToScreen = false;  // Show was called and the ad has not gone yet
    bool firstVisit = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    foundation::InstanceSlot<AppOpenAdManager> slot;
};

}  // namespace ps
