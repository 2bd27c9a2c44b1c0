// FirebaseManager's conversion-data path: campaign facts of marked installs, asked once of the
// lookup server and kept in the preference store.
#include <cctype>
#include <cmath>

#include "analytics/firebase_manager.h"
#include "analytics/tracking_manager.h"
#include "data/privacy_consent.h"
#include "platform/core/engine.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/services/device.h"
#include "platform/services/preference_store.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"

namespace ps {

namespace {

struct CampaignFact {
    const char* preferenceKey;
    const char* responseKey;
    const char* userProperty;
};
constexpr CampaignFact kCampaignFacts[] = {
    {"appsflyerMediaSource", "mediasource", "target_media_source"},
    {"appsflyerCampaignID", "campaign", "target_campaign_id"},
    {"appsflyerSiteID", "afsiteid", "target_site_id"},
    {"appsflyerCPI", "afcostvalue", "target_cpi"},
};
constexpr size_t kTokenLength = 20;
constexpr double kDefaultLookupTimeout = 20.0;
constexpr std::size_t kMaxLookupBytes = std::size_t{64} * 1024;  // campaign facts are a few short texts

// Empty text counts as blank. The cast is needed because std::isspace is undefined for negative
// char values.
bool IsBlank(const std::string& text) {
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// The token goes into the request path: only its own 20 letters and digits may.
bool IsWellFormedToken(const std::string& token) {
    if (token.size() != kTokenLength) return false;
    for (const char c : token)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::vector<std::string> FirebaseManager::CampaignPreferenceKeys() {
    std::vector<std::string> keys;
    for (const CampaignFact& fact : kCampaignFacts) keys.emplace_back(fact.preferenceKey);
    return keys;
}

// A single stored fact is enough. The store is used unchecked, so callers must have made sure that
// `preferences` is set.
bool FirebaseManager::IsMarkedUser() const {
    for (const CampaignFact& fact : kCampaignFacts)
        if (preferences->HasKey(fact.preferenceKey)) return true;
    return false;
}

ps::Routine FirebaseManager::UpdateConversionData() {
    co_await ps::WaitUntil([this] { return isInitialized; });
    ps::log::Info("UpdateConversionData()");
    co_await ps::WaitUntil([this] { return tracking && !IsBlank(tracking->appsflyerId); });
    if (!preferences) {
        ps::log::Error("FirebaseManager: no preference store is bound; conversion data is not kept");
        co_return;
    }
    const std::string model = ps::Device::DeviceModel();
    analytics->SetUserProperty("device_model", model);
    ps::log::Info("Device Model: " + model);
    if (IsMarkedUser()) {
        ps::log::Info("Has data()");
        SetConversionDataProperties();
        co_return;
    }

    // The device id goes to the lookup server only while the player allows it.
    if (!ps::ConsentGranted(consent)) co_await ps::WaitUntil([this] { return ps::ConsentGranted(consent); });
    ps::json::Json request = ps::json::Json::object();
    request["fromclient"] = "yes";
    request["bundle_id"] = ps::Device::PackageIdentifier();
    request["appsflyer_id"] = tracking->appsflyerId;
    const std::string body = ps::json::Dump(request);
    ps::log::Info("js=" + body);
    auto reply = std::make_shared<std::optional<ps::WebResponse>>();
    // Held until the answer is stored (this routine's end), so a normal exit waits for it.
    ps::ExitGrace::Work inFlight;
    inFlight = engine().exitGrace().Add("the conversion lookup", LookupTimeoutSeconds(), [] { return true; });
    SendLookup(body, reply);
    // Only a plain pointer in the awaited predicate: g++ 12 destroys captured objects of a
    // co_await expression twice. `reply` itself keeps the answer alive.
    const std::optional<ps::WebResponse>* pending = reply.get();
    co_await ps::WaitUntil([pending] { return pending->has_value(); });

    const ps::WebResponse response = std::move(**reply);
    if (!response.success) {
        ps::log::Info("Error====>" + response.error);
        co_return;
    }
    ps::log::Info(response.text);
    StoreConversionData(response.text);
}

void FirebaseManager::SendLookup(const std::string& body,
                                 std::shared_ptr<std::optional<ps::WebResponse>> reply) {
    const auto fail = [&reply](std::string error) {
        ps::WebResponse failed;
        failed.error = std::move(error);
        *reply = std::move(failed);
    };
    const std::string address = settings ? settings->GetString(kLookupUrlSetting) : std::string();
    const std::string token = settings ? settings->GetString(kLookupTokenSetting) : std::string();
    if (!web) return fail("no web requests are available");
    if (address.empty()) return fail(std::string("no lookup server is set (") + kLookupUrlSetting + ")");
    if (!IsWellFormedToken(token))
        return fail(std::string("the lookup token (") + kLookupTokenSetting +
                    ") is not 20 letters and digits");
    const double timeout = LookupTimeoutSeconds();
    std::string url = address;
    while (!url.empty() && url.back() == '/') url.pop_back();
    web->Post(
        url + "/dtkey=" + token, body, "application/json", {}, timeout,
        [reply](const ps::WebResponse& response) { *reply = response; }, kMaxLookupBytes);
}

double FirebaseManager::LookupTimeoutSeconds() const {
    const double timeout =
        settings ? settings->GetDouble(kLookupTimeoutSetting, kDefaultLookupTimeout) : kDefaultLookupTimeout;
    return std::isfinite(timeout) && timeout > 0 ? timeout : kDefaultLookupTimeout;
}

void FirebaseManager::StoreConversionData(const std::string& text) {
    if (IsBlank(text) || text == "na") return;
    ps::json::Json doc;
    try {
        doc = ps::json::Parse(text);
    } catch (const ps::json::JsonReadError&) {
        // Null is not an object, so unreadable text takes the same warning path as JSON of the
        // wrong shape.
        doc = nullptr;
    }
    bool allText = doc.is_object();
    // One member that is not text rejects the whole answer, even a member outside the table. This
    // keeps the get<std::string>() calls below from throwing.
    for (auto it = doc.begin(); allText && it != doc.end(); ++it) allText = it.value().is_string();
    if (!allText) {
        ps::log::Warning(
            "FirebaseManager: the conversion data is not a JSON object of texts; nothing is stored");
        return;
    }
    for (const CampaignFact& fact : kCampaignFacts) {
        const auto member = doc.find(fact.responseKey);
        // Absent or blank facts are skipped. An answer with "campaign" as "c1" and "mediasource"
        // as " " stores only appsflyerCampaignID, which already marks the install.
        if (member == doc.end() || IsBlank(member->get<std::string>())) continue;
        preferences->SetString(fact.preferenceKey, member->get<std::string>());
    }
    // A failed save only warns; the properties are still set for this launch.
    if (!preferences->Save()) ps::log::Warning("FirebaseManager: the conversion data could not be saved");
    SetConversionDataProperties();
}

void FirebaseManager::SetConversionDataProperties() {
    // This method is public and may be called before either service is set, in which case it does
    // nothing.
    if (!analytics || !preferences) return;
    for (const CampaignFact& fact : kCampaignFacts)
        if (preferences->HasKey(fact.preferenceKey))
            analytics->SetUserProperty(fact.userProperty, preferences->GetString(fact.preferenceKey));
    analytics->SetUserProperty("target_user", "non-organic");
}

}  // namespace ps
