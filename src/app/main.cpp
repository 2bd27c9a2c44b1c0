// powerspire: command line, backend choice, boot of the game scene.
#include <iostream>
#include <random>

#include "command_line.h"
#include "game_loop.h"
#include "platform/base/data_dir.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "platform/core/engine.h"
#include "platform/services/sqlite_preferences.h"

int main(int argc, char** argv) {
    const CommandLineResult parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    const AppOptions& options = *parsed.options;

    const ps::DirectoryResult dataDir = ps::ResolveDataDir(options.dataDir);
    if (!dataDir) {
        std::cerr << "powerspire: " << dataDir.error << "\n";
        return 1;
    }
    ps::log::OpenFile((dataDir.path / "powerspire.log").string());
    ps::Settings settings(dataDir.path / "settings.json");
    ps::SqlitePreferences preferences(dataDir.path);

    ps::Random::Shared().Seed(options.seed ? *options.seed : std::random_device{}());

    if (!options.headless) std::cout << "The window is not ready yet; running headless.\n";

    ps::Engine engine;
    // boot: game scene (installer, data service, screens) goes here, with `settings` and `preferences`.

    InstallQuitSignals(engine);
    if (options.frames)
        RunFrames(engine, *options.frames);
    else
        RunUntilQuit(engine);
    ps::log::Info("powerspire: stopped after " + std::to_string(engine.time().frameCount) + " frames");
    return 0;
}
