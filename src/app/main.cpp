// powerspire: command line, backend choice, boot of the game scene.
#include <iostream>
#include <memory>
#include <random>

#include "app/autoplay.h"
#include "app/console_script.h"
#include "app/input_recorder.h"
#include "app/input_script_player.h"
#include "app/game_scene.h"
#include "platform/core/headless_runner.h"
#include "command_line.h"
#include "data/catalog_files.h"
#include "data/game_data_manager.h"
#include "model/documents.h"
#include "game_loop.h"
#include "platform/base/data_dir.h"
#include "platform/base/debug_console.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "platform/core/engine.h"
#include "platform/render/headless_backend.h"
#include "platform/render/window_backend.h"
#include "platform/services/sqlite_preferences.h"
#include "screens/ui_manager.h"

namespace {

// Drives the engine in a window, or headless; returns the exit code.
int Run(ps::Engine& engine, const AppOptions& options, ps::InputScriptPlayer* script) {
    if (options.frames && *options.frames == 0) return 0;
    if (script && options.headless && options.screenshot.empty()) {
        InstallQuitSignals(engine);
        const int64_t ran = script->Run();
        if (options.frames && *options.frames > ran) RunFrames(engine, *options.frames - ran);
        return 0;
    }
    if (script) script->AttachToFrames();
    if (!options.headless) {
        // SDL turns SIGINT and SIGTERM into a window close request itself.
        ps::WindowOptions window;
        if (options.frames) window.frames = static_cast<int>(*options.frames);
        window.screenshotPath = options.screenshot;
        return ps::RunWindowed(engine, window);
    }
    if (!options.screenshot.empty()) {
        std::string error;
        if (!ps::SaveScreenshotAfterFrames(engine, static_cast<int>(*options.frames), options.screenshot, error)) {
            std::cerr << "powerspire: " << error << "\n";
            return 1;
        }
        return 0;
    }
    InstallQuitSignals(engine);
    if (options.frames)
        RunFrames(engine, *options.frames);
    else
        RunUntilQuit(engine);
    return 0;
}

// The built-in level catalog's size; nullopt when it cannot be read (the game then says why).
std::optional<int32_t> BuiltInLevelCount() {
    try {
        const auto levels = Data::Config::ReadGameData(ReadCatalogText(ps::ResolveAssetsDir() / "catalog", kLevelCatalogFile));
        return static_cast<int32_t>(levels.Levels.size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool LevelInCatalog(int32_t level, int32_t levels) {
    if (level < levels) return true;
    std::cerr << "powerspire: --level " << level << " is not in the level catalog, which has " << levels
              << " levels (0 to " << levels - 1 << ")\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineResult parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    const AppOptions& options = *parsed.options;
    // Checked before anything is created in the data directory.
    if (options.level)
        if (const auto levels = BuiltInLevelCount(); levels && !LevelInCatalog(*options.level, *levels)) return 2;

    const ps::DirectoryResult dataDir = ps::ResolveDataDir(options.dataDir);
    if (!dataDir) {
        std::cerr << "powerspire: " << dataDir.error << "\n";
        return 1;
    }
    ps::log::OpenFile((dataDir.path / "powerspire.log").string());
    ps::Settings settings(dataDir.path / "settings.json");
    ps::SqlitePreferences preferences(dataDir.path);

    // Say so before anything opens a device, so the line is not buried under audio noise.
    if (!options.headless) {
        if (const auto reason = ps::NoDisplayReason()) {
            std::cerr << "powerspire: no display available (" << *reason << "); run with --headless\n";
            return 1;
        }
    }

    ps::Random::Shared().Seed(options.seed ? *options.seed : std::random_device{}());

    if (options.autoplay) {
        ps::HeadlessRunner runner(options.seed ? *options.seed : std::random_device{}());
        runner.input().SetScreenSize({1080, 1920});
        GameScene game(runner.engine(), settings, preferences,
                       {.dataDir = dataDir.path, .assetsDir = ps::ResolveAssetsDir(), .silentAudio = true});
        settings.Flush();
        const int played = RunAutoplay(runner, *options.autoplay, std::cout);
        if (!preferences.Save()) {
            std::cout << "autoplay: progress could not be saved to " << preferences.File().string() << "\n";
            return played != 0 ? played : 1;
        }
        return played;
    }

    ps::Engine engine;
    GameScene game(engine, settings, preferences,
                   {.dataDir = dataDir.path, .assetsDir = ps::ResolveAssetsDir(), .silentAudio = options.headless,
                    .interactiveAds = !options.headless || !options.inputScript.empty(),
                    .openLinks = !options.headless});
    settings.Flush();
    if (options.level) {
        const GameDataManager* data = GameDataManager::Instance();
        if (!LevelInCatalog(*options.level, data ? data->GetAllLevel() : 0)) return 2;
        game.StartLevel(*options.level);
    }
    if (!options.screen.empty()) game.OpenLobbyScreen(options.screen);

    std::unique_ptr<ps::InputScriptPlayer> script;
    if (!options.inputScript.empty()) {
        ps::InputScriptResult read = ps::ReadInputScript(options.inputScript);
        if (!read) {
            std::cerr << "powerspire: --input " << read.error << "\n";
            return 2;
        }
        script = std::make_unique<ps::InputScriptPlayer>(engine, std::move(read.script));
    }
    std::unique_ptr<ps::InputRecorder> recorder;
    if (!options.recordInput.empty()) {
        recorder = std::make_unique<ps::InputRecorder>(engine, options.recordInput);
        if (!recorder->ok()) {
            std::cerr << "powerspire: --record-input " << recorder->error() << "\n";
            return 2;
        }
    }
    std::unique_ptr<ps::ConsoleScript> console;
    if (!options.console.empty())
        console = std::make_unique<ps::ConsoleScript>(engine, engine.container().Resolve<ps::DebugConsole>(),
                                                      options.console, std::cout, std::cerr);

    int exitCode = Run(engine, options, script.get());
    if (console && console->failed()) exitCode = 2;
    recorder.reset();
    ps::log::Info("powerspire: stopped after " + std::to_string(engine.time().frameCount) + " frames");
    return exitCode;
}
