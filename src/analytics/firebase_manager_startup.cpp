#include <sstream>
#include <vector>

#include "analytics/firebase_manager.h"
#include "platform/base/log.h"
#include "platform/sdk/analytics_sdk.h"

namespace ps {

namespace {

constexpr double kDefaultInterval = 30.0;
constexpr const char* kBuiltInStoreLink = "https://powerspire.example/store";

// The remote-configuration keys with the values the app ships with.
std::vector<ps::ConfigDefault> RemoteDefaults() {
    return {ps::ConfigDefault::Number("banner_interval", kDefaultInterval),
            ps::ConfigDefault::Number("continue_interval", kDefaultInterval),
            ps::ConfigDefault::Number("swap_interval", kDefaultInterval),
            ps::ConfigDefault::Text("items_ads_required", "{}"),
            ps::ConfigDefault::Boolean("force_update", false),
            ps::ConfigDefault::Text("store_link", kBuiltInStoreLink),
            ps::ConfigDefault::Integer("app_open_ads_from_session", 0)};
}

// A step of the chain goes on when it completed, with or without an error.
bool GoesOn(const ps::TaskResult& result) { return result.status != ps::TaskStatus::Canceled; }

std::vector<int32_t> VersionParts(const std::string& text) {
    std::vector<int32_t> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, '.');) {
        try {
            size_t used = 0;
            const long long value = std::stoll(part, &used);
            parts.push_back(used == part.size() && value >= INT32_MIN && value <= INT32_MAX ? static_cast<int32_t>(value) : 0);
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
        ps::log::Warning("FirebaseManager: no analytics SDK is bound; remote configuration stays on its defaults");
        return;
    }
    const std::weak_ptr<bool> token = alive;
    analytics->CheckAndFixDependenciesAsync([this, token](ps::DependencyStatus status) {
        if (token.expired()) return;
        if (status != ps::DependencyStatus::Available) {
            ps::log::Error("Could not resolve all Firebase dependencies: " + std::string(ps::DependencyStatusName(status)));
            return;
        }
        InitFirebase();
        isReady = true;
    });
    ps::log::Info("Start Firebase()");
}

void FirebaseManager::InitFirebase() {
    ps::log::Info("initFirebase()");
    const std::weak_ptr<bool> token = alive;
    analytics->SetDefaultsAsync(RemoteDefaults(), [this, token](const ps::TaskResult& defaults) {
        if (token.expired() || !GoesOn(defaults)) return;
        analytics->FetchAsync(0, [this, token](const ps::TaskResult& fetch) {
            if (token.expired() || !GoesOn(fetch)) return;
            analytics->ActivateAsync([this, token](const ps::TaskResult& activate) {
                if (token.expired() || !GoesOn(activate)) return;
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
}

double FirebaseManager::GetBannerRefreshTime() const {
    return analytics ? analytics->GetValue("banner_interval").DoubleValue() : kDefaultInterval;
}

std::string FirebaseManager::GetStoreLink() const {
    if (!isInitialized || !analytics) return kBuiltInStoreLink;
    return analytics->GetValue("store_link").StringValue();
}

bool FirebaseManager::GetUpdateVersionCheck(const std::string& current) const {
    const std::string latest = analytics ? analytics->GetValue("latest_version").StringValue() : std::string();
    ps::log::Info("Current Version: " + current);
    ps::log::Info("Latest Version: " + latest);
    return IsOlderVersion(current, latest);
}

bool FirebaseManager::IsOlderVersion(const std::string& running, const std::string& latest) {
    const auto a = VersionParts(running);
    const auto b = VersionParts(latest);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i];
    return false;
}

}  // namespace ps
