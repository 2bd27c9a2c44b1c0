#include "ads/applovin_ads.h"
#include "platform/json/number_text.h"

#include <charconv>

#include "ads/applovin_interstitial.h"
#include "ads/applovin_rewared.h"
#include "ads/load_applovin_interstitial.h"
#include "ads/load_applovin_rewarded_video.h"
#include "data/privacy_consent.h"
#include "platform/core/container.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_network_settings.h"
#include "platform/settings/settings.h"

namespace ps {

using Core::Ads::LoadAppLovinInterstitial;
using Core::Ads::LoadAppLovinRewardedVideo;

namespace {

constexpr float kFirstFetchSeconds = 5;
constexpr float kFetchEverySeconds = 2;

// The shortest decimal text that reads back as `value` ("30", "12.5").
std::string DecimalText(double value) {
    return ps::ShortestText(value);
}

}  // namespace

void AppLovinAds::Inject(ps::Container& container) {
    if (auto* bound = container.TryResolve<ps::AdNetwork>()) SetNetwork(*bound);
    consent = container.TryResolve<ps::PrivacyConsent>();
    ps::Settings* settings = container.TryResolve<ps::Settings>();
    if (!settings) return;
    const ps::AdUnitSettings units = ps::ReadAdUnitSettings(*settings);
    APP_KEY = units.sdkKey;
    adUnitId_Interstitial = units.interstitialUnitId;
    adUnitId_Rewarded = units.rewardedUnitId;
    bannerAdUnitId = units.bannerUnitId;
    configured = true;
}

void AppLovinAds::Awake() {
    // Injected values are kept even when their key is empty. A key set beforehand also keeps the
    // defaults out, and the unit ids then stay as they are.
    if (configured || !APP_KEY.empty()) return;
    ps::Settings defaults;
    const ps::AdUnitSettings units = ps::ReadAdUnitSettings(defaults);
    APP_KEY = units.sdkKey;
    adUnitId_Interstitial = units.interstitialUnitId;
    adUnitId_Rewarded = units.rewardedUnitId;
    bannerAdUnitId = units.bannerUnitId;
}

void AppLovinAds::OnDestroy() {
    // The loads this adapter started end with it; the next run starts its own.
    Core::Ads::LoadAppLovinInterstitial::ClearAll();
    Core::Ads::LoadAppLovinRewardedVideo::ClearAll();
    listeners.RemoveAll();
    if (banner) banner->Dispose();
    banner.reset();
}

void AppLovinAds::Initialized() {
    if (ps::ConsentAnswered(consent))
        InitializeNetwork();
    else
        StartRoutine(InitializeAfterTheAnswer());
}

ps::Routine AppLovinAds::InitializeAfterTheAnswer() {
    co_await ps::WaitUntil([this] { return ps::ConsentAnswered(consent); });
    InitializeNetwork();
}

void AppLovinAds::InitializeNetwork() {
    ps::AdNetwork* live = network.get();
    if (!live) {
        ps::log::Error("AppLovinAds: no ad network is bound");
    } else {
        if (auto callbacks = network.callbacks())
            listeners.Add(callbacks, callbacks->onSdkInitialized,
                          [this] { SdkInitializationCompletedEvent(); });
        live->SetSdkKey(APP_KEY);
        live->SetUserId(kUserId);
        live->InitializeSdk();
    }
    StartRoutine(FetchLoop());
}

ps::Routine AppLovinAds::FetchLoop() {
    co_await ps::WaitSeconds(kFirstFetchSeconds);
    // Passes come about 5, 7, 9 and so on seconds after the start. A pass leaves a unit alone
    // while it is loading or ready.
    while (true) {
        FetchInterstitialAds();
        FetchRewardedAds();
        co_await ps::WaitSeconds(kFetchEverySeconds);
    }
}

void AppLovinAds::SdkInitializationCompletedEvent() {
    ps::log::Info("SdkInitializationCompletedEvent_Applovin");
    LoadAppLovinInterstitial::StartLoad(network, adUnitId_Interstitial, true, {}, {});
    LoadAppLovinRewardedVideo::StartLoad(network, adUnitId_Rewarded, true, {}, {});
    if (ps::AdNetwork* live = network.get()) {
        live->CreateBanner(bannerAdUnitId, ps::BannerPosition::BottomCenter);
        live->SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    }
    if (isActiveAndEnabled()) StartRoutine(BannerRefresh());
    isReady = true;
}

ps::Routine AppLovinAds::BannerRefresh() {
    co_await ps::WaitUntil([this] { return remoteConfig.configFetched && remoteConfig.configFetched(); });
    const double seconds = remoteConfig.GetBannerRefreshTime ? remoteConfig.GetBannerRefreshTime() : 0.0;
    const std::string text = DecimalText(seconds);
    ps::log::Error("Banner refresh time = " + text);
    if (ps::AdNetwork* live = network.get())
        live->SetBannerExtraParameter(bannerAdUnitId, "ad_refresh_seconds", text);
}

bool AppLovinAds::IsInterstitialAdsReady() const {
    ps::AdNetwork* live = network.get();
    return live && live->IsInterstitialReady(adUnitId_Interstitial);
}

bool AppLovinAds::IsRewardedAdsReady() const {
    ps::AdNetwork* live = network.get();
    return live && live->IsRewardedAdReady(adUnitId_Rewarded);
}

AdsStream AppLovinAds::ShowInterstitialAds(std::string_view placement) {
    if (!IsInterstitialAdsReady()) FetchInterstitialAds();
    cb = std::make_shared<AppLovinInterstitial>(std::string(placement), adUnitId_Interstitial, network);
    return cb;
}

AdsStream AppLovinAds::ShowRewaredAds(std::string_view placement) {
    const std::string name = placement.empty() ? kDefaultRewardPlacement : std::string(placement);
    if (!IsRewardedAdsReady()) FetchRewardedAds();
    cb = std::make_shared<AppLovinRewared>(name, adUnitId_Rewarded, network);
    return cb;
}

void AppLovinAds::FetchInterstitialAds() {
    if (!LoadAppLovinInterstitial::Instances().count(adUnitId_Interstitial) && !IsInterstitialAdsReady())
        LoadAppLovinInterstitial::StartLoad(network, adUnitId_Interstitial, true, {}, {});
}

void AppLovinAds::FetchRewardedAds() {
    if (!LoadAppLovinRewardedVideo::Instances().count(adUnitId_Rewarded) && !IsRewardedAdsReady())
        LoadAppLovinRewardedVideo::StartLoad(network, adUnitId_Rewarded, true, {}, {});
}

float AppLovinAds::GetBannerHeight() const {
    ps::AdNetwork* live = network.get();
    return live ? live->GetBannerHeight(bannerAdUnitId) : 0.0f;
}

void AppLovinAds::Update() {
    if (!isReady) return;
    if (banner) {
        banner->update(time().unscaledDeltaTime);
        return;
    }
    banner = std::make_shared<AppLovinBanner>(bannerAdUnitId, network);
    if (OnShowBanner) OnShowBanner();
    std::weak_ptr<AppLovinBanner> made = banner;
    Observer<AdsEvent> observer;
    observer.onNext = [](const AdsEvent&) {};
    observer.onError = [this, made](const std::string& message) {
        ps::log::Error(message);
        // The next frame makes a new stream, which shows the banner again.
        if (banner == made.lock()) banner.reset();
    };
    banner->Subscribe(std::move(observer));
}

}  // namespace ps
