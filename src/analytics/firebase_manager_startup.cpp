#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "analytics/app_open_starter.h"
#include "analytics/firebase_manager.h"
#include "data/privacy_consent.h"
#include "platform/core/engine.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/services/device.h"
#include "platform/settings/settings.h"

namespace ps {

namespace {

constexpr double kDefaultInterval = 30.0;
constexpr const char* kBuiltInStoreLink = "https://powerspire.example/store";

// The remote-configuration keys with the values the app ships with.
std::vector<ps::ConfigDefault> RemoteDefaults() {
    // The intervals use the same constant as the getters' own fallbacks, so both paths answer 30
    // as long as nothing else is configured.
    return {ps::ConfigDefault::Number("banner_interval", kDefaultInterval),
            ps::ConfigDefault::Number("continue_interval", kDefaultInterval),
            ps::ConfigDefault::Number("swap_interval", kDefaultInterval),
            ps::ConfigDefault::Text("items_ads_required", "{}"),
            ps::ConfigDefault::Boolean("force_update", false),
            ps::ConfigDefault::Text("store_link", kBuiltInStoreLink),
            ps::ConfigDefault::Integer("app_open_ads_from_session", 0)};
}

// A step of the chain goes on when it completed, with or without an error.
bool GoesOn(const ps::TaskResult& result) {
    // A failed fetch passes too, so activation and FinishFetch still follow and the app-open ads
    // are started without fresh values.
    return result.status != ps::TaskStatus::Canceled;
}

// Splits at the dots and keeps one number per part, so a bad part becomes 0 instead of shifting
// the later ones: "1.x.3" gives 1, 0, 3. An empty text gives no parts at all.
std::vector<int32_t> VersionParts(const std::string& text) {
    std::vector<int32_t> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, '.');) {
        try {
            size_t used = 0;
            const long long value = std::stoll(part, &used);
            // stoll stops at the first character it cannot use, so the whole part must have been
            // consumed: "2b" uses one of two characters and counts as 0. A number beyond 32 bits
            // also counts as 0.
            parts.push_back(used == part.size() && value >= INT32_MIN && value <= INT32_MAX
                                ? static_cast<int32_t>(value)
                                : 0);
        } catch (const std::exception&) {
            parts.push_back(0);
        }
    }
    return parts;
}

}  // namespace

void FirebaseManager::Start() {
    if (isInitialized) return;
    if (!analytics) {
        ps::log::Warning(
            "FirebaseManager: no analytics SDK is bound; remote configuration stays on its defaults");
        return;
    }
    // The callback captures `this` and may arrive after the manager is gone; the token lets it
    // find out before it touches a member.
    const std::weak_ptr<bool> token = alive;
    analytics->CheckAndFixDependenciesAsync([this, token](ps::DependencyStatus status) {
        if (token.expired()) return;
        if (status != ps::DependencyStatus::Available) {
            ps::log::Error("Could not resolve all Firebase dependencies: " +
                           std::string(ps::DependencyStatusName(status)));
            return;
        }
        InitFirebase();
        isReady = true;
    });
    ps::log::Info("Start Firebase()");
    // The routine starts without waiting for the dependency check, so it runs even when that check
    // fails later. Without an SDK the early return above keeps it from starting.
    StartRoutine(UpdateConversionData());
}

void FirebaseManager::InitFirebase() {
    ps::log::Info("initFirebase()");
    const std::weak_ptr<bool> token = alive;
    fetchInFlight =
        engine().exitGrace().Add("the remote configuration", FetchTimeoutSeconds(), [] { return true; });
    analytics->SetDefaultsAsync(RemoteDefaults(), [this, token](const ps::TaskResult& defaults) {
        if (token.expired()) return;
        if (!GoesOn(defaults)) return AbandonFetch();
        analytics->FetchAsync(0, [this, token](const ps::TaskResult& fetch) {
            if (token.expired()) return;
            if (!GoesOn(fetch)) return AbandonFetch();
            analytics->ActivateAsync([this, token](const ps::TaskResult& activate) {
                if (token.expired()) return;
                if (!GoesOn(activate)) return AbandonFetch();
                FinishFetch();
            });
        });
    });
    isInitialized = true;
    JoinTracking();
}

void FirebaseManager::FinishFetch() {
    for (const char* key : {"game_data", "shop_data"}) {
        const ps::ConfigValue value = analytics->GetValue(key);
        if (value.source == ps::ConfigValueSource::Remote) activatedValues[key] = value.StringValue();
    }
    ps::log::Info("Test= " + analytics->GetValue("test_value").StringValue());
    configFetched = true;
    fetchInFlight.Reset();
    if (!googleMobileAds) return;
    if (ps::ConsentAnswered(consent))
        googleMobileAds->InitAppOpen();
    else
        StartRoutine(StartAppOpenAfterTheAnswer());
}

