/*
 * Keeps a list of named commands and runs typed lines against it. Execute trims a line, records it
 * in the history, splits off the first word, looks that up, checks the argument against what the
 * command declares and only then calls the action. Each way a line can be wrong returns its own
 * message. Completion reads the same list, so a newly registered command can be completed at once.
 */
#include "platform/base/debug_console.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

namespace ps {

namespace {

// The result is a view into the caller's text and lives no longer than it. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits "name rest" at the first run of white space.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    // Expects trimmed input, since a leading space would give an empty name. "gold   100" splits
    // into "gold" and "100".
    const size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space))};
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string ConsoleUsage(const ConsoleCommand& command) {
    return command.argument == ConsoleArgument::Number ? command.name + " <number>" : command.name;
}

bool DebugConsole::Register(ConsoleCommand command) {
    // Execute cuts the name at the first space or tab, so a name holding one could never be
    // matched.
    if (command.name.empty() || command.name.find_first_of(" \t") != std::string::npos) return false;
    for (ConsoleCommand& existing : commands_) {
        if (existing.name == command.name) {
            // Replaced in place, so the command keeps its position in the list.
            existing = std::move(command);
            return true;
        }
    }
    commands_.push_back(std::move(command));
    return true;
}

bool DebugConsole::Unregister(std::string_view name) {
    const auto it =
        std::find_if(commands_.begin(), commands_.end(), [&](const auto& c) { return c.name == name; });
    if (it == commands_.end()) return false;
    commands_.erase(it);
    return true;
}

// The pointer refers into commands_ and is valid only until that vector changes.
const ConsoleCommand* DebugConsole::Find(std::string_view name) const {
    for (const ConsoleCommand& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

ConsoleResult DebugConsole::Execute(std::string_view rawLine) {
    const std::string_view line = Trim(rawLine);
    if (line.empty()) return {false, "Type a command; the list shows what there is"};
    // Recorded before the lookup, so a line with a mistake can be recalled too. One entry is added
    // per call, so dropping one is enough to hold the limit.
    history_.emplace_back(line);
    if (history_.size() > kMaxHistory) history_.erase(history_.begin());

    const auto [name, rest] = SplitWord(line);
    const ConsoleCommand* command = Find(name);
    if (!command) {
        std::string message = "Unknown command \"" + std::string(name) + "\"";
        // Names may differ only in case, so more than one hint can be added. Typing "GOLD"
        // suggests "gold" but does not run it.
        for (const ConsoleCommand& c : commands_)
            if (SameIgnoringCase(c.name, name)) message += " (did you mean \"" + c.name + "\"?)";
        return {false, message};
    }

    std::optional<int32_t> number;
    if (command->argument == ConsoleArgument::Number) {
        if (rest.empty()) return {false, command->name + " needs a whole number: " + ConsoleUsage(*command)};
        int32_t value = 0;
        const char* end = rest.data() + rest.size();
        // from_chars takes a minus sign but no plus sign, and stops at the first character that
        // does not fit. "12x" leaves `ptr` before `end` and is refused as not whole, while
        // "3000000000" exceeds int32_t and is reported as out of range.
        const auto [ptr, ec] = std::from_chars(rest.data(), end, value);
        if (ec == std::errc::result_out_of_range)
            return {false, "\"" + std::string(rest) + "\" is out of range for " + command->name};
        if (ec != std::errc() || ptr != end)
            return {false, "\"" + std::string(rest) + "\" is not a whole number: " + ConsoleUsage(*command)};
        number = value;
    } else if (!rest.empty()) {
        return {false, command->name + " takes no argument: " + ConsoleUsage(*command)};
    }

    try {
        // A command without an action succeeds and does nothing.
        if (command->action) command->action(number);
    } catch (const std::exception& e) {
        return {false, command->name + " failed: " + e.what()};
    }
    // The number is printed from its parsed value, so "gold 007" is reported as "gold 7".
    return {true, number ? command->name + " " + std::to_string(*number) : command->name};
}

std::vector<std::string> DebugConsole::NamesStartingWith(std::string_view prefix) const {
    std::vector<std::string> names;
    // A name shorter than the prefix simply compares unequal, and an empty prefix matches every
    // name.
    for (const ConsoleCommand& c : commands_)
        if (std::string_view(c.name).substr(0, prefix.size()) == prefix) names.push_back(c.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string DebugConsole::Complete(std::string_view line) const {
    const std::string_view start = Trim(line);
    if (start.find_first_of(" \t") != std::string_view::npos) return std::string(line);
    const std::vector<std::string> names = NamesStartingWith(start);
    if (names.empty()) return std::string(line);
    std::string common = names.front();
    // Cuts `common` down to what all matches share: "gold" and "golem" leave "gol".
    for (const std::string& n : names) {
        size_t i = 0;
        while (i < common.size() && i < n.size() && common[i] == n[i]) ++i;
        common.resize(i);
    }
    // A single match is complete, so the space lets an argument be typed straight away.
    if (names.size() == 1) common += ' ';
    return common;
}

}  // namespace ps
