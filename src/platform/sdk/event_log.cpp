#include "platform/sdk/event_log.h"

#include "platform/files/persistent_storage.h"
#include "platform/files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/json/json_text.h"
#include "platform/log/log.h"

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
    // Reached only by a value outside the enum, which is then named as text.
    return "string";
}

namespace {

constexpr size_t kTimeRoom = 48;  // "2026-01-31T12:00:00.250Z" and far-off years

// Writes the time of a line into `buffer` (kTimeRoom bytes); returns its length.
size_t TimeText(std::chrono::system_clock::time_point time, char* buffer) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    // Division truncates toward zero, so times before 1970 are shifted to round down and keep the
    // milliseconds positive: -1 ms gives second -1 and 999 ms, not second 0 and -1 ms.
    const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int millis = static_cast<int>(ms - static_cast<int64_t>(seconds) * 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // Holding back 8 bytes leaves room for the tail, such as ".250Z" and its terminator.
    const size_t n = std::strftime(buffer, kTimeRoom - 8, "%Y-%m-%dT%H:%M:%S", &utc);
    const int tail = std::snprintf(buffer + n, kTimeRoom - n, ".%03dZ", millis);
    // snprintf returns the length it wanted, or a negative value on error, so the clamp keeps the
    // result inside the buffer.
    return n + static_cast<size_t>(std::clamp(tail, 0, static_cast<int>(kTimeRoom - n - 1)));
}

void AppendParamValue(std::string& out, const EventParam& p) {
    out += "{\"type\":";
    // The type is the variant's index, so the enum and the variant's alternatives must keep the
    // same order or the name would disagree with the value written below.
    json::AppendString(out, EventParamTypeName(p.Type()));
    out += ",\"value\":";
    if (const auto* text = std::get_if<std::string_view>(&p.value))
        json::AppendString(out, *text);
    else if (const auto* number = std::get_if<int64_t>(&p.value))
        json::AppendInteger(out, *number);
    else
        json::AppendDouble(out, std::get<double>(p.value));
    out += '}';
}

}  // namespace

EventLog::EventLog(fs::path file_, std::uintmax_t rotateBytes_, Clock clock_, EventIdentity identity_,
                   bool enabled_)
    : file(std::move(file_)),
      rotateBytes(rotateBytes_),
      clock(std::move(clock_)),
      identity(std::move(identity_)),
      enabled(enabled_) {
    if (!clock) clock = [] { return std::chrono::system_clock::now(); };
    // The stream writes through this buffer instead of allocating one at every open.
    out.rdbuf()->pubsetbuf(outBuffer.data(), static_cast<std::streamsize>(outBuffer.size()));
    line.reserve(1024);
}

std::string EventLog::FormatTime(std::chrono::system_clock::time_point time) {
    char buffer[kTimeRoom];
    return std::string(buffer, TimeText(time, buffer));
}

std::string EventLog::FormatLine(std::chrono::system_clock::time_point time, std::string_view service,
                                 std::string_view name, EventParams params) {
    std::string out;
    AppendLine(out, time, service, name, params);
    return out;
}

void EventLog::AppendLine(std::string& out, std::chrono::system_clock::time_point time,
                          std::string_view service, std::string_view name, EventParams params) {
    char stamp[kTimeRoom];
    out += "{\"time\":";
    json::AppendString(out, std::string_view(stamp, TimeText(time, stamp)));
    out += ",\"service\":";
    json::AppendString(out, service);
    out += ",\"name\":";
    json::AppendString(out, name);
    out += ",\"params\":{";
    bool first = true;
    for (size_t i = 0; i < params.size(); ++i) {
        const auto same = [&](const EventParam& p) { return p.name == params[i].name; };
        // A name already seen earlier was written with its final value then, so it is skipped
        // here. For a=1, b=2, a=3 the first pass finds the last a and the result is a:3, b:2.
        if (std::any_of(params.begin(), params.begin() + static_cast<std::ptrdiff_t>(i), same)) continue;
        size_t last = i;
        for (size_t k = i + 1; k < params.size(); ++k)
            if (same(params[k])) last = k;
        if (!first) out += ',';
        first = false;
        json::AppendString(out, params[i].name);
        out += ':';
        AppendParamValue(out, params[last]);
    }
    out += "}}";
}

