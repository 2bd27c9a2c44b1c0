#include "boot/launch_ads.h"

#include "ads/app_open_ad_manager.h"
#include "analytics/firebase_manager.h"
#include "platform/core/headless_runner.h"

namespace ps {

bool LaunchAdsSettled() {
    const FirebaseManager* firebase = FirebaseManager::Instance();
    return firebase && firebase->configFetched && !ps::AppOpenAdManager::Instance().IsBusy();
}

bool WaitForLaunchAds(ps::HeadlessRunner& runner, float maxSeconds) {
    return runner.RunUntil([] { return LaunchAdsSettled(); }, maxSeconds);
}

}  // namespace ps
