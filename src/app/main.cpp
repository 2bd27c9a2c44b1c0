// powerspire: command line, backend choice, boot of the game scene.
#include <cstdlib>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include "app/autoplay.h"
#include "app/console_script.h"
#include "app/input_recorder.h"
#include "app/input_script_player.h"
#include "audio/clip_bank.h"
#include "boot/game_files.h"
#include "boot/game_icon.h"
#include "boot/game_scene.h"
#include "boot/privacy_question.h"
#include "command_line.h"
#include "data/catalog_files.h"
#include "data/game_data_manager.h"
#include "game_loop.h"
#include "model/documents.h"
#include "platform/audio/audio_output.h"
#include "platform/base/debug_console.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/files/user_dirs.h"
#include "platform/log/log.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/render_device.h"
#include "platform/render/window_backend.h"
#include "platform/services/device.h"
#include "platform/services/sqlite_preferences.h"
#include "platform/settings/settings.h"
#include "platform/threads/background_task.h"
#include "screens/ui_manager.h"

namespace ps {
namespace {

// Who draws the window's frames: the render.backend setting (auto, gpu or software).
ps::RenderBackend WindowRenderBackend(ps::Settings& settings) {
    constexpr const char* kKey = "render.backend";
    settings.RegisterDefault(kKey, "auto");
    const std::string value = settings.GetString(kKey, "auto");
    if (const auto backend = ps::ParseRenderBackend(value)) return *backend;
    ps::log::Warning("render.backend \"" + value + "\" is not auto, gpu or software; auto is used");
    return ps::RenderBackend::Auto;
}

ps::WindowOptions WindowOptionsFor(const AppOptions& options, ps::Settings& settings) {
    ps::WindowOptions window;
    if (options.frames) window.frames = static_cast<int>(*options.frames);
    window.screenshotPath = options.screenshot;
    window.frameStats = options.frameStats;
    window.device.backend = WindowRenderBackend(settings);
    window.iconSize = 64;
    window.icon = ps::DrawGameIcon(window.iconSize, ps::IconShape::Rounded);
    return window;
}

// Drives the engine in `window`, or headless without one, with the input script if there is one;
// returns the exit code.
int Run(ps::Engine& engine, const AppOptions& options, ps::WindowBackend* window,
        const ps::WindowOptions& windowOptions, ps::InputScriptPlayer* script) {
    if (options.frames && *options.frames == 0) return 0;
    if (script && !window && options.screenshot.empty()) {
        InstallQuitSignals(engine);
        const int64_t cap = options.frames ? *options.frames : std::numeric_limits<int64_t>::max();
        const int64_t ran = script->Run(60, cap, [&engine] { ForwardQuitSignal(engine); });
        if (options.frames && *options.frames > ran && !engine.quitRequested())
            RunFrames(engine, *options.frames - ran);
        return 0;
    }
    if (script) script->AttachToFrames();
    // SDL turns SIGINT and SIGTERM into a window close request itself.
    if (window) return ps::RunWindowed(engine, *window, windowOptions);
    if (!options.screenshot.empty()) {
        std::string error;
        if (!ps::SaveScreenshotAfterFrames(engine, static_cast<int>(*options.frames), options.screenshot,
                                           error)) {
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
    // Reads the catalog file directly, because this runs before the game data is loaded.
    try {
        const auto levels = Data::Config::ReadGameData(
            ReadCatalogText(ps::ResolveAssetsDir() / "catalog", kLevelCatalogFile));
        return static_cast<int32_t>(levels.Levels.size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// `levels` is a count, so with 40 levels 39 passes and 40 is refused.
bool LevelInCatalog(int32_t level, int32_t levels) {
    if (level < levels) return true;
    std::cerr << "powerspire: --level " << level << " is not in the level catalog, which has " << levels
              << " levels (0 to " << levels - 1 << ")\n";
    return false;
}

int Main(int argc, char** argv) {
    const CommandLineResult parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    const AppOptions& options = *parsed.options;
    // Checked before anything is created in the data directory.
    if (options.level)
        if (const auto levels = BuiltInLevelCount(); levels && !LevelInCatalog(*options.level, *levels))
            return 2;
    std::optional<ps::InputScriptResult> inputScript;
    if (!options.inputScript.empty()) {
        inputScript = ps::ReadInputScript(options.inputScript);
        if (!*inputScript) {
            std::cerr << "powerspire: --input " << inputScript->error << "\n";
            return 2;
        }
    }

    const ps::UserDirsResult resolved = ps::ResolveUserDirs(options.dataDir, ps::kGameFiles);
    if (!resolved) {
        std::cerr << "powerspire: " << resolved.error << "\n";
        return 1;
    }
    const ps::UserDirs& dirs = resolved.dirs;
    ps::log::OpenFile(dirs.PathOf(ps::kLogFile).string());
    ps::Settings settings(dirs.PathOf(ps::kSettingsFile));
    RegisterExitGrace(settings);
    ps::SqlitePreferences preferences(dirs.Of(ps::kPreferencesFile.kind));
    // --consent taps the privacy question when it comes up; a directory with the other answer gets
    // this one before anything starts, as Settings would give it.
    const ConsentAnswer storedConsent = PrivacyConsent::Stored(preferences);
    std::optional<ConsentAnswer> startConsent;
    if (options.consent && storedConsent != ConsentAnswer::Unanswered && storedConsent != *options.consent)
        startConsent = options.consent;
    if (options.autoplay && !options.consent && storedConsent == ConsentAnswer::Unanswered) {
        std::cerr << "powerspire: --autoplay meets the privacy question in a new data directory: answer it "
                     "with --consent granted or --consent denied\n";
        return 2;
    }

    // Say so before anything opens a device, so the line is not buried under audio noise.
    if (!options.headless) {
        // The desktop finds the window's entry (com.powerspire.game.desktop) by this name. Set while
        // no other thread runs.
        ::setenv("SDL_VIDEO_X11_WMCLASS", ps::Device::kPackageIdentifier, 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", ps::Device::kPackageIdentifier, 0);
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
                       {.dirs = dirs,
                        .assetsDir = ps::ResolveAssetsDir(),
                        .silentAudio = true,
                        .language = options.language,
                        .consent = startConsent});
        settings.Flush();
        // Console commands first (at the end of the first frame, as in any run), then the levels.
        if (!options.console.empty()) {
            ps::ConsoleScript console(runner.engine(),
                                      runner.engine().container().Resolve<ps::DebugConsole>(),
                                      options.console, std::cout, std::cerr);
            runner.Step(1);
            if (console.failed()) {
                FinishInFlightWork(runner.engine(), settings);
                return 2;
            }
        }
        const int played = RunAutoplay(runner, *options.autoplay, std::cout, options.consent);
        FinishInFlightWork(runner.engine(), settings);
        if (!preferences.Save()) {
            std::cout << "autoplay: progress could not be saved to " << preferences.File().string() << "\n";
            return played != 0 ? played : 1;
        }
        return played;
    }

    ps::Engine engine;
    // The window opens while the audio clips are synthesised on another thread; the scene built
    // next waits for them only if they are not ready by then.
    std::future<void> clips;
    ps::WindowOptions windowOptions;
    std::unique_ptr<ps::WindowBackend> window;
    if (!options.headless && !(options.frames && *options.frames == 0)) {
        ClipBank::SetSharedCacheFile(dirs.PathOf(ps::kAudioCacheFile));
        clips = ps::StartBackgroundTask([] { ClipBank::Shared(); });
        windowOptions = WindowOptionsFor(options, settings);
        std::string error;
        window = ps::WindowBackend::Create(engine, windowOptions, error);
        if (!window) {
            std::cerr << "powerspire: " << error << "\n";
            return 1;
        }
    }
    GameScene game(engine, settings, preferences,
                   {.dirs = dirs,
                    .assetsDir = ps::ResolveAssetsDir(),
                    .silentAudio = options.headless,
                    .interactiveAds = !options.headless || !options.inputScript.empty(),
                    .openLinks = !options.headless,
                    .vibrate = !options.headless,
                    .language = options.language,
                    .consent = startConsent});
    settings.Flush();
    std::optional<ps::PrivacyQuestionTap> consentTap;
    if (options.consent && storedConsent == ConsentAnswer::Unanswered)
        consentTap.emplace(engine, *options.consent);
    if (options.level) {
        const GameDataManager* data = GameDataManager::Instance();
        if (!LevelInCatalog(*options.level, data ? data->GetAllLevel() : 0)) return 2;
        game.StartLevel(*options.level);
    }
    if (!options.screen.empty()) game.OpenLobbyScreen(options.screen);

    std::unique_ptr<ps::InputScriptPlayer> script;
    if (inputScript) script = std::make_unique<ps::InputScriptPlayer>(engine, std::move(inputScript->script));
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

    int exitCode = Run(engine, options, window.get(), windowOptions, script.get());
    ps::LeaveAudioDeviceToExit();
    const int64_t frames = engine.time().frameCount;  // the grace period's frames carry no game time
    recorder.reset();                                 // and are not the session's to record
    FinishInFlightWork(engine, settings);
    if (console && console->failed()) exitCode = 2;
    ps::log::Info("powerspire: stopped after " + std::to_string(frames) + " frames");
    return exitCode;
}

}  // namespace
}  // namespace ps

int main(int argc, char** argv) {
    return ps::Main(argc, argv);
}
