#pragma once
// Reads an events.jsonl file back as JSON values, for tests of the event senders.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ps::test {

inline std::vector<nlohmann::ordered_json> ReadEventLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

/// The event's parameters as "name=type:value" texts, in written order (strings unquoted).
inline std::vector<std::string> ParamTexts(const nlohmann::ordered_json& event) {
    std::vector<std::string> out;
    for (auto it = event["params"].begin(); it != event["params"].end(); ++it) {
        const auto& v = it.value()["value"];
        out.push_back(it.key() + "=" + it.value()["type"].get<std::string>() + ":" +
                      (v.is_string() ? v.get<std::string>() : v.dump()));
    }
    return out;
}

}  // namespace ps::test
