#include "platform/sdk/event_log.h"

#include "platform/base/regular_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/base/json_record.h"
#include "platform/base/log.h"

namespace ps {

namespace fs = std::filesystem;

std::string_view EventParamTypeName(EventParamType type) {
    switch (type) {
        case EventParamType::String:
            return "string";
        case EventParamType::Long:
            return "long";
        case EventParamType::Double:
            return "double";
    }
    return "string";
}

EventLog::EventLog(fs::path file_, std::uintmax_t rotateBytes_, Clock clock_)
    : file(std::move(file_)), rotateBytes(rotateBytes_), clock(std::move(clock_)) {
    if (!clock) clock = [] { return std::chrono::system_clock::now(); };
}

std::string EventLog::FormatTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int millis = static_cast<int>(ms - static_cast<int64_t>(seconds) * 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[40];
    const size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    char tail[8];
    std::snprintf(tail, sizeof tail, ".%03dZ", millis);
    return std::string(buffer, n) + tail;
}

std::string EventLog::FormatLine(std::chrono::system_clock::time_point time, std::string_view service,
                                 std::string_view name, const EventParams& params) {
    json::Json line = json::Json::object();
    line["time"] = FormatTime(time);
    line["service"] = std::string(service);
    line["name"] = std::string(name);
    json::Json& members = line["params"] = json::Json::object();
    for (const EventParam& p : params) {
        json::Json entry = json::Json::object();
        entry["type"] = std::string(EventParamTypeName(p.Type()));
        std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
        members[p.name] = std::move(entry);
    }
    return json::Dump(line);
}

void EventLog::Write(std::string_view service, std::string_view name, const EventParams& params) {
    const std::string line = FormatLine(clock(), service, name, params);
    log::Debug("Event " + line);

    std::lock_guard lock(mutex);
    std::string error;
    if (!out.is_open() && !OpenLocked(error)) return FailLocked(error);
    // A file that cannot be moved aside keeps growing rather than lose the event.
    if (size > 0 && size + line.size() + 1 > rotateBytes && !RotateLocked(error)) {
        FailLocked(error);
        if (!out.is_open() && !OpenLocked(error)) return;
    }
    out << line << '\n';
    out.flush();
    if (!out) {
        out.close();  // reopened for the next event
        return FailLocked("the write failed");
    }
    size += line.size() + 1;
    ++linesWritten;
}

int64_t EventLog::LinesWritten() const {
    std::lock_guard lock(mutex);
    return linesWritten;
}

bool EventLog::OpenLocked(std::string& error) {
    if (std::string reason = NotRegularFileReason(file); !reason.empty()) {
        error = std::move(reason);
        return false;
    }
    out.clear();
    out.open(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!out.is_open()) {
        error = std::strerror(errno);
        return false;
    }
    std::error_code ec;
    const auto existing = fs::file_size(file, ec);
    size = ec ? 0 : existing;
    if (size > 0 && !EndsWithNewline()) {  // a line torn by a crash: the next event starts its own
        out << '\n';
        ++size;
    }
    return true;
}

bool EventLog::EndsWithNewline() const {
    std::ifstream in(file, std::ios::binary);
    in.seekg(-1, std::ios::end);
    char last = '\n';
    return !in.get(last) || last == '\n';
}

bool EventLog::RotateLocked(std::string& error) {
    out.close();
    fs::path older = file;
    older += ".1";
    std::error_code ec;
    fs::rename(file, older, ec);
    if (ec) {
        error = "cannot move it to " + older.filename().string() + ": " + ec.message();
        return false;
    }
    return OpenLocked(error);
}

void EventLog::FailLocked(const std::string& error) {
    if (warned) return;
    warned = true;
    log::Warning("Event log: cannot write " + file.string() + " (" + error + "); events are only logged");
}

}  // namespace ps
