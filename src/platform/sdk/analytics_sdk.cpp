#include "platform/sdk/analytics_sdk.h"
#include "platform/base/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/base/data_dir.h"
#include "platform/base/json_record.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/core/engine.h"
#include "platform/services/web_request.h"

namespace ps {

namespace {

constexpr std::array kStatusNames{
    "Available",           "UnavailableDisabled", "UnavailableInvalid",        "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther",
};
constexpr size_t kMaxEventName = 40;
constexpr size_t kMaxParamName = 40;
constexpr size_t kMaxParams = 25;
constexpr size_t kMaxUserPropertyName = 24;
constexpr size_t kMaxUserPropertyValue = 36;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Letters, digits and underscores, starting with a letter, no reserved prefix.
bool ValidName(std::string_view name, size_t maxLength) {
    if (name.empty() || name.size() > maxLength) return false;
    if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    for (const std::string_view prefix : {"firebase_", "google_", "ga_"})
        if (name.substr(0, prefix.size()) == prefix) return false;
    return true;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    const auto i = static_cast<size_t>(status);
    return i < kStatusNames.size() ? kStatusNames[i] : "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    name = Trim(name);
    for (size_t i = 0; i < kStatusNames.size(); ++i) {
        const std::string_view full = kStatusNames[i];
        const std::string_view shortName = i == 0 ? full : full.substr(std::string_view("Unavailable").size());
        if (EqualsNoCase(name, full) || EqualsNoCase(name, shortName)) return static_cast<DependencyStatus>(i);
    }
    return std::nullopt;
}

// ---- ConfigValue ----

double ConfigValue::DoubleValue() const {
    const std::string_view text = Trim(data);
    const std::optional<double> value = ParseDouble(text);
    if (!value || !std::isfinite(*value)) return 0;
    return *value;
}

int64_t ConfigValue::LongValue() const {
    const std::string_view text = Trim(data);
    int64_t whole = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (ec == std::errc() && end == text.data() + text.size()) return whole;
    const double number = DoubleValue();
    if (number >= -9.2e18 && number <= 9.2e18) return static_cast<int64_t>(number);
    return 0;
}

bool ConfigValue::BooleanValue() const {
    const std::string_view text = Trim(data);
    for (const std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
        if (EqualsNoCase(text, yes)) return true;
    return false;
}

ConfigDefault ConfigDefault::Number(std::string key, double value) {
    return {std::move(key), ShortestText(value)};
}

// ---- AnalyticsSdk ----

AnalyticsSdk::AnalyticsSdk(Engine& engine_, Settings& settings_, EventLog& events_, WebRequests& web_,
                           std::filesystem::path cacheFile_)
    : engine(engine_), settings(settings_), events(events_), web(web_), cacheFile(std::move(cacheFile_)) {
    settings.RegisterDefault(kDependencyStatusSetting, "Available");
    settings.RegisterDefault(kDependencySecondsSetting, 0.25);
    settings.RegisterDefault(kRemoteConfigUrlSetting, "");
    settings.RegisterDefault(kFetchTimeoutSetting, 30.0);
    engine.AddSystem(FramePhase::BeforeUpdate, *this);
    LoadCache();
}

AnalyticsSdk::~AnalyticsSdk() {
    *alive = false;
    engine.RemoveSystem(*this);
}

void AnalyticsSdk::After(double seconds, std::function<void()> task) {
    const Time& t = engine.time();
    delayed.push_back({t.realtimeSinceStartup + std::max(0.0, seconds), t.frameCount, std::move(task)});
}

void AnalyticsSdk::Tick(Engine& e, FramePhase) {
    if (delayed.empty()) return;
    const Time& t = e.time();
    running.clear();
    for (auto it = delayed.begin(); it != delayed.end();) {
        if (it->afterFrame < t.frameCount && it->due <= t.realtimeSinceStartup) {
            running.push_back(std::move(*it));
            it = delayed.erase(it);
        } else {
            ++it;
        }
    }
    // Tasks may ask for more delayed work; it lands in `delayed`, not in the list being run.
    for (auto& d : running) d.task();
    running.clear();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const double seconds = settings.GetDouble(kDependencySecondsSetting, 0.25);
    After(std::isfinite(seconds) ? seconds : 0.0, [this, done = std::move(done)] {
        const std::string name = settings.GetString(kDependencyStatusSetting, "Available");
        DependencyStatus status = DependencyStatus::Available;
        if (const auto parsed = ParseDependencyStatus(name)) {
            status = *parsed;
        } else {
            log::Warning(std::string("Analytics: ") + kDependencyStatusSetting + " \"" + name +
                         "\" is not a dependency status; the dependencies count as available");
        }
        if (status == DependencyStatus::Available && !app) app.emplace();
        if (done) done(status);
    });
}

bool AnalyticsSdk::Usable(std::string_view what) {
    const auto status = ParseDependencyStatus(settings.GetString(kDependencyStatusSetting, "Available"));
    if (!status || *status == DependencyStatus::Available) return true;
    if (!warnedUnavailable) {
        warnedUnavailable = true;
        log::Warning("Analytics: the SDK's dependencies are not available (" +
                     std::string(DependencyStatusName(*status)) + "); " + std::string(what) + " is dropped");
    }
    return false;
}

void AnalyticsSdk::LogEvent(std::string_view name, const EventParams& params) {
    if (!Usable("the event " + std::string(name))) return;
    if (!ValidName(name, kMaxEventName)) {
        log::Warning("Analytics: event name \"" + std::string(name) + "\" is not valid; the event is dropped");
        return;
    }
    EventParams kept;
    kept.reserve(std::min(params.size(), kMaxParams));
    for (const EventParam& p : params) {
        if (!ValidName(p.name, kMaxParamName)) {
            log::Warning("Analytics: parameter name \"" + p.name + "\" of " + std::string(name) +
                         " is not valid; the parameter is dropped");
        } else if (kept.size() == kMaxParams) {
            log::Warning("Analytics: " + std::string(name) + " has more than 25 parameters; \"" + p.name +
                         "\" is dropped");
        } else {
            kept.push_back(p);
        }
    }
    events.Write(kService, name, kept);
}

void AnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
    if (!Usable("the user property " + std::string(name))) return;
    if (!ValidName(name, kMaxUserPropertyName)) {
        log::Warning("Analytics: user property name \"" + std::string(name) + "\" is not valid; it is not set");
        return;
    }
    if (value.size() > kMaxUserPropertyValue) {
        log::Warning("Analytics: the value of user property " + std::string(name) +
                     " is longer than 36 characters; it is not set");
        return;
    }
    if (value.empty()) {
        if (auto it = userProperties.find(name); it != userProperties.end()) userProperties.erase(it);
    } else {
        userProperties[std::string(name)] = std::string(value);
    }
    log::Debug("Analytics: user property " + std::string(name) + " = \"" + std::string(value) + "\"");
}

std::optional<std::string> AnalyticsSdk::UserProperty(std::string_view name) const {
    if (auto it = userProperties.find(name); it != userProperties.end()) return it->second;
    return std::nullopt;
}

void AnalyticsSdk::SetDefaultsAsync(std::vector<ConfigDefault> list, TaskCallback done) {
    After(0, [this, list = std::move(list), done = std::move(done)] {
        for (const ConfigDefault& d : list) defaults[d.key] = d.text;
        if (done) done(TaskResult{});
    });
}

std::optional<AnalyticsSdk::ValueMap> AnalyticsSdk::ParseRemote(std::string_view text, std::string& error) {
    json::Json doc;
    try {
        doc = json::Parse(text);
    } catch (const json::JsonReadError& e) {
        error = std::string("the remote configuration is ") + e.Reason();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the remote configuration is not a JSON object";
        return std::nullopt;
    }
    ValueMap values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const json::Json& v = it.value();
        if (v.is_null()) continue;  // no value
        values[it.key()] = v.is_string() ? v.get<std::string>() : json::Dump(v);
    }
    return values;
}

void AnalyticsSdk::FetchAsync(double cacheLifetimeSeconds, TaskCallback done) {
    const auto fail = [this, &done](std::string error) {
        After(0, [done, error = std::move(error)] {
            if (done) done(TaskResult{TaskStatus::Faulted, error});
        });
    };
    if (!Usable("the fetch")) return fail("the SDK's dependencies are not available");
    const double now = engine.time().realtimeSinceStartup;
    if (lastFetchTime >= 0 && cacheLifetimeSeconds > 0 && now - lastFetchTime < cacheLifetimeSeconds) {
        After(0, [done] {
            if (done) done(TaskResult{});
        });
        return;
    }
    const std::string url = settings.GetString(kRemoteConfigUrlSetting);
    if (url.empty()) return fail("no remote configuration address is set");
    std::weak_ptr<bool> token = alive;
    web.Get(url, {}, settings.GetDouble(kFetchTimeoutSetting, 30.0),
            [this, token, done = std::move(done)](const WebResponse& response) {
                const auto live = token.lock();
                if (!live || !*live) return;
                TaskResult result;
                if (!response.success) {
                    result = {TaskStatus::Faulted, response.error.empty() ? "the fetch failed" : response.error};
                } else if (auto values = ParseRemote(response.text, result.error)) {
                    fetched = std::move(*values);
                    lastFetchTime = engine.time().realtimeSinceStartup;
                    SaveCache();
                } else {
                    result.status = TaskStatus::Faulted;
                }
                if (result.IsFaulted()) log::Warning("Analytics: fetch failed: " + result.error);
                if (done) done(result);
            });
}

void AnalyticsSdk::ActivateAsync(TaskCallback done) {
    After(0, [this, done = std::move(done)] {
        TaskResult result;
        if (fetched) {
            result.changed = *fetched != active;
            active = std::move(*fetched);
            fetched.reset();
            SaveCache();
        }
        if (done) done(result);
    });
}

ConfigValue AnalyticsSdk::GetValue(std::string_view key) const {
    if (auto it = active.find(key); it != active.end()) return {it->second, ConfigValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ConfigValueSource::Default};
    return {};
}

void AnalyticsSdk::LoadCache() {
    if (cacheFile.empty()) return;
    std::ifstream in(cacheFile, std::ios::binary);
    if (!in) return;  // first run
    std::stringstream text;
    text << in.rdbuf();
    try {
        const json::Json doc = json::Parse(text.str());
        std::string error;
        if (doc.is_object() && doc.contains("active")) {
            if (auto values = ParseRemote(json::Dump(doc["active"]), error)) active = std::move(*values);
        }
        if (doc.is_object() && doc.contains("fetched") && doc["fetched"].is_object()) {
            if (auto values = ParseRemote(json::Dump(doc["fetched"]), error)) fetched = std::move(*values);
        }
    } catch (const json::JsonReadError& e) {
        const DirectoryResult aside = MoveAside(cacheFile, "broken");
        log::Warning("Analytics: the remote configuration cache " + cacheFile.string() + " cannot be read (" +
                     e.what() + "); starting without cached values" +
                     (aside ? "; it was moved to " + aside.path.filename().string() : ""));
    }
}

void AnalyticsSdk::SaveCache() const {
    if (cacheFile.empty()) return;
    json::Json doc = json::Json::object();
    doc["active"] = json::Json::object();
    for (const auto& [k, v] : active) doc["active"][k] = v;
    if (fetched) {
        doc["fetched"] = json::Json::object();
        for (const auto& [k, v] : *fetched) doc["fetched"][k] = v;
    }
    const std::string error = WriteFileAtomically(cacheFile, json::Dump(doc));
    if (!error.empty()) log::Warning("Analytics: the remote configuration cache is not kept: " + error);
}

}  // namespace ps
