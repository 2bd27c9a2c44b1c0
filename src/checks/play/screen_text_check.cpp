#include "checks/play/screen_text_check.h"

#include <fstream>
#include <memory>

#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "checks/play/refusing_preferences.h"
#include "data/accessibility_options.h"
#include "platform/core/engine.h"
#include "platform/core/headless_runner.h"
#include "platform/i18n/strings.h"
#include "platform/render/headless_render_backend.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui_renderer.h"

namespace ps {

namespace {

// Every advertisement fills at once, so the banner and the house advertisements can be seen.
constexpr const char* kSettings = R"({"ads.fill": 1, "ads.load_seconds": 0.2, "ads.load_failure_rate": 0,
  "ads.display_failure_rate": 0, "ads.app_open_fill": 1, "ads.app_open_load_seconds": 0.2,
  "ads.app_open_load_failure_rate": 0, "ads.app_open_display_failure_rate": 0})";

}  // namespace

ScreenTextReport CheckScreenTexts(const ScreenStop& stop, const std::string& language,
                                  const std::filesystem::path& assetsDir,
                                  const std::filesystem::path& workDir,
                                  const std::filesystem::path& pictureDir, int width, int height,
                                  int textSize) {
    ScreenTextReport report;
    report.language = language;
    report.screen = stop.name;
    report.textSize = textSize;
    const std::string shot =
        stop.name + "-" + language + (textSize == 100 ? "" : "-" + std::to_string(textSize));
    const std::filesystem::path dataDir = workDir / shot;
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream(dataDir / "settings.json") << kSettings;

    {
        HeadlessRunner runner(1234);
        std::string error;
        auto backend =
            HeadlessRenderBackend::Create(runner.engine(), {.width = width, .height = height}, error);
        if (!backend) {
            report.error = error;
            std::filesystem::remove_all(dataDir, ec);
            return report;
        }
        backend->renderer().SetDrawing(false);
        Settings settings(dataDir / "settings.json");
        std::unique_ptr<PreferenceStore> preferences;
        if (stop.refuseSaves)
            preferences = std::make_unique<RefusingPreferences>();
        else
            preferences = std::make_unique<MemoryPreferences>();
        preferences->SetInt(AccessibilityOptions::kTextSizeKey, textSize);
        {
            GameScene game(
                runner.engine(), settings, *preferences,
                {.dirs = ps::UserDirs(dataDir),
                 .assetsDir = assetsDir,
                 .silentAudio = true,
                 .language = language,
                 .consent = stop.firstStart ? std::nullopt : std::optional(ConsentAnswer::Granted)});
            if (!stop.atLaunch && !stop.firstStart && !WaitForLaunchAds(runner))
                report.error = "the launch advertisements never ended";
            if (report.error.empty()) report.error = stop.open(runner, game);
            if (report.error.empty()) {
                backend->renderer().SetDrawing(true);
                runner.Step(1);
                ui::DevicePainter painter(backend->device());
                report.problems =
                    ui::CheckTextFit(painter, {static_cast<float>(width), static_cast<float>(height)});
                if (const auto* strings = runner.engine().container().TryResolve<i18n::Strings>()) {
                    for (ui::ScreenTextProblem& p : ui::FindUntranslatedTexts(*strings))
                        report.problems.push_back(std::move(p));
                }
                if (!pictureDir.empty()) {
                    report.picture = pictureDir / (shot + ".png");
                    if (!backend->SavePng(report.picture.string(), error)) report.error = error;
                }
            }
        }
        backend.reset();
    }
    std::filesystem::remove_all(dataDir, ec);
    return report;
}

}  // namespace ps
