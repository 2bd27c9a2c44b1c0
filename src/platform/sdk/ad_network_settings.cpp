#include "platform/sdk/ad_network_settings.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/settings/settings.h"

namespace ps {
namespace {

// One source for the registered defaults and for the fallbacks given on reading, so the two cannot
// drift apart.
const AdNetworkConfig kDefaults{};
// No advertisement loads or plays longer than this; a larger setting would never end.
constexpr double kMaxSeconds = 300;

std::string ReadRequired(const Settings& settings, const char* key) {
    std::string value = settings.GetString(key);
    if (value.empty()) log::Error(std::string("ad network: setting ") + key + " is empty");
    return value;
}

}  // namespace

double ReadRate(const Settings& settings, const char* key, double fallback) {
    const double value = settings.GetDouble(key, fallback);
    // Checked before the range: NaN fails both comparisons below and would be returned as it is.
    // An infinite value also takes the fallback instead of being clamped.
    if (!std::isfinite(value)) {
        log::Warning(std::string("ad network: ") + key + " is not a number; using " +
                     std::to_string(fallback));
        return fallback;
    }
    if (value < 0 || value > 1) {
        // 1.5 becomes 1 and -0.2 becomes 0.
        const double clamped = value < 0 ? 0.0 : 1.0;
        log::Warning(std::string("ad network: ") + key + " must lie between 0 and 1; using " +
                     std::to_string(clamped));
        return clamped;
    }
    return value;
}

double ReadSeconds(const Settings& settings, const char* key, double fallback) {
    const double value = settings.GetDouble(key, fallback);
    // A negative time takes the fallback, unlike a negative rate, which is clamped to 0; 0 itself
    // is kept. With a fallback of 5, -2 gives 5, while 400 goes on to the upper limit and gives
    // 300.
    if (!std::isfinite(value) || value < 0) {
        log::Warning(std::string("ad network: ") + key + " must be 0 or more seconds; using " +
                     std::to_string(fallback));
        return fallback;
    }
    if (value > kMaxSeconds) {
        log::Warning(std::string("ad network: ") + key + " must be at most " + std::to_string(kMaxSeconds) +
                     " seconds; using " + std::to_string(kMaxSeconds));
        return kMaxSeconds;
    }
    return value;
}

void RegisterAdNetworkSettings(Settings& settings) {
    using namespace ad_settings;
    settings.RegisterDefault(kFill, kDefaults.fill);
    settings.RegisterDefault(kLoadSeconds, kDefaults.loadSeconds);
    settings.RegisterDefault(kLoadFailureRate, kDefaults.loadFailureRate);
    settings.RegisterDefault(kDisplayFailureRate, kDefaults.displayFailureRate);
    settings.RegisterDefault(kDurationSeconds, kDefaults.durationSeconds);
    settings.RegisterDefault(kCloseEarly, kDefaults.closeEarly);
    // The build's own key and units; a release build replaces them in its settings file.
    settings.RegisterDefault(
        kSdkKey, "-ylB9tXmvRu9Dlf2mDwpu8OInjdaebopk82DWz1fievbgMx87nlfc-a57YsiW5Xlyb2lxWAbOrJAxrDAYQlFRJ",
        SettingVisibility::Secret);
    settings.RegisterDefault(kInterstitialUnitId, "feb7882dead7b482", SettingVisibility::Secret);
    settings.RegisterDefault(kRewardedUnitId, "2a2d1246e756a64b", SettingVisibility::Secret);
    settings.RegisterDefault(kBannerUnitId, "e48826d52aa4135b", SettingVisibility::Secret);
}

AdNetworkConfig ReadAdNetworkConfig(Settings& settings) {
    using namespace ad_settings;
    RegisterAdNetworkSettings(settings);
    AdNetworkConfig config;
    config.fill = ReadRate(settings, kFill, kDefaults.fill);
    config.loadSeconds = ReadSeconds(settings, kLoadSeconds, kDefaults.loadSeconds);
    config.loadFailureRate = ReadRate(settings, kLoadFailureRate, kDefaults.loadFailureRate);
    config.displayFailureRate = ReadRate(settings, kDisplayFailureRate, kDefaults.displayFailureRate);
    config.durationSeconds = ReadSeconds(settings, kDurationSeconds, kDefaults.durationSeconds);
    config.closeEarly = settings.GetBool(kCloseEarly, kDefaults.closeEarly);
    return config;
}

AdUnitSettings ReadAdUnitSettings(Settings& settings) {
    using namespace ad_settings;
    RegisterAdNetworkSettings(settings);
    // The values fill AdUnitSettings by position. All four are strings, so a swapped pair would
    // still compile; keep this order equal to the field order.
    return {ReadRequired(settings, kSdkKey), ReadRequired(settings, kInterstitialUnitId),
            ReadRequired(settings, kRewardedUnitId), ReadRequired(settings, kBannerUnitId)};
}

}  // namespace ps
