#pragma once
// The command-line conventions every program keeps: --help and --version print and exit 0; a bad
// option or value prints one line naming the program and exits 2.
#include <iosfwd>
#include <optional>

namespace CLI {
class App;
}

namespace ps {

/// Adds --version ("<app name> <version>") to `app` and parses the arguments. Help and the version
/// go to `out`, a bad command line to `err` as "<app name>: <what is wrong> (see --help)".
/// nullopt when the program goes on, else the code to exit with (0 after --help or --version, else 2).
std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err);

/// "<app name>: <message> (see --help)" on `err`; returns 2, the exit code of a bad command line.
int BadUsage(const CLI::App& app, const std::string& message, std::ostream& err);

}  // namespace ps
