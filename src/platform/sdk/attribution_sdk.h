#pragma once
// Local stand-in for the attribution SDK.
//
//   - A device id, made at the first start of the SDK ("<ms since 1970>-<19 digits>") and kept in
//     the state file, with the number of starts; nothing is read or made before StartSDK.
//   - InitSDK with the developer key (22 letters and digits) and the app id; StartSDK; events with
//     text parameters, written to the event log under the service "appsflyer". Events before the
//     start, or with a key that is not valid, are refused as the service would.
//   - Conversion data: `attribution.conversion_seconds` of real time after the start, the listener
//     gets the install's attribution as JSON text ("Organic", or "Non-organic" with the media source
//     and campaign set by `attribution.media_source` / `attribution.campaign`), or the failure for a
//     key that is not valid.
//
// Callbacks run on the main thread during a later frame. Main thread only. Must be destroyed before
// the engine it was given.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/sdk/event_log.h"

namespace ps {

class Engine;
class Settings;

/// Receiver of the attribution callbacks (the texts are the SDK's JSON or error texts).
class AttributionListener {
  public:
    virtual ~AttributionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// One text parameter of an attribution event. Like EventParam it refers to its texts, which only
/// need to live as long as the call that takes it.
struct AttributionParam {
    std::string_view name;
    std::string_view value;
};

/// Text parameters of an attribution event, in the order they are written: a braced list in the
/// call, a vector or an array.
class AttributionParams : public std::span<const AttributionParam> {
  public:
    using std::span<const AttributionParam>::span;
    AttributionParams() = default;
    AttributionParams(std::initializer_list<AttributionParam> list)
        : std::span<const AttributionParam>(list.begin(), list.size()) {}
};

class AttributionSdk : public FrameSystem {
  public:
    static constexpr const char* kService = "appsflyer";
    static constexpr const char* kStateFileName = "attribution.json";
    static constexpr size_t kDevKeyLength = 22;
    // Settings keys (defaults registered by the constructor).
    static constexpr const char* kConversionSecondsSetting = "attribution.conversion_seconds";
    static constexpr const char* kMediaSourceSetting = "attribution.media_source";
    static constexpr const char* kCampaignSetting = "attribution.campaign";

    /// The device id is read from or made in `stateFile` (empty: a new id each run, nothing kept) at
    /// StartSDK. `engine`, `settings` and `events` must outlive this object.
    AttributionSdk(Engine& engine, Settings& settings, EventLog& events,
                   std::filesystem::path stateFile = {});
    ~AttributionSdk() override;
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    /// Keeps the key, the app id and the listener (may be null). A key that is not 22 letters and
    /// digits, or an empty app id, is accepted but every later event is refused (a warning, once).
    void InitSDK(std::string_view devKey, std::string_view appId, AttributionListener* listener);
    /// Reads or makes the device id, starts the session and schedules the conversion data. Refused
    /// (warning) before InitSDK; a second start does nothing.
    void StartSDK();
    /// Writes an event (every parameter a text). Refused with a warning before the start, with a
    /// key that is not valid, or with an empty name.
    void SendEvent(std::string_view eventName, AttributionParams values);
    /// The device id once started (empty before); the same on every run with the same state file.
    const std::string& GetAppsFlyerId() const { return deviceId; }
    /// Forgets the device id and removes the state file; the SDK counts as not started (events are
    /// refused) until StartSDK, which makes a new id. Returns what could not be removed, or empty.
    std::string ForgetDevice();
    /// Writes "<method>: <text>" to the log at debug level (the SDK's own debug log).
    static void AFLog(std::string_view method, std::string_view text);

    bool IsInitialized() const { return initialized; }
    bool IsStarted() const { return started; }
    /// Starts counted over all runs with the state file, this one included once started.
    int64_t LaunchCount() const { return launches; }
    /// Whether InitSDK got a well-formed key and app id.
    bool HasValidKey() const { return keyValid; }

    void Tick(Engine& engine, FramePhase phase) override;
    /// Whether `key` has the developer key's form (22 letters and digits).
    static bool IsWellFormedKey(std::string_view key);

  private:
    void LoadOrCreateState();
    void SaveState() const;
    void DeliverConversionData();

    Engine& engine;
    Settings& settings;
    EventLog& events;
    std::filesystem::path stateFile;
    std::string deviceId;
    std::string installTime;
    int64_t launches = 0;
    AttributionListener* listener = nullptr;
    std::vector<EventParam> eventParams;  // SendEvent's parameters, kept so sending does not allocate
    bool initialized = false;
    bool keyValid = false;
    bool started = false;
    const char* lastRefusal = nullptr;  // the refusal last warned about
    double conversionDue = -1;          // realtimeSinceStartup; -1: nothing scheduled
    int64_t conversionAfterFrame = 0;
};

}  // namespace ps
