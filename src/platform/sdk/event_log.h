#pragma once
// The local record of analytics and attribution events: one JSON object per line in an append-only
// file (normally <data dir>/events.jsonl), moved aside to "<file>.1" once it grows past a size limit.
//
//   {"time":"2026-01-31T12:00:00.250Z","service":"firebase","name":"fb_ad_prompt",
//    "params":{"fb_ad_placement":{"type":"string","value":"spin"}},
//    "event_id":"<32 hex digits>","install_id":"...","session_id":"...","app_version":"0.1.0"}
//
// The log is also the upload queue: EventUploader sends its lines on from an upload cursor. One
// switch (SetEnabled) turns the recording, and with it the uploads, on or off. Every event is also
// written to the log at debug level. Thread-safe.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sdk/event_identity.h"

namespace ps {

enum class EventParamType { String, Long, Double };

/// One typed parameter of an event. It refers to its name and text, which only need to live as long
/// as the call that takes it (a temporary in the call's own expression is fine).
struct EventParam {
    std::string_view name;
    std::variant<std::string_view, int64_t, double> value;

    static EventParam String(std::string_view name, std::string_view value) { return {name, value}; }
    static EventParam Long(std::string_view name, int64_t value) { return {name, value}; }
    static EventParam Double(std::string_view name, double value) { return {name, value}; }

    EventParamType Type() const { return static_cast<EventParamType>(value.index()); }
};

/// The parameters of one event, referred to: a braced list in the call, a vector or an array.
class EventParams : public std::span<const EventParam> {
  public:
    using std::span<const EventParam>::span;
    EventParams() = default;
    EventParams(std::initializer_list<EventParam> list)
        : std::span<const EventParam>(list.begin(), list.size()) {}
};

/// "string", "long" or "double".
std::string_view EventParamTypeName(EventParamType type);

class EventLog {
  public:
    static constexpr const char* kFileName = "events.jsonl";
    static constexpr std::uintmax_t kDefaultRotateBytes = std::uintmax_t{5} * 1024 * 1024;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// Appends to `file` (created on the first event). A line that would take the file past
    /// `rotateBytes` first moves it to "<file>.1", replacing an older one. `clock` (default: the
    /// system clock) stamps the lines; `identity` is written into every line beside a new event id.
    /// `enabled` false: nothing is recorded until SetEnabled(true).
    explicit EventLog(std::filesystem::path file, std::uintmax_t rotateBytes = kDefaultRotateBytes,
                      Clock clock = {}, EventIdentity identity = {}, bool enabled = true);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// Appends one line and flushes it; writes the debug line. Never throws: when the file cannot be
    /// written the event is only logged, with one warning for the run; later events try again.
    /// Nothing at all while the log is switched off.
    void Write(std::string_view service, std::string_view name, EventParams params);

    /// The one switch for recording events (and so for uploading them).
    void SetEnabled(bool on);
    bool Enabled() const;
    /// The identity written into the lines from now on (the install id is made when recording is
    /// first allowed).
    void SetIdentity(EventIdentity who);
    /// Removes the log's files (the current one and "<file>.1"); recording goes on into a new file
    /// if it is on. Returns what could not be removed, or empty.
    std::string DeleteFiles();
    /// Called (on the writing thread, outside the log's lock) after each line that reached the file.
    void SetWriteListener(std::function<void()> listener);

    /// The line of one event, without the newline. A repeated parameter name keeps its first place
    /// and takes its last value.
    static std::string FormatLine(std::chrono::system_clock::time_point time, std::string_view service,
                                  std::string_view name, EventParams params);
    /// The same line appended to `out`.
    static void AppendLine(std::string& out, std::chrono::system_clock::time_point time,
                           std::string_view service, std::string_view name, EventParams params);
    /// Adds the event id and `identity` to a line made by AppendLine (the members after "params").
    static void AppendIdentity(std::string& line, std::string_view eventId, const EventIdentity& identity);
    /// ISO-8601 UTC with milliseconds: "2026-01-31T12:00:00.250Z".
    static std::string FormatTime(std::chrono::system_clock::time_point time);

    const std::filesystem::path& File() const { return file; }
    /// A copy: the identity may change on another thread's call.
    EventIdentity Identity() const;
    /// Lines written to the file since construction.
    int64_t LinesWritten() const;

  private:
    bool WriteLocked(std::string_view service, std::string_view name, EventParams params);
    bool OpenLocked(std::string& error);
    bool EndsWithNewline() const;
    bool RotateLocked(std::string& error);
    void FailLocked(const std::string& error);

    std::filesystem::path file;
    std::uintmax_t rotateBytes;
    Clock clock;
    EventIdentity identity;
    EventIdSource ids;
    std::function<void()> listener;
    std::atomic<bool> enabled{true};
    mutable std::mutex mutex;
    std::ofstream out;
    std::array<char, 8192> outBuffer{};  // the stream's buffer, kept across reopening
    std::string line;                    // the line being written, kept so writing does not allocate
    std::uintmax_t size = 0;
    int64_t linesWritten = 0;
    bool warned = false;
};

}  // namespace ps
