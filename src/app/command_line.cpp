#include "command_line.h"

#include "boot/lobby_screens.h"

#include <CLI/CLI.hpp>

#include "platform/cli/parse_arguments.h"
#include "platform/files/data_dir.h"
#include "platform/i18n/strings.h"

#include <charconv>
#include <ostream>

namespace ps {

namespace {

// Accepts a whole number in [0, max]; otherwise says what was wrong.
CLI::Validator WholeNumber(int64_t max, const std::string& what) {
    return CLI::Validator(
        [max, what](std::string& text) -> std::string {
            int64_t value = -1;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars skips no spaces and takes no plus sign. "12x" stops before the x, so end
            // falls short of the text; "-1" parses but fails the sign test; a number too large for
            // int64_t sets ec.
            if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
                return what + " needs a whole number from 0 to " + std::to_string(max) + ", not \"" + text +
                       "\"";
            return {};
        },
        "0.." + std::to_string(max));
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Powerspire: a number-tower puzzle game.", "powerspire"};
    AppOptions options;
    int64_t frames = 0;
    int64_t seed = 0;
    app.add_flag("--headless", options.headless, "Run without a window or audio device");
    auto* framesOption =
        app.add_option("--frames", frames, "Run this many frames, then exit (in a window or headless)")
            ->check(WholeNumber(2147483647, "--frames"));
    auto* dataDirOption =
        app.add_option("--data-dir", options.dataDir,
                       "Keep every file (saves, settings, logs, caches) in this one directory");
    auto* seedOption =
        app.add_option("--seed", seed, "Seed of the random source")->check(WholeNumber(4294967295, "--seed"));
    app.add_option("--screenshot", options.screenshot,
                   "Save the last frame as a PNG (needs --frames 1 or more)");
    app.add_option(
           "--autoplay", options.autoplay,
           "With --headless: play the next N levels through the screens, one line per level, then exit")
        ->check(CLI::Range(1, 100000));
    app.add_flag("--frame-stats", options.frameStats,
                 "In a window: print frame times at exit (median, p99, frames over budget)");
    app.add_option("--level", options.level, "Start straight into this level (0 is the first)")
        ->check(CLI::Range(0, 1000000));
    app.add_option(
           "--console", options.console,
           "Run a debug console command once the game is up (repeatable, in order), e.g. \"gold 100\"")
        ->allow_extra_args(false);
    app.add_option("--input", options.inputScript,
                   "Play timed pointer events from FILE (lines \"2.0 down 270 700\", 540x960 design space)");
    app.add_option("--record-input", options.recordInput,
                   "Write this session's pointer events and frame steps to FILE, for --input");
    app.add_option("--screen", options.screen, "Start with this lobby screen open: " + LobbyScreenNames())
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                if (FindLobbyScreen(name)) return {};
                return "--screen needs one of " + LobbyScreenNames() + ", not \"" + name + "\"";
            },
            "SCREEN"));
    std::string consent;
    auto* consentOption =
        app.add_option("--consent", consent,
                       "Answer the privacy question (granted or denied) as the player would, with a tap; a "
                       "data directory with the other answer gets this one. Without it the question waits")
            ->check(CLI::Validator(
                [](std::string& answer) -> std::string {
                    if (ParseConsentAnswer(answer)) return {};
                    return "--consent needs granted or denied, not \"" + answer + "\"";
                },
                "granted|denied"));
    app.add_option("--lang", options.language,
                   "Show the game in this language (en, de, fr, es, pt-BR, it, ru) instead of the player's "
                   "choice or the system's");
    if (const auto exitCode = ParseArguments(app, argc, argv, out, err)) return {std::nullopt, *exitCode};
    if (framesOption->count() > 0) options.frames = frames;
    if (dataDirOption->count() > 0 && options.dataDir.empty()) {
        return {std::nullopt, BadUsage(app, "--data-dir needs a directory, not an empty text", err)};
    }
    if (options.autoplay && !options.headless) {
        return {std::nullopt, BadUsage(app, "--autoplay needs --headless", err)};
    }
    if (!options.screen.empty() && (options.level || options.autoplay)) {
        return {std::nullopt,
                BadUsage(app, "--screen opens a lobby screen and cannot go with --level or --autoplay", err)};
    }
    if (!options.screenshot.empty() && (!options.frames || *options.frames < 1)) {
        return {std::nullopt, BadUsage(app, "--screenshot needs --frames with 1 or more frames", err)};
    }
    if (!options.inputScript.empty() && options.autoplay) {
        return {std::nullopt, BadUsage(app, "--input and --autoplay cannot be combined", err)};
    }
    if (seedOption->count() > 0) options.seed = static_cast<uint32_t>(seed);
    if (consentOption->count() > 0) options.consent = ParseConsentAnswer(consent);
    if (!options.language.empty()) {
        std::vector<i18n::TableProblem> problems;
        const auto languages =
            i18n::ReadLanguageList(ResolveAssetsDir() / "i18n" / "languages.json", problems);
        const auto code = i18n::MatchLanguage(languages, options.language);
        if (!code) {
            std::string codes;
            for (const auto& l : languages) codes += (codes.empty() ? "" : ", ") + l.code;
            return {
                std::nullopt,
                BadUsage(app, "--lang needs one of " + codes + ", not \"" + options.language + "\"", err)};
        }
        options.language = *code;
    }
    return {options, 0};
}

}  // namespace ps
