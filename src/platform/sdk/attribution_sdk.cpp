#include "platform/sdk/attribution_sdk.h"

#include "platform/files/regular_file.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/files/data_dir.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"

namespace ps {

namespace {

// Joins the clock's milliseconds and 19 random digits with a dash. The first digit is drawn from 1
// to 9, so the second part never starts with a zero.
std::string NewDeviceId() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::random_device device;
    std::string digits;
    digits.reserve(19);
    digits += static_cast<char>('1' + device() % 9);
    while (digits.size() < 19) digits += static_cast<char>('0' + device() % 10);
    return std::to_string(ms) + "-" + digits;
}

// Accepts digits, one dash, digits, without checking the lengths: "12-7" passes, while "-7", "12-"
// and "1-2-3" fail, the last because its second dash is not a digit.
bool WellFormedId(const std::string& id) {
    const size_t dash = id.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == id.size()) return false;
    for (size_t i = 0; i < id.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    return true;
}

}  // namespace

AttributionSdk::AttributionSdk(Engine& engine_, Settings& settings_, EventLog& events_,
                               std::filesystem::path stateFile_)
    : engine(engine_), settings(settings_), events(events_), stateFile(std::move(stateFile_)) {
    settings.RegisterDefault(kConversionSecondsSetting, 1.0);
    settings.RegisterDefault(kMediaSourceSetting, "");
    settings.RegisterDefault(kCampaignSetting, "");
    eventParams.reserve(16);
    engine.AddSystem(FramePhase::BeforeUpdate, *this);
}

AttributionSdk::~AttributionSdk() {
    engine.RemoveSystem(*this);
}

