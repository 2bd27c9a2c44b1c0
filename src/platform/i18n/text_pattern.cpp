#include "platform/i18n/text_pattern.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace ps::i18n {

namespace {

bool NameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool NameChar(char c) {
    return NameStart(c) || (c >= '0' && c <= '9');
}

}  // namespace

std::string CheckPattern(std::string_view pattern, std::vector<std::string>* names) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                ++i;
                continue;
            }
            return "a lone '}' at " + std::to_string(i) + " (write '}}' for a brace)";
        }
        if (c != '{') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            ++i;
            continue;
        }
        const size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) return "a '{' at " + std::to_string(i) + " is never closed";
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        bool good = !name.empty() && NameStart(name.front());
        for (char n : name) good = good && NameChar(n);
        if (!good)
            return "the placeholder {" + std::string(name) +
                   "} is not a name (letters, digits and '_'; no position or format)";
        if (names) names->emplace_back(name);
        i = close;
    }
    return {};
}

bool FormatPattern(std::string_view pattern, std::span<const TextArg> args, std::string& out) {
    if (!CheckPattern(pattern).empty()) return false;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const TextArg& arg : args) store.push_back(fmt::arg(arg.name.c_str(), std::string_view(arg.text)));
    try {
        out.clear();
        fmt::vformat_to(std::back_inserter(out), fmt::string_view(pattern.data(), pattern.size()), store);
        return true;
    } catch (const fmt::format_error&) {
        return false;  // a placeholder without its argument
    }
}

}  // namespace ps::i18n
