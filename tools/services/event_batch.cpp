#include "event_batch.h"

#include <nlohmann/json.hpp>

#include "event_time.h"

namespace ps::services {
namespace {

constexpr int kMaxBatchDepth = 16;
constexpr std::size_t kMaxIdBytes = 64;
constexpr std::size_t kMaxNameBytes = 100;

bool IdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
}

// The text member `key`, at most `maxBytes`; an identifier holds only letters, digits and -_.:
std::string TextMember(const nlohmann::json& doc, const char* key, std::size_t maxBytes, bool identifier,
                       bool required, std::string& out) {
    const auto it = doc.find(key);
    if (it == doc.end()) return required ? std::string("no \"") + key + "\"" : std::string();
    if (!it->is_string()) return std::string("\"") + key + "\" is not a text";
    out = it->get<std::string>();
    if (out.size() > maxBytes)
        return std::string("\"") + key + "\" is longer than " + std::to_string(maxBytes) + " bytes";
    if (identifier)
        for (char c : out)
            if (!IdCharacter(c))
                return std::string("\"") + key + "\" holds a character other than A-Z a-z 0-9 - _ . :";
    return {};
}

}  // namespace

std::string ReadEventLine(std::string_view line, StoredEvent& event) {
    if (line.size() > kMaxEventLineBytes)
        return "the line is longer than " + std::to_string(kMaxEventLineBytes) + " bytes";
    int depth = 0;
    bool tooDeep = false;
    const auto limit = [&](int, nlohmann::json::parse_event_t kind, nlohmann::json&) {
        using Kind = nlohmann::json::parse_event_t;
        if (kind == Kind::object_start || kind == Kind::array_start)
            tooDeep = tooDeep || ++depth > kMaxBatchDepth;
        if (kind == Kind::object_end || kind == Kind::array_end) --depth;
        return !tooDeep;
    };
    const nlohmann::json doc = nlohmann::json::parse(line, limit, false);
    if (tooDeep) return "nested deeper than " + std::to_string(kMaxBatchDepth) + " levels";
    if (doc.is_discarded() || !doc.is_object()) return "not a JSON object";
    std::string problem;
    if (!(problem = TextMember(doc, "event_id", kMaxIdBytes, true, true, event.eventId)).empty())
        return problem;
    if (event.eventId.empty()) return "\"event_id\" is empty";
    if (!(problem = TextMember(doc, "time", 40, false, true, event.time)).empty()) return problem;
    if (!ParseEventTime(event.time)) return "\"time\" is not an ISO-8601 UTC time (2026-01-31T12:00:00.250Z)";
    if (!(problem = TextMember(doc, "service", kMaxNameBytes, true, true, event.service)).empty())
        return problem;
    if (!(problem = TextMember(doc, "name", kMaxNameBytes, true, true, event.name)).empty()) return problem;
    if (event.name.empty()) return "\"name\" is empty";
    if (!(problem = TextMember(doc, "install_id", kMaxIdBytes, true, true, event.installId)).empty())
        return problem;
    if (!(problem = TextMember(doc, "session_id", kMaxIdBytes, true, true, event.sessionId)).empty())
        return problem;
    if (!(problem = TextMember(doc, "app_version", kMaxIdBytes, true, false, event.appVersion)).empty())
        return problem;
    const auto params = doc.find("params");
    if (params == doc.end()) {
        event.params = "{}";
    } else if (!params->is_object()) {
        return "\"params\" is not an object";
    } else {
        event.params = params->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return {};
}

EventBatch ReadEventBatch(std::string_view body) {
    EventBatch batch;
    int number = 0;
    std::size_t lines = 0;
    for (std::size_t start = 0; start <= body.size();) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view line = body.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (++lines > kMaxBatchEvents) {
            batch.events.clear();
            batch.problems.clear();
            batch.error = "a batch holds at most " + std::to_string(kMaxBatchEvents) + " events";
            return batch;
        }
        StoredEvent event;
        std::string reason = ReadEventLine(line, event);
        if (reason.empty())
            batch.events.push_back(std::move(event));
        else
            batch.problems.push_back({number, std::move(reason)});
    }
    return batch;
}

}  // namespace ps::services