void EventLog::AppendIdentity(std::string& out, std::string_view eventId, const EventIdentity& who) {
    if (!out.empty() && out.back() == '}') out.pop_back();
    out += ",\"event_id\":";
    json::AppendString(out, eventId);
    out += ",\"install_id\":";
    json::AppendString(out, who.installId);
    out += ",\"session_id\":";
    json::AppendString(out, who.sessionId);
    out += ",\"app_version\":";
    json::AppendString(out, who.appVersion);
    out += '}';
}

void EventLog::SetEnabled(bool on) {
    enabled = on;
}

bool EventLog::Enabled() const {
    return enabled;
}

void EventLog::SetIdentity(EventIdentity who) {
    std::lock_guard lock(mutex);
    identity = std::move(who);
}

EventIdentity EventLog::Identity() const {
    std::lock_guard lock(mutex);
    return identity;
}

std::string EventLog::DeleteFiles() {
    std::lock_guard lock(mutex);
    out.close();
    size = 0;
    warned = false;
    std::string problems;
    fs::path older = file;
    older += ".1";
    for (const fs::path& path : {file, older}) {
        std::error_code ec;
        fs::remove(path, ec);
        if (ec) problems += (problems.empty() ? "" : "; ") + path.filename().string() + ": " + ec.message();
    }
    NoteStorageWritten();
    return problems;
}

void EventLog::SetWriteListener(std::function<void()> listener_) {
    std::lock_guard lock(mutex);
    listener = std::move(listener_);
}

void EventLog::Write(std::string_view service, std::string_view name, EventParams params) {
    if (!enabled) return;
    std::function<void()>* written = nullptr;
    {
        std::lock_guard lock(mutex);
        if (!WriteLocked(service, name, params)) return;
        if (listener) written = &listener;
    }
    if (written) (*written)();
}

bool EventLog::WriteLocked(std::string_view service, std::string_view name, EventParams params) {
    line.clear();
    AppendLine(line, clock(), service, name, params);
    const auto id = ids.Next();
    AppendIdentity(line, std::string_view(id.data(), id.size()), identity);
    if (log::Enabled(log::Level::Debug)) log::Debug("Event " + line);

    std::string error;
    if (!out.is_open() && !OpenLocked(error)) {
        FailLocked(error);
        return false;
    }
    // A file that cannot be moved aside keeps growing rather than lose the event.
    if (size > 0 && size + line.size() + 1 > rotateBytes && !RotateLocked(error)) {
        FailLocked(error);
        if (!out.is_open() && !OpenLocked(error)) return false;
    }
    line += '\n';  // the line and its end in one write, so a reader never sees half of it ended
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
    if (!out) {
        out.close();  // reopened for the next event
        FailLocked("the write failed");
        return false;
    }
    size += line.size();
    ++linesWritten;
    NoteStorageWritten();
    return true;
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
    // If the size cannot be read, counting starts at 0, which also skips the newline check and
    // delays rotation.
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
    // A file that cannot be read counts as ending properly, so no extra newline is added to it.
    return !in.get(last) || last == '\n';
}

// Closes the stream before the rename and reopens the original path afterwards, which starts a new
// file with size 0. On a failed rename the stream stays closed and the caller must reopen it.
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
    // One flag covers open, rotation and write failures, so the first of them silences the later
    // ones.
    if (warned) return;
    warned = true;
    log::Warning("Event log: cannot write " + file.string() + " (" + error + "); events are only logged");
}

}  // namespace ps
