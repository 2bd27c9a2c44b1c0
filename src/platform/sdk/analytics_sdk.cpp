#include "platform/sdk/analytics_sdk.h"

#include "platform/json/number_text.h"
#include "platform/threads/background_task.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/files/data_dir.h"
#include "platform/files/regular_file.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"
#include "platform/threads/main_thread_queue.h"

namespace ps {

namespace {

// Indexed by the numeric value of DependencyStatus in both directions, so the order must match the
// enumerators and a new status needs its name at the same position.
constexpr std::array kStatusNames{
    "Available",
    "UnavailableDisabled",
    "UnavailableInvalid",
    "UnavailableMissing",
    "UnavailablePermission",
    "UnavailableUpdating",
    "UnavailableUpdaterequired",
    "UnavailableOther",
};
constexpr size_t kMaxEventName = 40;
constexpr size_t kMaxParamName = 40;
constexpr size_t kMaxParams = 25;
constexpr size_t kMaxUserPropertyName = 24;
constexpr size_t kMaxUserPropertyValue = 36;
// The cache holds the active and the fetched values, each within the answer limit, escaped as texts.
constexpr size_t kMaxCacheBytes = 64u << 20;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char, which bytes above 127 can
    // be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The result points into the caller's text and is valid only as long as that text is.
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
    // The prefix test is case-sensitive: "ga_level" is refused, while "gate" and "GA_level" pass.
    for (const std::string_view prefix : {"firebase_", "google_", "ga_"})
        if (name.substr(0, prefix.size()) == prefix) return false;
    return true;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    const auto i = static_cast<size_t>(status);
    // A value outside the table, negative ones included since the cast makes them huge, reads as
    // the catch-all name.
    return i < kStatusNames.size() ? kStatusNames[i] : "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    name = Trim(name);
    for (size_t i = 0; i < kStatusNames.size(); ++i) {
        const std::string_view full = kStatusNames[i];
        // Lets a setting say "missing" for "UnavailableMissing". The first name has no such prefix
        // and is shorter than it, so cutting it would make substr throw.
        const std::string_view shortName =
            i == 0 ? full : full.substr(std::string_view("Unavailable").size());
        if (EqualsNoCase(name, full) || EqualsNoCase(name, shortName))
            return static_cast<DependencyStatus>(i);
    }
    return std::nullopt;
}

// ---- ConfigValue ----

double ConfigValue::DoubleValue() const {
    const std::string_view text = Trim(data);
    const std::optional<double> value = ParseDouble(text);
    // Text that is no number and numbers that are not finite both read as 0, so callers can
    // calculate with the result without a check.
    if (!value || !std::isfinite(*value)) return 0;
    return *value;
}

int64_t ConfigValue::LongValue() const {
    const std::string_view text = Trim(data);
    int64_t whole = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // Whole numbers are taken directly because a double cannot hold every integer above 2^53:
    // 9007199254740993 would come back as 9007199254740992. The end test refuses partial matches,
    // so "12.7" does not stop at 12 here but goes on to the double reading.
    if (ec == std::errc() && end == text.data() + text.size()) return whole;
    const double number = DoubleValue();
    // The bounds lie just inside the int64_t range, since casting a double outside it is
    // undefined. "-3.9" gives -3 and "1e19" gives 0.
    if (number >= -9.2e18 && number <= 9.2e18) return static_cast<int64_t>(number);
    return 0;
}

bool ConfigValue::BooleanValue() const {
    const std::string_view text = Trim(data);
    for (const std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
        if (EqualsNoCase(text, yes)) return true;
    return false;
}

// Stored as text so that a default goes through the same typed readings as a remote value.
ConfigDefault ConfigDefault::Number(std::string key, double value) {
    return {std::move(key), ShortestText(value)};
}

// ---- AnalyticsSdk ----

AnalyticsSdk::AnalyticsSdk(Engine& engine_, Settings& settings_, EventLog& events_, WebRequests& web_,
                           std::filesystem::path cacheFile_)
    : engine(engine_), settings(settings_), events(events_), web(web_), cacheFile(std::move(cacheFile_)) {
    // The defaults come first because ReadDependencyStatus below already reads one of these
    // settings.
    settings.RegisterDefault(kDependencyStatusSetting, "Available");
    settings.RegisterDefault(kDependencySecondsSetting, 0.25);
    settings.RegisterDefault(kRemoteConfigUrlSetting, "");
    settings.RegisterDefault(kFetchTimeoutSetting, 30.0);
    settings.RegisterDefault(kMaxConfigBytesSetting, kDefaultMaxConfigBytes);
    engine.AddSystem(FramePhase::BeforeUpdate, *this);
    // Read here as well as at each check, so that Usable can refuse events logged before the first
    // check.
    ReadDependencyStatus();
    // Done at once on the calling thread, so GetValue returns the values of an earlier run before
    // any fetch.
    LoadCache();
}

void AnalyticsSdk::ReadDependencyStatus() {
    // An unknown name leaves nullopt, which Usable treats as available.
    dependencyStatus = ParseDependencyStatus(settings.GetString(kDependencyStatusSetting, "Available"));
}

// The flag is lowered first, so a web answer or queued result that arrives later leaves without
// touching the object. Tick is then unregistered, and delayed tasks that have not run are dropped
// without calling their callbacks. Waiting for the workers comes last and must not be skipped:
// they post to the engine's queue, so they have to end while the engine still exists.
AnalyticsSdk::~AnalyticsSdk() {
    *alive = false;
    engine.RemoveSystem(*this);
    for (std::future<void>& task : background) task.wait();
    // Waiting for the newest write is enough, since each write waits for the one before it.
    if (lastCacheWrite.valid()) lastCacheWrite.wait();
}

void AnalyticsSdk::InBackground(std::function<void()> work) {
    // Finished tasks are removed on each call; otherwise the list would grow with every fetch
    // until the object is destroyed.
    std::erase_if(background, [](const std::future<void>& task) {
        return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // Without threads the work is done here and now; deferred, it would wait for the shutdown.
    if constexpr (!kBackgroundThreads) {
        work();
        return;
    }
    background.push_back(StartBackgroundTask(std::move(work)));
}

double AnalyticsSdk::FetchTimeout() {
    const double seconds = settings.GetDouble(kFetchTimeoutSetting, 30.0);
    // NaN fails both comparisons and so ends up at 30, as do 0 and negative values; 450 becomes
    // 300. The setting is read again for each request, but the warning comes once per object.
    if (seconds > 0 && seconds <= 300) return seconds;
    if (!warnedTimeout) {
        warnedTimeout = true;
        log::Warning(std::string("Analytics: ") + kFetchTimeoutSetting + " " + ShortestText(seconds) +
                     " is not a time-out from above 0 to 300 seconds; " + (seconds > 300 ? "300" : "30") +
                     " s are used");
    }
    return seconds > 300 ? 300.0 : 30.0;
}

std::size_t AnalyticsSdk::MaxConfigBytes() {
    const int bytes = settings.GetInt(kMaxConfigBytesSetting, kDefaultMaxConfigBytes);
    // Zero or a negative size must not reach the cast, where -1 would turn into an enormous limit.
    if (bytes > 0) return static_cast<std::size_t>(bytes);
    if (!warnedMaxBytes) {
        warnedMaxBytes = true;
        log::Warning(std::string("Analytics: ") + kMaxConfigBytesSetting + " " + std::to_string(bytes) +
                     " is not a size in bytes; " + std::to_string(kDefaultMaxConfigBytes) + " are used");
    }
    return kDefaultMaxConfigBytes;
}

// Records both a due time and the current frame. Called in frame 100 at 10.0 s with 0.25, the task
// waits for a frame after 100 in which the clock has reached 10.25 s.
void AnalyticsSdk::After(double seconds, std::function<void()> task) {
    const Time& t = engine.time();
    delayed.push_back({t.realtimeSinceStartup + std::max(0.0, seconds), t.frameCount, std::move(task)});
}

void AnalyticsSdk::Tick(Engine& e, FramePhase) {
    if (delayed.empty()) return;
    const Time& t = e.time();
    running.clear();
    for (auto it = delayed.begin(); it != delayed.end();) {
        // The frame test keeps a task with no delay from running in the frame that asked for it.
        // Tasks that are due together run in the order they were requested, not by due time.
        if (it->afterFrame < t.frameCount && it->due <= t.realtimeSinceStartup) {
            running.push_back(std::move(*it));
            it = delayed.erase(it);
        } else {
            ++it;
        }
    }
    // Tasks may ask for more delayed work; it lands in `delayed`, not in the list being run.
    for (auto& d : running) d.task();
    // Releases the closures and all they captured now rather than at the next run.
    running.clear();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    double seconds = settings.GetDouble(kDependencySecondsSetting, 0.25);
    // Written as a negated range so that NaN is caught too. 90 becomes 60; -1 and NaN become 0.
    if (!(seconds >= 0 && seconds <= 60)) {
        log::Warning(std::string("Analytics: ") + kDependencySecondsSetting +
                     " must be from 0 to 60 seconds; " + (seconds > 60 ? "60" : "0") + " s are used");
        seconds = seconds > 60 ? 60 : 0;
    }
    After(seconds, [this, done = std::move(done)] {
        // The status is read when the delay is over, so a setting changed in the meantime counts.
        // This also refreshes the value that Usable tests.
        ReadDependencyStatus();
        const std::string name = settings.GetString(kDependencyStatusSetting, "Available");
        DependencyStatus status = DependencyStatus::Available;
        if (const auto parsed = ParseDependencyStatus(name)) {
            status = *parsed;
        } else {
            log::Warning(std::string("Analytics: ") + kDependencyStatusSetting + " \"" + name +
                         "\" is not a dependency status; the dependencies count as available");
        }
        // Set before the callback, which can therefore use App(). A later check that reports
        // another status does not clear it.
        if (status == DependencyStatus::Available && !app) app.emplace();
        if (done) done(status);
    });
}

bool AnalyticsSdk::Usable(std::string_view what, std::string_view name) {
    const auto status = dependencyStatus;
    if (!status || *status == DependencyStatus::Available) return true;
    // One warning per object, naming the first thing dropped. Later drops are silent, even after
    // the status has changed back and forth.
    if (!warnedUnavailable) {
        warnedUnavailable = true;
        std::string dropped(what);
        if (!name.empty()) dropped += " " + std::string(name);
        log::Warning("Analytics: the SDK's dependencies are not available (" +
                     std::string(DependencyStatusName(*status)) + "); " + dropped + " is dropped");
    }
    return false;
}

void AnalyticsSdk::LogEvent(std::string_view name, EventParams params) {
    if (!Usable("the event", name)) return;
    if (!ValidName(name, kMaxEventName)) {
        log::Warning("Analytics: event name \"" + std::string(name) +
                     "\" is not valid; the event is dropped");
        return;
    }
    std::array<EventParam, kMaxParams> kept;
    size_t count = 0;
    // Parameters keep their order, and refused names do not use up a place. Of 27 parameters with
    // one bad name, 26 are valid, the first 25 of these are written and the last is dropped.
    for (const EventParam& p : params) {
        if (!ValidName(p.name, kMaxParamName)) {
            log::Warning("Analytics: parameter name \"" + std::string(p.name) + "\" of " + std::string(name) +
                         " is not valid; the parameter is dropped");
        } else if (count == kMaxParams) {
            log::Warning("Analytics: " + std::string(name) + " has more than 25 parameters; \"" +
                         std::string(p.name) + "\" is dropped");
        } else {
            kept[count++] = p;
        }
    }
    events.Write(kService, name, EventParams(kept.data(), count));
}

void AnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
    if (!Usable("the user property", name)) return;
    if (!ValidName(name, kMaxUserPropertyName)) {
        log::Warning("Analytics: user property name \"" + std::string(name) +
                     "\" is not valid; it is not set");
        return;
    }
    if (value.size() > kMaxUserPropertyValue) {
        log::Warning("Analytics: the value of user property " + std::string(name) +
                     " is longer than 36 characters; it is not set");
        return;
    }
    // Reached only after both checks, so a refused call leaves the earlier value in place. A
    // removal is written to the event log too, with an empty value, even if the property was not
    // set.
    if (value.empty()) {
        if (auto it = userProperties.find(name); it != userProperties.end()) userProperties.erase(it);
    } else {
        userProperties[std::string(name)] = std::string(value);
    }
    events.Write(kService, kUserPropertyEvent,
                 {EventParam::String("property", name), EventParam::String("value", value)});
}

std::optional<std::string> AnalyticsSdk::UserProperty(std::string_view name) const {
    // User properties live in memory only; the cache file does not hold them.
    if (auto it = userProperties.find(name); it != userProperties.end()) return it->second;
    return std::nullopt;
}

void AnalyticsSdk::SetDefaultsAsync(std::vector<ConfigDefault> list, TaskCallback done) {
    After(0, [this, list = std::move(list), done = std::move(done)] {
        // Merges into the existing defaults: other keys stay, and the later of two equal keys in
        // the list wins. GetValue does not see the new ones until this task has run.
        for (const ConfigDefault& d : list) defaults[d.key] = d.text;
        if (done) done(TaskResult{});
    });
}

// Uses no members, so it can run on a worker as well as from ReadCache. On failure it returns
// nullopt and puts the reason in `error`.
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
        // Strings are stored without quotes, everything else as its JSON text:
        // {"a":"x","b":2,"c":true,"d":null} gives a = x, b = 2 and c = true. With d left out,
        // GetValue falls back to its default.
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
    // The newest values held name their document: an unchanged one comes back as 304, without a body.
    std::string tag = fetched ? fetchedTag : activeTag;
    WebHeaders headers;
    if (!tag.empty()) headers.emplace_back("If-None-Match", tag);
    web.Get(
        url, std::move(headers), FetchTimeout(),
        [this, token, tag, done = std::move(done)](const WebResponse& response) mutable {
            const auto live = token.lock();
            if (!live || !*live) return;
            if (response.status == 304 && !tag.empty()) {
                log::Info("Analytics: the remote configuration is unchanged");
                if (!fetched) {
                    fetched = active;
                    fetchedTag = activeTag;
                }
                lastFetchTime = engine.time().realtimeSinceStartup;
                if (done) done(TaskResult{});
                return;
            }
            if (!response.success) {
                const TaskResult result{TaskStatus::Faulted,
                                        response.error.empty() ? "the fetch failed" : response.error};
                log::Warning("Analytics: fetch failed: " + result.error);
                if (done) done(result);
                return;
            }
            // A large answer is parsed on a worker; the values come back through the main-thread queue.
            MainThreadQueue& queue = engine.mainThread();
            InBackground([this, token, &queue, text = response.text, answerTag = response.Header("ETag"),
                          done = std::move(done)]() mutable {
                auto parsed = std::make_shared<std::pair<std::optional<ValueMap>, std::string>>();
                parsed->first = ParseRemote(text, parsed->second);
                queue.Post([this, token, parsed, answerTag = std::move(answerTag), done = std::move(done)] {
                    const auto stillLive = token.lock();
                    if (!stillLive || !*stillLive) return;
                    TaskResult result;
                    if (parsed->first) {
                        fetched = std::move(*parsed->first);
                        fetchedTag = answerTag;
                        lastFetchTime = engine.time().realtimeSinceStartup;
                    } else {
                        result = {TaskStatus::Faulted, parsed->second};
                        log::Warning("Analytics: fetch failed: " + result.error);
                    }
                    if (done) done(result);
                });
            });
        },
        MaxConfigBytes());
}

void AnalyticsSdk::ActivateAsync(TaskCallback done) {
    After(0, [this, done = std::move(done)] {
        TaskResult result;
        if (fetched) {
            result.changed = *fetched != active;
            active = std::move(*fetched);
            activeTag = std::move(fetchedTag);
            fetched.reset();
            fetchedTag.clear();
            SaveCache();
        }
        if (done) done(result);
    });
}

ConfigValue AnalyticsSdk::GetValue(std::string_view key) const {
    // Presence decides, not content: an empty remote text still wins over a default.
    if (auto it = active.find(key); it != active.end()) return {it->second, ConfigValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ConfigValueSource::Default};
    return {};
}

void AnalyticsSdk::ReadCache(std::string_view text, ValueMap& activeValues,
                             std::optional<ValueMap>& fetchedValues, std::string* activeTagOut,
                             std::string* fetchedTagOut) {
    const json::Json doc = json::Parse(text);
    if (!doc.is_object()) throw json::JsonReadError("", "not a JSON object");
    std::string error;
    const auto tagOf = [&](const char* key, std::string* out) {
        if (out && doc.contains(key) && doc[key].is_string()) *out = doc[key].get<std::string>();
    };
    if (doc.contains("active"))
        if (auto values = ParseRemote(json::Dump(doc["active"]), error)) {
            activeValues = std::move(*values);
            tagOf("active_etag", activeTagOut);
        }
    if (doc.contains("fetched") && doc["fetched"].is_object())
        if (auto values = ParseRemote(json::Dump(doc["fetched"]), error)) {
            fetchedValues = std::move(*values);
            tagOf("fetched_etag", fetchedTagOut);
        }
}

void AnalyticsSdk::LoadCache() {
    if (cacheFile.empty()) return;
    const FileText text = ReadRegularFile(cacheFile, kMaxCacheBytes);
    if (text.missing) return;  // first run
    try {
        if (!text) throw json::JsonReadError("", text.error);
        ReadCache(text.text, active, fetched, &activeTag, &fetchedTag);
    } catch (const json::JsonReadError& e) {
        const DirectoryResult aside = MoveAside(cacheFile, "broken");
        log::Warning("Analytics: the remote configuration cache " + cacheFile.string() + " cannot be read (" +
                     e.what() + "); starting without cached values" +
                     (aside ? "; it was moved to " + aside.path.filename().string() : ""));
    }
}

std::string AnalyticsSdk::DeleteCache() {
    if (cacheFile.empty()) return {};
    if (lastCacheWrite.valid()) lastCacheWrite.wait();  // a write under way would bring it back
    activeTag.clear();
    fetchedTag.clear();
    std::error_code ec;
    std::filesystem::remove(cacheFile, ec);
    return ec ? cacheFile.filename().string() + ": " + ec.message() : std::string();
}

void AnalyticsSdk::SaveCache() {
    if (cacheFile.empty()) return;
    // Built and written on a worker, after any earlier write of the same file.
    lastCacheWrite =
        std::async(kBackgroundThreads ? std::launch::async : std::launch::deferred,
                   [file = cacheFile, activeValues = active, fetchedValues = fetched, activeEtag = activeTag,
                    previous = lastCacheWrite] {
                       if (previous.valid()) previous.wait();
                       // A cache: lost, it is fetched again.
                       json::Json doc = json::Json::object();
                       doc["active"] = json::Json::object();
                       for (const auto& [k, v] : activeValues) doc["active"][k] = v;
                       if (!activeEtag.empty()) doc["active_etag"] = activeEtag;
                       if (fetchedValues) {
                           doc["fetched"] = json::Json::object();
                           for (const auto& [k, v] : *fetchedValues) doc["fetched"][k] = v;
                       }
                       const std::string error =
                           WriteFileAtomically(file, json::Dump(doc), 0644, Durability::Rebuildable);
                       if (!error.empty())
                           log::Warning("Analytics: the remote configuration cache is not kept: " + error);
                   })
            .share();
    if constexpr (!kBackgroundThreads) lastCacheWrite.wait();
}

}  // namespace ps