bool AttributionSdk::IsWellFormedKey(std::string_view key) {
    if (key.size() != kDevKeyLength) return false;
    for (const char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void AttributionSdk::AFLog(std::string_view method, std::string_view text) {
    log::Debug("AppsFlyer: " + std::string(method) + ": " + std::string(text));
}

void AttributionSdk::InitSDK(std::string_view devKey, std::string_view appId,
                             AttributionListener* listener_) {
    listener = listener_;
    // A bad key or an empty app id does not stop the start. StartSDK still counts the launch, and
    // the listener later hears of the failure.
    keyValid = IsWellFormedKey(devKey) && !appId.empty();
    initialized = true;
    if (!keyValid)
        log::Warning(
            appId.empty()
                ? "Attribution: the app id is empty; events will be refused"
                : "Attribution: the developer key is not 22 letters and digits; events will be refused");
    AFLog("initSDK", "app id " + std::string(appId));
}

void AttributionSdk::StartSDK() {
    if (!initialized) {
        log::Warning("Attribution: StartSDK before InitSDK; the SDK is not started");
        return;
    }
    if (started) return;
    started = true;
    if (deviceId.empty()) LoadOrCreateState();  // the id is made or read only now
    ++launches;
    SaveState();
    AFLog("startSDK", "launch " + std::to_string(launches));
    double seconds = settings.GetDouble(kConversionSecondsSetting, 1.0);
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 60) {
        log::Warning(std::string("Attribution: ") + kConversionSecondsSetting +
                     " must be from 0 to 60 seconds; " + (seconds > 60 ? "60" : "0") + " s are used");
        seconds = seconds > 60 ? 60 : 0;
    }
    conversionDue = engine.time().realtimeSinceStartup + seconds;
    conversionAfterFrame = engine.time().frameCount;
}

void AttributionSdk::SendEvent(std::string_view eventName, AttributionParams values) {
    const char* refusal = nullptr;
    if (!started)
        refusal = "the SDK is not started";
    else if (!keyValid)
        refusal = "the developer key or app id is not valid";
    else if (eventName.empty())
        refusal = "the event has no name";
    if (refusal) {
        // Repeated refusals for the same cause stay quiet, and a change of cause is logged again.
        // An event without a name is logged each time, whatever the cause.
        if (refusal != lastRefusal || eventName.empty()) {  // once per cause
            lastRefusal = refusal;
            log::Warning("Attribution: event \"" + std::string(eventName) + "\" refused: " + refusal);
        }
        return;
    }
    // Clearing keeps the vector's capacity, so the buffer is reused from event to event.
    eventParams.clear();
    for (const auto& [name, value] : values) eventParams.push_back(EventParam::String(name, value));
    events.Write(kService, eventName, eventParams);
}

void AttributionSdk::Tick(Engine& e, FramePhase) {
    // A negative value means that nothing is due.
    if (conversionDue < 0) return;
    const Time& t = e.time();
    if (t.frameCount <= conversionAfterFrame || t.realtimeSinceStartup < conversionDue) return;
    // Reset before the delivery, so the data goes out once. Without a listener at this moment it
    // is dropped, not kept for later.
    conversionDue = -1;
    DeliverConversionData();
}

void AttributionSdk::DeliverConversionData() {
    if (!listener) return;
    if (!keyValid) {
        listener->onConversionDataFail("Forbidden: the developer key is not valid");
        return;
    }
    json::Json data = json::Json::object();
    const std::string mediaSource = settings.GetString(kMediaSourceSetting);
    // An empty media source means an organic install, and then the campaign setting is ignored.
    data["af_status"] = mediaSource.empty() ? "Organic" : "Non-organic";
    if (!mediaSource.empty()) {
        data["media_source"] = mediaSource;
        data["campaign"] = settings.GetString(kCampaignSetting);
    }
    data["install_time"] = installTime;
    // StartSDK has already raised the count, so a fresh state that began at 0 reads 1 here.
    data["is_first_launch"] = launches == 1;
    listener->onConversionDataSuccess(json::Dump(data));
}

namespace {
constexpr std::size_t kMaxStateBytes = std::size_t{64} * 1024;  // a device id, a time and a count
}  // namespace

void AttributionSdk::LoadOrCreateState() {
    // An empty path is treated like a missing file: the id is new for each object and SaveState
    // writes nothing.
    const FileText text =
        stateFile.empty() ? FileText{true, {}, {}} : ReadRegularFile(stateFile, kMaxStateBytes);
    if (!text.missing) {
        try {
            if (!text) throw json::JsonReadError("", text.error);
            const json::Json doc = json::Parse(text.text);
            // Only the device id is required. A missing or mistyped install time or launch count
            // leaves that member as it was, and a negative count becomes 0.
            if (doc.is_object() && doc.value("deviceId", json::Json()).is_string() &&
                WellFormedId(doc["deviceId"].get<std::string>())) {
                deviceId = doc["deviceId"].get<std::string>();
                if (doc.contains("installTime") && doc["installTime"].is_string())
                    installTime = doc["installTime"].get<std::string>();
                if (doc.contains("launches") && doc["launches"].is_number_integer())
                    launches = std::max<int64_t>(0, doc["launches"].get<int64_t>());
            } else {
                throw json::JsonReadError("deviceId", "missing or not a device id");
            }
        } catch (const json::JsonReadError& e) {
            // The unreadable file is moved away first, because the save below writes to the same
            // path.
            const DirectoryResult aside = MoveAside(stateFile, "broken");
            log::Warning("Attribution: the state file " + stateFile.string() + " cannot be read (" +
                         e.what() + "); a new device id is made" +
                         (aside ? "; the old file was moved to " + aside.path.filename().string() : ""));
        }
    }
    // Still empty after a missing or a rejected file, so both cases end here. Install time and
    // count start over together with the id.
    if (deviceId.empty()) {
        deviceId = NewDeviceId();
        installTime = EventLog::FormatTime(std::chrono::system_clock::now());
        launches = 0;
        SaveState();
    }
}

std::string AttributionSdk::ForgetDevice() {
    deviceId.clear();
    installTime.clear();
    launches = 0;
    started = false;
    conversionDue = -1;
    if (stateFile.empty()) return {};
    std::error_code ec;
    std::filesystem::remove(stateFile, ec);
    return ec ? stateFile.filename().string() + ": " + ec.message() : std::string();
}

void AttributionSdk::SaveState() const {
    if (stateFile.empty()) return;
    json::Json doc = json::Json::object();
    doc["deviceId"] = deviceId;
    doc["installTime"] = installTime;
    doc["launches"] = launches;
    // A failed write only costs persistence: the run goes on with the id in memory.
    const std::string error = WriteFileAtomically(stateFile, json::Dump(doc));
    if (!error.empty()) log::Warning("Attribution: the device id is not kept: " + error);
}

}  // namespace ps
