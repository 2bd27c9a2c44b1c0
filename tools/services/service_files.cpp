/*
 * Turns the files named in `ServiceFiles` into two kinds of answer: one merged configuration
 * object, and the conversion text of a single device. `ReadWholeFile` does the disk access,
 * `ReadJsonObject` adds parsing and a nesting limit on top, and both lookups build on them.
 * Nothing is cached between calls. The step that fails fills `error`, and its callers pass the
 * nullopt up unchanged.
 */
#include "service_files.h"

#include <fstream>
#include <sstream>

namespace ps::services {
namespace {

// The outermost object is level 1, so 64 nested brackets pass and the 65th is refused.
constexpr int kMaxDepth = 64;

std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadWholeFile(file, error);
    if (!text) return std::nullopt;
    int depth = 0;
    bool tooDeep = false;
    const auto limit = [&](int, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::object_start ||
            event == nlohmann::json::parse_event_t::array_start)
            tooDeep = tooDeep || ++depth > kMaxDepth;
        else if (event == nlohmann::json::parse_event_t::object_end ||
                 event == nlohmann::json::parse_event_t::array_end)
            --depth;
        return !tooDeep;
    };
    nlohmann::json doc = nlohmann::json::parse(*text, limit, false);
    // Refusing a value in the callback only discards it and may leave `doc` discarded too, so this
    // test goes first to report the real cause.
    if (tooDeep) {
        error = file.string() + " is nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + " is not a readable file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes: inserting nothing sets the fail bit on `text`, not on `in`, and the
    // result is an empty string.
    if (!in && !in.eof()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<nlohmann::json> ReadConfigDocument(const ServiceFiles& files, std::string& error) {
    nlohmann::json doc = nlohmann::json::object();
    if (!files.config.empty()) {
        auto config = ReadJsonObject(files.config, error);
        if (!config) return std::nullopt;
        doc = std::move(*config);
    }
    for (const auto& [key, file] : files.documents) {
        auto text = ReadWholeFile(file, error);
        if (!text) return std::nullopt;
        // Replaces a config member of the same name.
        doc[key] = std::move(*text);
    }
    return doc;
}

std::optional<std::string> LookUpConversion(const ServiceFiles& files, const std::string& deviceId,
                                            std::string& error) {
    if (files.conversions.empty()) return std::string("na");
    const auto table = ReadJsonObject(files.conversions, error);
    if (!table) return std::nullopt;
    const auto it = table->find(deviceId);
    if (it == table->end()) return std::string("na");
    // A string loses its JSON quotes; other values keep their JSON form, so the number 5 becomes
    // the text "5".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace ps::services