ps::Routine FirebaseManager::StartAppOpenAfterTheAnswer() {
    // No advertisement, and no launch counted for them, before the privacy question is answered.
    co_await ps::WaitUntil([this] { return ps::ConsentAnswered(consent); });
    ps::log::Info("App open ads: the privacy question is answered");
    if (googleMobileAds) googleMobileAds->InitAppOpen();
}

void FirebaseManager::AbandonFetch() {
    fetchInFlight.Reset();
}

double FirebaseManager::FetchTimeoutSeconds() const {
    // The SDK holds a time-out outside (0, 300] to its own bounds; so does the wait at exit.
    const double seconds = settings ? settings->GetDouble(ps::AnalyticsSdk::kFetchTimeoutSetting, 30) : 30;
    return seconds > 0 && seconds <= 300 ? seconds : seconds > 300 ? 300 : 30;
}

double FirebaseManager::GetBannerRefreshTime() const {
    return analytics ? analytics->GetValue("banner_interval").DoubleValue() : kDefaultInterval;
}

std::string FirebaseManager::GetStoreLink() const {
    if (!isInitialized || !analytics) return kBuiltInStoreLink;
    return analytics->GetValue("store_link").StringValue();
}

bool FirebaseManager::CanForceUpdate() const {
    return isInitialized && analytics && analytics->GetValue("force_update").BooleanValue();
}

float FirebaseManager::GetContinueAdInterval() const {
    if (!isInitialized || !analytics) return static_cast<float>(kDefaultInterval);
    const ps::ConfigValue value = analytics->GetValue("continue_interval");
    // No bytes means that no value is set, which gives 30. A configured "0" does have a byte and
    // is returned as 0, so testing the number instead would lose that setting.
    return value.ByteArrayValue().empty() ? static_cast<float>(kDefaultInterval)
                                          : static_cast<float>(value.DoubleValue());
}

float FirebaseManager::GetSwapAdInterval() const {
    if (!isInitialized || !analytics) return static_cast<float>(kDefaultInterval);
    const ps::ConfigValue value = analytics->GetValue("swap_interval");
    return value.ByteArrayValue().empty() ? static_cast<float>(kDefaultInterval)
                                          : static_cast<float>(value.DoubleValue());
}

// Nothing is returned when the setting is absent or unreadable, while the default "{}" yields an
// empty map; callers can tell the two apart. One bad entry drops only itself, not the whole map.
std::optional<std::map<std::string, int32_t>> FirebaseManager::GetItemsAdsRequired() const {
    if (!isInitialized || !analytics) return std::nullopt;
    const std::string text = analytics->GetValue("items_ads_required").StringValue();
    if (text.empty()) return std::nullopt;
    ps::json::Json doc;
    try {
        doc = ps::json::Parse(text);
    } catch (const ps::json::JsonReadError& e) {
        ps::log::Warning(std::string("items_ads_required is ") + e.Reason() + "; no item needs ads");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        ps::log::Warning("items_ads_required is not a JSON object; no item needs ads");
        return std::nullopt;
    }
    std::map<std::string, int32_t> counts;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Each value is read through its text, so 3 and "3" both count.
        const std::string member =
            it.value().is_string() ? it.value().get<std::string>() : ps::json::Dump(it.value());
        int32_t count = 0;
        const auto [end, ec] = std::from_chars(member.data(), member.data() + member.size(), count);
        // The whole text must be a number that fits 32 bits. 3.5 stops at the dot, true has no
        // digits and 3000000000 is out of range, so all three are left out; -2 is accepted.
        if (ec != std::errc() || end != member.data() + member.size()) {
            ps::log::Warning("items_ads_required: \"" + it.key() + "\" has no whole count; it is left out");
            continue;
        }
        counts[it.key()] = count;
    }
    return counts;
}

int32_t FirebaseManager::GetAppOpenFromSession() const {
    if (!analytics) return 0;
    const int64_t value = analytics->GetValue("app_open_ads_from_session").LongValue();
    // Clamped before the cast, so 5000000000 becomes 2147483647 rather than some unrelated number.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool FirebaseManager::GetUpdateVersionCheck() const {
    const std::string current = ps::Device::AppVersion();
    const std::string latest =
        analytics ? analytics->GetValue("latest_version").StringValue() : std::string();
    ps::log::Info("Current Version: " + current);
    ps::log::Info("Latest Version: " + latest);
    // Without an SDK the latest version is empty and has no parts to compare, so the answer is
    // false.
    return IsOlderVersion(current, latest);
}

// Compares number by number from the left, and the first difference decides: 1.9.0 is older than
// 1.10.0 because 9 < 10, although plain text order would say the opposite.
bool FirebaseManager::IsOlderVersion(const std::string& running, const std::string& latest) {
    const auto a = VersionParts(running);
    const auto b = VersionParts(latest);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i];
    // No difference in the shared parts means not older, also when one text has more parts than
    // the other.
    return false;
}

}  // namespace ps
