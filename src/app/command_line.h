#pragma once
// The powerspire command line.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/privacy_consent.h"

namespace ps {

struct AppOptions {
    bool headless = false;
    std::optional<int64_t> frames;     // headless: run this many frames, then exit
    std::string dataDir;               // empty: the default data directory
    std::optional<uint32_t> seed;      // seed of the shared random source
    std::string screenshot;            // with frames: save the last frame here as a PNG
    std::optional<int32_t> level;      // start straight into this level index
    std::optional<int32_t> autoplay;   // headless: play this many levels through the screens
    std::vector<std::string> console;  // debug console lines run once the game is up, in order
    std::string inputScript;           // timed pointer events to play
    std::string recordInput;           // where to write the session's pointer events and frame steps
    std::string screen;                // start with this lobby screen open (see LobbyScreens)
    std::string language;              // show this language (a code of assets/i18n/languages.json)
    bool frameStats = false;           // window: print frame-time figures at exit
    // The answer to the privacy question: tapped when the question comes up; a data directory that
    // holds the other answer gets this one. None: the question waits for the player.
    std::optional<ConsentAnswer> consent;
};

struct CommandLineResult {
    std::optional<AppOptions> options;  // set when the program should run
    int exitCode = 0;                   // otherwise: 0 after --help, 2 for a bad command line
};

/// Parses the arguments; help goes to `out`, a one-line error to `err`.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ps
