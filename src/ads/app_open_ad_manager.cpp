#include "ads/app_open_ad_manager.h"

#include <chrono>

#include "ads/ads_trigger_manager.h"
#include "analytics/tracking_manager.h"
#include "model/ad_placements.h"
#include "platform/log/log.h"
#include "platform/sdk/app_open_ad_sdk.h"

namespace ps {
AppOpenAdManager& AppOpenAdManager::Instance() {
    if (AppOpenAdManager* held = foundation::InstanceSlot<AppOpenAdManager>::Get()) return *held;
    static AppOpenAdManager madeOnFirstUse;
    madeOnFirstUse.slot.Take(madeOnFirstUse);
    return madeOnFirstUse;
}

AppOpenAdManager::AppOpenAdManager() {
    slot.Take(*this);
}

AppOpenAdManager::~AppOpenAdManager() {
    *alive = false;
}

void AppOpenAdManager::Use(AppOpenAdSdk* sdk_, const WallClock* clock_, std::string adUnitId,
                           TrackingManager* tracking_) {
    sdk = sdk_;
    clock = clock_;
    AD_UNIT_ID = std::move(adUnitId);
    tracking = tracking_;
    trackingObject = tracking ? tracking->gameObject().Ref() : ObjectRef{};
    // A new scene starts afresh: what the last one loaded, and its callbacks, are forgotten.
    *alive = false;
    // Replacing the object expires the old tokens. An answer to an earlier load can then neither
    // store its ad nor take loadsInFlight below 0.
    alive = std::make_shared<bool>(true);
    ad.reset();
    IsShowingAd = false;
    loadsInFlight = 0;
    handedToScreen = false;
}

bool AppOpenAdManager::IsBusy() const {
    return loadsInFlight > 0 || handedToScreen || IsShowingAd;
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!ad) return false;
    const WallClock& now = clock ? *clock : ownClock;
    // The age is in fractional hours: 3 h 54 min gives 3.9 and passes, exactly 4 does not. An ad
    // that is too old counts as none, so LoadAd fetches another.
    const std::chrono::duration<double, std::ratio<3600>> age = now.UtcNow() - loadTime;
    return age.count() < kAdLifeHours;
}

void AppOpenAdManager::LoadAd(std::function<void()> onLoadCompleted) {
    if (IsAdAvailable()) return;
    if (!sdk) {
        log::Error("AppOpenAdManager: no app open ad SDK is bound; no ad is loaded");
        return;
    }
    const std::weak_ptr<bool> token = alive;
    ++loadsInFlight;
    sdk->Load(AD_UNIT_ID, ScreenOrientation::Portrait, AdRequest{.firstVisit = firstVisit},
              [this, token, onLoadCompleted = std::move(onLoadCompleted)](
                  std::shared_ptr<AppOpenAd> loaded, std::optional<AppOpenAdError> error) {
                  if (token.expired()) return;
                  --loadsInFlight;
                  if (error || !loaded) {
                      log::Info("Failed to load the ad. (reason: " +
                                (error ? error->GetMessage() : std::string()) + ")");
                      return;
                  }
                  ad = std::move(loaded);
                  loadTime = (clock ? *clock : ownClock).UtcNow();
                  if (onLoadCompleted) onLoadCompleted();
              });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || IsShowingAd) return;
    if (ad->shown) return;  // handed to the screen already; its opened event is on the way
    if (tracking && trackingObject.IsAlive())
        tracking->LogAdStart.Invoke(AdPlacements::AppOpenAds, TrackingManager::SessionText(),
                                    AdsTriggerManager::CurrentLevel());
    Subscribe(ad);
    handedToScreen = true;
    firstVisit = false;  // the person has been welcomed; a later showing is a return
    ad->Show();
}

void AppOpenAdManager::Drop() {
    ad.reset();
}

void AppOpenAdManager::Subscribe(const std::shared_ptr<AppOpenAd>& shown) {
    const std::weak_ptr<bool> token = alive;
    shown->OnAdFullScreenContentClosed.Add([this, token] {
        if (token.expired()) return;
        log::Info("Closed app open ad");
        handedToScreen = false;
        Drop();
        IsShowingAd = false;
        LoadAd();
    });
    shown->OnAdFullScreenContentFailed.Add([this, token](const AppOpenAdError& error) {
        if (token.expired()) return;
        log::Info("Failed to present the ad (reason: " + error.GetMessage() + ")");
        handedToScreen = false;
        Drop();
        LoadAd();
    });
    shown->OnAdFullScreenContentOpened.Add([this, token] {
        if (token.expired()) return;
        log::Info("Displayed app open ad");
        IsShowingAd = true;
    });
    shown->OnAdImpressionRecorded.Add([token] {
        if (!token.expired()) log::Info("Recorded ad impression");
    });
    shown->OnAdPaid.Add([token](const AdValue& value) {
        if (!token.expired())
            log::Info("Received paid event. (currency: " + value.CurrencyCode +
                      ", value: " + std::to_string(value.Value));
    });
}

}  // namespace ps
