#include "platform/cli/parse_arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

#include "build_info.h"

namespace ps {
namespace {

// CLI11's message on one line, with the option name it puts first dropped when a check of ours
// already names it ("--frames: --frames needs a whole number ...").
std::string OneLine(std::string text) {
    if (const auto colon = text.find(": --"); colon != std::string::npos && text.compare(0, 2, "--") == 0)
        text = text.substr(colon + 2);
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string Unexpected(const CLI::App& app) {
    std::string words;
    for (const std::string& word : app.remaining(true)) words += (words.empty() ? "" : " ") + word;
    const bool option = !words.empty() && words.front() == '-';
    return (option ? "unknown option " : "unexpected argument ") + words;
}

// The deepest command given ("report" of "powerspire-services report").
const CLI::App& DeepestCommand(const CLI::App& app) {
    const CLI::App* command = &app;
    for (auto chosen = command->get_subcommands(); !chosen.empty(); chosen = command->get_subcommands())
        command = chosen.front();
    return *command;
}

std::string SubcommandNames(const CLI::App& app) {
    std::string names;
    const auto subcommands = app.get_subcommands([](const CLI::App*) { return true; });
    for (std::size_t i = 0; i < subcommands.size(); ++i)
        names += (i == 0 ? "" : i + 1 == subcommands.size() ? " or " : ", ") + subcommands[i]->get_name();
    return names;
}

}  // namespace

int BadUsage(const CLI::App& app, const std::string& message, std::ostream& err) {
    err << app.get_name() << ": " << message << " (see --help)\n";
    return 2;
}

std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err) {
    app.set_version_flag("--version", app.get_name() + " " + POWERSPIRE_VERSION,
                         "Print the program's version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return 0;
    } catch (const CLI::ExtrasError&) {
        return BadUsage(app, Unexpected(app), err);
    } catch (const CLI::RequiredError& e) {
        if (!app.remaining(true).empty()) return BadUsage(app, Unexpected(app), err);
        const CLI::App& command = DeepestCommand(app);
        if (const std::string names = SubcommandNames(command);
            !names.empty() && std::string(e.what()).find("subcommand") != std::string::npos)
            return BadUsage(app,
                            (&command == &app ? std::string("a command is needed: ")
                                              : command.get_name() + " needs a command: ") +
                                names,
                            err);
        return BadUsage(app, OneLine(e.what()), err);
    } catch (const CLI::ParseError& e) {
        return BadUsage(app, OneLine(e.what()), err);
    }
    return std::nullopt;
}

}  // namespace ps
