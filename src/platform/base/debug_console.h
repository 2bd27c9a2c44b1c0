#pragma once
// The debug console's commands: each has a name, a description and an action that takes an
// optional whole number ("gold 100", "AppLovin"). Lines are parsed and run here; drawing and typing
// live in the overlay. Names are matched exactly (case-sensitive). Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

enum class ConsoleArgument : uint8_t { None, Number };

struct ConsoleCommand {
    std::string name{};         ///< one word, no spaces
    std::string description{};  ///< shown in the command list
    ConsoleArgument argument = ConsoleArgument::None;
    /// Gets the number when `argument` is Number, nothing otherwise.
    std::function<void(std::optional<int32_t>)> action{};
};

struct ConsoleResult {
    bool ok = false;
    std::string message;  ///< what ran, or what is wrong with the line
};

class DebugConsole {
  public:
    /// Adds `command`, or replaces the one of the same name. A name that is empty or holds a space
    /// is refused (returns false).
    bool Register(ConsoleCommand command);
    /// Removes the command called `name`; false when there is none.
    bool Unregister(std::string_view name);

    /// Runs one line ("name" or "name number"). Unknown names, a missing, extra or malformed number
    /// and an action that throws all give ok = false with a message naming the problem. Every
    /// non-empty line goes into the history.
    ConsoleResult Execute(std::string_view line);

    /// The registered names that start with `prefix`, sorted.
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;
    /// `line` with its command name completed as far as the matching names agree (unchanged when
    /// none match or the name is already followed by a space).
    std::string Complete(std::string_view line) const;

    /// Commands in the order they were registered.
    const std::vector<ConsoleCommand>& commands() const { return commands_; }
    /// Lines run so far, oldest first (at most kMaxHistory).
    const std::vector<std::string>& history() const { return history_; }
    static constexpr size_t kMaxHistory = 50;

  private:
    const ConsoleCommand* Find(std::string_view name) const;

    std::vector<ConsoleCommand> commands_;
    std::vector<std::string> history_;
};

/// The usage of `command` as typed: "gold <number>" or "AppLovin".
std::string ConsoleUsage(const ConsoleCommand& command);

}  // namespace ps
