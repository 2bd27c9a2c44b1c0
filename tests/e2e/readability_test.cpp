// Every text of a level reads on rendered frames: at each camera stop of a level of each sky (day,
// dusk, winter, with clouds), the HUD's title and objective and every number label stand at 4.5:1 or
// more against what is right behind them (WCAG's ratio for text). Set POWERSPIRE_SCREENSHOT_DIR to
// keep a picture of each stop.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/controllers/camera_controller.h"
#include "battle/controllers/camera_framing.h"
#include "battle/controllers/character.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "checks/play/level_replay.h"
#include "checks/play/stop_items.h"
#include "data/game_data_manager.h"
#include "model/level.h"
#include "platform/core/engine.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/renderer2d.h"
#include "platform/render/text_label.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "support/frame_pixels.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/text_contrast.h"

using namespace ps;

namespace {

constexpr double kWcagText = 4.5;
constexpr int kWidth = 540, kHeight = 960;

struct Box {
    int x0, y0, x1, y1;
};

class Readability : public ::testing::Test {
  protected:
    void Boot() {
        game = std::make_unique<GameScene>(
            runner.engine(), settings, preferences,
            GameSceneOptions{.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        std::string error;
        render = HeadlessRenderBackend::Create(runner.engine(), {.width = kWidth, .height = kHeight}, error);
        ASSERT_TRUE(render) << error;
    }
    // Starts `level` past its dialogs and preview, as a player well past the tutorial.
    void Play(int level) {
        GameDataManager::Instance()->ReachLevel(60);
        solution = BuiltInSolution(level);
        ASSERT_TRUE(solution) << "level " << level;
        play = std::make_unique<RecordedPlay>(runner, *game, *solution);
        ASSERT_TRUE(play->Start(level)) << play->Result().message;
        ASSERT_TRUE(runner.RunUntil(
            [] {
                const ps::GameObject* blocker = UIManager::Instance()->touchBlocker.Get();
                return GameManager::Character() && GameManager::Character()->Dragable() &&
                       !(blocker && blocker->activeInHierarchy());
            },
            30))
            << "level " << level << " never became playable";
        // The replay answers the session's screen calls itself: the HUD is put up here.
        UIManager::Instance()->ShowInGameHUD();
        runner.RunFor(0.5f);
    }
    std::vector<uint8_t> Frame() {
        render->renderer().Tick(runner.engine(), FramePhase::Render);
        std::vector<uint8_t> rgba;
        render->device().ReadPixels(rgba);
        return rgba;
    }
    // The contrast of a text drawn in `colour` inside `box`; `hide(true)` takes it off the frame.
    test::TextContrast Measure(const std::vector<uint8_t>& with, Box box, Color colour,
                               const std::function<void(bool)>& hide) {
        hide(true);
        const std::vector<uint8_t> without = Frame();
        hide(false);
        return test::MeasureTextContrast(with, without, kWidth, kHeight, box.x0, box.y0, box.x1, box.y1,
                                         colour);
    }
    Box ScreenBox(const WorldRect& r) {
        const Camera& camera = *Camera::MainOf(runner.scene());
        const Vector3 a = camera.WorldToScreenPoint({r.left, r.top, 0});
        const Vector3 b = camera.WorldToScreenPoint({r.right, r.bottom, 0});
        // A little room around the box: the outline reaches past the glyphs.
        return {static_cast<int>(a.x) - 6, static_cast<int>(a.y) - 6, static_cast<int>(b.x) + 6,
                static_cast<int>(b.y) + 6};
    }
    Box ScreenBox(ui::Text& text) {
        ui::RectTransform& rect = text.rectTransform();
        const ui::Rect r = rect.rect();
        const Vector2 a = ui::RectTransformUtility::LocalPointToScreenPoint(rect, {r.xMin(), r.yMax()});
        const Vector2 b = ui::RectTransformUtility::LocalPointToScreenPoint(rect, {r.xMax(), r.yMin()});
        return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)};
    }
    void Check(const std::string& what, const test::TextContrast& c) {
        if (c.fillPixels < 8) return;  // not on screen at this stop
        ++measured;
        if (c.ratio < kWcagText) {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.2f", c.ratio);
            failures.push_back(what + " reads at " + ratio + ":1");
        }
    }
    void CheckStops(int level) {
        Play(level);
        Level& record = *GameManager::LoadedLevel();
        CameraController& camera = *CameraController::Instance();
        ui::Text* objective = UIManager::Instance()->gameObjectiveText;
        ps::Transform* titleObject = UIManager::Instance()->transform().Find("Screens/InGameHUD/LevelText");
        ASSERT_TRUE(objective && titleObject);
        ui::Text& title = *titleObject->gameObject().GetComponent<ui::Text>();
        const std::string levelPath = "Levels[" + std::to_string(level) + "]";
        for (const CameraStop& stop : LevelCameraStops(record, camera.LevelStart().x)) {
            const Vector3 at = camera.transform().position();
            camera.transform().SetPosition({stop.x, at.y, at.z});
            const std::vector<uint8_t> frame = Frame();
            test::KeepPictureIfAsked(*render,
                                     "readability_" + std::to_string(level) + "_" + stop.name + ".png");
            const std::string where = levelPath + " at the " + stop.name + " stop: ";
            for (ui::Text* text : {&title, objective}) {
                const Color colour = text->color();
                Check(where + "\"" + text->text() + "\"",
                      Measure(frame, ScreenBox(*text), colour,
                              [&](bool hidden) { text->SetColor(colour.WithAlpha(hidden ? 0 : colour.a)); }));
            }
            for (const StopItem& item : StopItems(record, levelPath, stop)) {
                auto* label = const_cast<TextLabel*>(item.label);
                if (!label || !label->enabled() || !label->gameObject().activeInHierarchy()) continue;
                const Color colour = label->color();
                Check(item.path, Measure(frame, ScreenBox(item.rect), colour, [&](bool hidden) {
                          label->SetColor(colour.WithAlpha(hidden ? 0 : colour.a));
                      }));
            }
        }
    }

    test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    test::TempDir dir;
    HeadlessRunner runner{1234};
    Settings settings;
    MemoryPreferences preferences;
    std::unique_ptr<GameScene> game;
    std::unique_ptr<HeadlessRenderBackend> render;
    std::optional<RecordedSolution> solution;
    std::unique_ptr<RecordedPlay> play;
    std::vector<std::string> failures;
    int measured = 0;
};

TEST_F(Readability, EveryTextReadsAtEveryCameraStopUnderEverySky) {
    Boot();
    // Day (19, clouds behind the HUD once), dusk (21, 43), winter (29, 60): the levels whose texts
    // stood over drifting clouds.
    for (int level : {18, 20, 28, 42, 59}) {
        CheckStops(level);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(measured, 40) << "few texts were found on the frames";
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " texts read below 4.5:1:" << all;
}

}  // namespace
