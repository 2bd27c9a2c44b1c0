#pragma once
// The local record of analytics and attribution events: one JSON object per line in an append-only
// file (normally <data dir>/events.jsonl), moved aside to "<file>.1" once it grows past a size limit.
//
//   {"time":"2026-01-31T12:00:00.250Z","service":"firebase","name":"fb_ad_prompt",
//    "params":{"fb_ad_placement":{"type":"string","value":"spin"}}}
//
// Every event is also written to the log at debug level. Thread-safe.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ps {

enum class EventParamType { String, Long, Double };

/// One typed parameter of an event.
struct EventParam {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    static EventParam String(std::string name, std::string value) {
        return {std::move(name), std::move(value)};
    }
    static EventParam Long(std::string name, int64_t value) { return {std::move(name), value}; }
    static EventParam Double(std::string name, double value) { return {std::move(name), value}; }

    EventParamType Type() const { return static_cast<EventParamType>(value.index()); }
};
using EventParams = std::vector<EventParam>;

/// "string", "long" or "double".
std::string_view EventParamTypeName(EventParamType type);

class EventLog {
  public:
    static constexpr const char* kFileName = "events.jsonl";
    static constexpr std::uintmax_t kDefaultRotateBytes = 5u * 1024u * 1024u;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// Appends to `file` (created on the first event). A line that would take the file past
    /// `rotateBytes` first moves it to "<file>.1", replacing an older one. `clock` (default: the
    /// system clock) stamps the lines.
    explicit EventLog(std::filesystem::path file, std::uintmax_t rotateBytes = kDefaultRotateBytes,
                      Clock clock = {});
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// Appends one line and flushes it; writes the debug line. Never throws: when the file cannot be
    /// written the event is only logged, with one warning for the run; later events try again.
    void Write(std::string_view service, std::string_view name, const EventParams& params);

    /// The line of one event, without the newline.
    static std::string FormatLine(std::chrono::system_clock::time_point time, std::string_view service,
                                  std::string_view name, const EventParams& params);
    /// ISO-8601 UTC with milliseconds: "2026-01-31T12:00:00.250Z".
    static std::string FormatTime(std::chrono::system_clock::time_point time);

    const std::filesystem::path& File() const { return file; }
    /// Lines written to the file since construction.
    int64_t LinesWritten() const;

  private:
    bool OpenLocked(std::string& error);
    bool EndsWithNewline() const;
    bool RotateLocked(std::string& error);
    void FailLocked(const std::string& error);

    std::filesystem::path file;
    std::uintmax_t rotateBytes;
    Clock clock;
    mutable std::mutex mutex;
    std::ofstream out;
    std::uintmax_t size = 0;
    int64_t linesWritten = 0;
    bool warned = false;
};

}  // namespace ps
