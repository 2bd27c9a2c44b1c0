// powerspire: command line, backend choice, boot of the game scene.
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/autoplay.h"
#include "app/game_scene.h"
#include "audio/clip_bank.h"
#include "platform/core/headless_runner.h"
#include "command_line.h"
#include "data/game_data_manager.h"
#include "game_loop.h"
#include "platform/base/data_dir.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "platform/core/engine.h"
#include "platform/render/headless_backend.h"
#include "platform/render/render_device.h"
#include "platform/render/window_backend.h"
#include "platform/services/sqlite_preferences.h"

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
    return window;
}

// Drives the engine in `window`, or headless without one; returns the exit code.
int Run(ps::Engine& engine, const AppOptions& options, ps::WindowBackend* window,
        const ps::WindowOptions& windowOptions) {
    if (options.frames && *options.frames == 0) return 0;
    // SDL turns SIGINT and SIGTERM into a window close request itself.
    if (window) return ps::RunWindowed(engine, *window, windowOptions);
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

}  // namespace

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
    // The defaults the game registers while it starts are written in one go once it has started.
    std::optional<ps::Settings::WriteBatch> gatheringDefaults;
    gatheringDefaults.emplace(settings);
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
        gatheringDefaults.reset();
        return RunAutoplay(runner, *options.autoplay, std::cout);
    }

    ps::Engine engine;
    // The window opens while the audio clips are synthesised on another thread; the scene built
    // next waits for them only if they are not ready by then.
    std::future<void> clips;
    ps::WindowOptions windowOptions;
    std::unique_ptr<ps::WindowBackend> window;
    if (!options.headless && !(options.frames && *options.frames == 0)) {
        ClipBank::SetSharedCacheFile(dataDir.path / ClipBank::kCacheFileName);
        clips = std::async(std::launch::async, [] { ClipBank::Shared(); });
        windowOptions = WindowOptionsFor(options, settings);
        std::string error;
        window = ps::WindowBackend::Create(engine, windowOptions, error);
        if (!window) {
            std::cerr << "powerspire: " << error << "\n";
            return 1;
        }
    }
    GameScene game(engine, settings, preferences,
                   {.dataDir = dataDir.path, .assetsDir = ps::ResolveAssetsDir(), .silentAudio = options.headless,
                    .interactiveAds = !options.headless});
    if (options.level) {
        const GameDataManager* data = GameDataManager::Instance();
        const int32_t levels = data ? data->GetAllLevel() : 0;
        if (*options.level >= levels) {
            std::cerr << "powerspire: --level " << *options.level << " is not in the level catalog, which has "
                      << levels << " levels (0 to " << levels - 1 << ")\n";
            return 2;
        }
        game.StartLevel(*options.level);
    }
    gatheringDefaults.reset();

    const int exitCode = Run(engine, options, window.get(), windowOptions);
    ps::log::Info("powerspire: stopped after " + std::to_string(engine.time().frameCount) + " frames");
    return exitCode;
}
