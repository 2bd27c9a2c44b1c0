#pragma once
// Settings of the local ad network: how it fills, how long it takes, how often it fails, and the
// build's SDK key and ad unit ids. Every key can be overridden from the environment
// (POWERSPIRE_ADS_FILL, ...). The key and the unit ids are secrets: never logged.
#include <string>

namespace ps {

class Settings;

/// Behaviour of the stand-in network.
struct AdNetworkConfig {
    double fill = 1;                // chance that a load that did not fail has an advertisement, 0..1
    double loadSeconds = 1;         // real seconds a load takes
    double loadFailureRate = 0;     // chance that a load fails outright, 0..1
    double displayFailureRate = 0;  // chance that showing a ready advertisement fails, 0..1
    double durationSeconds = 5;     // real seconds a full-screen advertisement runs
    bool closeEarly = false;        // played out by itself: closed halfway instead of watched to the end
};

/// The build's SDK key and ad unit ids.
struct AdUnitSettings {
    std::string sdkKey;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
};

namespace ad_settings {
inline constexpr const char* kFill = "ads.fill";
inline constexpr const char* kLoadSeconds = "ads.load_seconds";
inline constexpr const char* kLoadFailureRate = "ads.load_failure_rate";
inline constexpr const char* kDisplayFailureRate = "ads.display_failure_rate";
inline constexpr const char* kDurationSeconds = "ads.duration_seconds";
inline constexpr const char* kCloseEarly = "ads.close_early";
inline constexpr const char* kSdkKey = "ads.sdk_key";
inline constexpr const char* kInterstitialUnitId = "ads.interstitial_unit_id";
inline constexpr const char* kRewardedUnitId = "ads.rewarded_unit_id";
inline constexpr const char* kBannerUnitId = "ads.banner_unit_id";
}  // namespace ad_settings

/// `key` as a rate of 0..1: clamped into the range, its default when not a number, with a warning.
double ReadRate(const Settings& settings, const char* key, double fallback);
/// `key` as 0 or more seconds: its default when negative or not a number, with a warning.
double ReadSeconds(const Settings& settings, const char* key, double fallback);

/// Registers the defaults of every ads.* key (the key and unit ids as secrets).
void RegisterAdNetworkSettings(Settings& settings);
/// Registers the defaults, then reads the network's behaviour. Rates outside 0..1 are clamped and
/// negative or non-finite times become their default, each with a warning naming the key.
AdNetworkConfig ReadAdNetworkConfig(Settings& settings);
/// Registers the defaults, then reads the key and unit ids. An empty value is reported as an error
/// (the key without its value).
AdUnitSettings ReadAdUnitSettings(Settings& settings);

}  // namespace ps
