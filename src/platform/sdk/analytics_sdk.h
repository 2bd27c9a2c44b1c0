#pragma once
// Local stand-in for the analytics, remote-configuration and crash-reporting SDK.
//
//   - Dependency check: answers after `analytics.dependency_seconds` of real time with the status
//     named by `analytics.dependency_status` ("Available" unless a test or tester says otherwise).
//   - Events with typed parameters and user properties: checked as the real service checks names,
//     then written to the event log under the service "firebase". Refused while the dependencies
//     are missing.
//   - Remote configuration: registered defaults, a fetch from `analytics.remote_config_url`
//     (http://, https:// or file://, a JSON object of key to value), activation. Activated values
//     are kept in the cache file with the answer's ETag and come back at the next start, as the
//     real SDK's cache does; a fetch names that tag in If-None-Match, and a 304 answer (no body)
//     counts as the same values fetched again.
//
// Every callback runs on the main thread during a later frame, never inside the call that asked for
// it. Main thread only. Must be destroyed before the engine it was given.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/sdk/event_log.h"

namespace ps {

class Engine;
class Settings;
class WebRequests;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
/// The status's name ("Available", "UnavailableMissing", ...).
std::string_view DependencyStatusName(DependencyStatus status);
/// The status of a name, case-insensitive; nullopt for an unknown name.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

enum class TaskStatus { Completed, Faulted, Canceled };

/// How an asynchronous step ended. A faulted step has completed too (with an error).
struct TaskResult {
    TaskStatus status = TaskStatus::Completed;
    std::string error;     // set when faulted
    bool changed = false;  // activation: new values took effect

    bool IsCanceled() const { return status == TaskStatus::Canceled; }
    bool IsFaulted() const { return status == TaskStatus::Faulted; }
    bool IsCompletedSuccessfully() const { return status == TaskStatus::Completed; }
};
using TaskCallback = std::function<void(const TaskResult&)>;

/// The app handle handed out after a successful dependency check.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

enum class ConfigValueSource { Static, Default, Remote };

/// One remote-configuration value: raw bytes plus typed readings of them.
struct ConfigValue {
    std::string data;
    ConfigValueSource source = ConfigValueSource::Static;

    /// The bytes as text (empty for a key with neither remote value nor default).
    const std::string& StringValue() const { return data; }
    /// The raw bytes.
    const std::string& ByteArrayValue() const { return data; }
    /// The text as a number; 0 when it is not one.
    double DoubleValue() const;
    /// The text as a whole number (a fractional number is cut toward zero); 0 when it is not one.
    int64_t LongValue() const;
    /// True for "1", "true", "t", "yes", "y", "on" (any case); false for anything else.
    bool BooleanValue() const;
};

/// A default of the remote configuration, kept as the text the service would send.
struct ConfigDefault {
    std::string key;
    std::string text;

    static ConfigDefault Text(std::string key, std::string_view value) {
        return {std::move(key), std::string(value)};
    }
    static ConfigDefault Number(std::string key, double value);
    static ConfigDefault Integer(std::string key, int64_t value) {
        return {std::move(key), std::to_string(value)};
    }
    static ConfigDefault Boolean(std::string key, bool value) {
        return {std::move(key), value ? "true" : "false"};
    }
};

class AnalyticsSdk : public FrameSystem {
  public:
    using ValueMap = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* kService = "firebase";
    static constexpr const char* kCacheFileName = "remote_config.json";
    /// The event-log name of a user property change (not an analytics event).
    static constexpr const char* kUserPropertyEvent = "user_property";
    // Settings keys (defaults registered by the constructor).
    static constexpr const char* kDependencyStatusSetting = "analytics.dependency_status";
    static constexpr const char* kDependencySecondsSetting = "analytics.dependency_seconds";
    static constexpr const char* kRemoteConfigUrlSetting = "analytics.remote_config_url";
    static constexpr const char* kFetchTimeoutSetting = "analytics.fetch_timeout_seconds";
    /// Largest remote-configuration answer taken, in bytes (default 4 MiB).
    static constexpr const char* kMaxConfigBytesSetting = "analytics.max_config_bytes";
    static constexpr int kDefaultMaxConfigBytes = 4 << 20;

    /// `cacheFile` keeps activated remote values between runs (empty: nothing is kept). `engine`,
    /// `settings`, `events` and `web` must outlive this object.
    AnalyticsSdk(Engine& engine, Settings& settings, EventLog& events, WebRequests& web,
                 std::filesystem::path cacheFile = {});
    ~AnalyticsSdk() override;
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // ---- start-up ----
    /// Checks the SDK's dependencies; `done` gets the status after the configured delay.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    /// The app handle once a check has reported Available; nullptr before.
    const AnalyticsApp* App() const { return app ? &*app : nullptr; }

    // ---- analytics ----
    /// Writes an event. Refused with a warning when the name is not 1-40 letters, digits and
    /// underscores starting with a letter, or uses a reserved prefix ("firebase_", "google_", "ga_");
    /// parameters with such names, and those past the 25th, are dropped with a warning.
    void LogEvent(std::string_view name, EventParams params = {});
    /// Sets a user property (a name of 1-24 characters as above; a value of at most 36 characters).
    /// An empty value removes it. Refused with a warning otherwise. A property that is set is written
    /// to the event log as kUserPropertyEvent with the text parameters "property" and "value".
    void SetUserProperty(std::string_view name, std::string_view value);
    /// The user property's value, or nullopt.
    std::optional<std::string> UserProperty(std::string_view name) const;

    // ---- remote configuration ----
    /// Registers the defaults (replacing earlier ones of the same keys).
    void SetDefaultsAsync(std::vector<ConfigDefault> defaults, TaskCallback done);
    /// Fetches the remote values unless the last successful fetch is younger than
    /// `cacheLifetimeSeconds` (0: always fetch). Fetched values wait for ActivateAsync. Faulted when
    /// no address is set, the request fails, the answer is larger than its limit or is not a JSON
    /// object. The answer is parsed off the main thread.
    void FetchAsync(double cacheLifetimeSeconds, TaskCallback done);
    /// Makes the fetched values the active ones; `changed` tells whether there were any. The cache
    /// file is written then, once, off the main thread.
    void ActivateAsync(TaskCallback done);
    /// The active remote value, else the default, else an empty static value.
    ConfigValue GetValue(std::string_view key) const;
    /// Removes the cache file (after a write under way); the values stay in use for this run and the
    /// next start fetches them afresh. Returns what could not be removed, or empty.
    std::string DeleteCache();

    void Tick(Engine& engine, FramePhase phase) override;

    /// Reads the text of the cache file into the active and the fetched values (and their ETags,
    /// when asked); throws json::JsonReadError when it is not a cache document.
    static void ReadCache(std::string_view text, ValueMap& active, std::optional<ValueMap>& fetched,
                          std::string* activeTag = nullptr, std::string* fetchedTag = nullptr);
    /// Reads the server's answer to a fetch: every member's value as text (a text as it stands,
    /// anything else as compact JSON; nulls left out); nullopt and `error` when it is not an object.
    static std::optional<ValueMap> ParseRemote(std::string_view text, std::string& error);

  private:
    void After(double seconds, std::function<void()> task);
    /// False (with one warning) while the dependencies are not available; `what` and `name` say
    /// what is dropped.
    bool Usable(std::string_view what, std::string_view name = {});
    /// The dependency status setting, read again.
    void ReadDependencyStatus();
    void LoadCache();
    void SaveCache();
    double FetchTimeout();
    std::size_t MaxConfigBytes();
    // Runs `work` on a worker thread; the destructor waits for every such task.
    void InBackground(std::function<void()> work);

    struct Delayed {
        double due = 0;          // realtimeSinceStartup
        int64_t afterFrame = 0;  // runs in a later frame than this
        std::function<void()> task;
    };

    Engine& engine;
    Settings& settings;
    EventLog& events;
    WebRequests& web;
    std::filesystem::path cacheFile;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // web callbacks check it
    std::vector<Delayed> delayed;
    std::vector<Delayed> running;
    std::optional<AnalyticsApp> app;
    bool warnedUnavailable = false;
    std::optional<DependencyStatus> dependencyStatus;  // the setting, read at start and at each check
    std::map<std::string, std::string, std::less<>> userProperties;
    ValueMap defaults;
    ValueMap active;
    std::optional<ValueMap> fetched;
    std::string activeTag, fetchedTag;  // the ETags of the answers the values came from
    double lastFetchTime = -1;  // realtimeSinceStartup of the last successful fetch; -1: none this run
    bool warnedTimeout = false;
    bool warnedMaxBytes = false;
    std::vector<std::future<void>> background;
    std::shared_future<void> lastCacheWrite;  // cache writes run one after another
};

}  // namespace ps
