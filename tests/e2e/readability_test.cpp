// Every text of a level reads on rendered frames: at each camera stop of a level of each sky (day,
// dusk, winter, with clouds), the HUD's title and objective and every number label stand at 4.5:1 or
// more against what is right behind them (WCAG's ratio for text). Set POWERSPIRE_SCREENSHOT_DIR to
// keep a picture of each stop.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/controllers/camera_controller.h"
#include "battle/controllers/camera_framing.h"
#include "battle/controllers/character.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "checks/play/level_replay.h"
#include "checks/play/stop_items.h"
#include "data/game_data_manager.h"
#include "model/level.h"
#include "platform/core/engine.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/png_writer.h"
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

    // What a text reader (tesseract) reads in `box` of `frame`, enlarged three times and made black
    // where the frame shows `ink` (the text's colour), white elsewhere: the letters as the eye picks
    // them out; nullopt when no reader is installed. Letters that something covers or that run into
    // each other do not read. (How light they stand against their background is the contrast test's.)
    std::optional<std::string> Read(const std::vector<uint8_t>& frame, Box box, Color ink, const char* mode) {
        if (std::system("command -v tesseract >/dev/null 2>&1") != 0) return std::nullopt;
        box = {std::max(0, box.x0), std::max(0, box.y0), std::min(kWidth, box.x1), std::min(kHeight, box.y1)};
        constexpr int kScale = 3;
        const int w = (box.x1 - box.x0) * kScale, h = (box.y1 - box.y0) * kScale;
        if (w <= 0 || h <= 0) return std::string();
        std::vector<uint8_t> crop(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        const double ir = ink.r * 255, ig = ink.g * 255, ib = ink.b * 255;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &frame[(static_cast<size_t>(box.y0 + y / kScale) * kWidth +
                                           static_cast<size_t>(box.x0 + x / kScale)) *
                                          4];
                const double dr = p[0] - ir, dg = p[1] - ig, db = p[2] - ib;
                const bool inked = dr * dr + dg * dg + db * db < 70.0 * 70.0;
                uint8_t* q =
                    &crop[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                q[0] = q[1] = q[2] = inked ? 0 : 255;
                q[3] = 255;
            }
        const char* keep = std::getenv("POWERSPIRE_SCREENSHOT_DIR");
        const std::string picture =
            ((keep ? std::filesystem::path(keep) : dir.Path()) / ("read_" + std::to_string(reads++) + ".png"))
                .string();
        std::string error;
        if (!WritePng(picture, w, h, crop, error)) return "(" + error + ")";
        const std::string command =
            // One thread: tesseract's OpenMP threads spin and crawl on a busy machine.
            "OMP_THREAD_LIMIT=1 tesseract '" + picture + "' stdout -l eng --psm " + mode + " 2>/dev/null";
        std::string text;
        if (FILE* out = popen(command.c_str(), "r")) {
            char buffer[256];
            while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
            pclose(out);
        }
        return text;
    }
    // Letters, digits, signs and points only, capitals: what a reader's text and the shown text share.
    static std::string Plain(const std::string& text) {
        std::string out;
        for (unsigned char c : text)
            if (std::isalnum(c) || c == '-' || c == '.') out += static_cast<char>(std::toupper(c));
        return out;
    }
    int reads = 0;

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

// A text reader reads the objective of the levels whose objective stood on clouds.
TEST_F(Readability, ATextReaderReadsTheObjectiveOnCloudySkies) {
    Boot();
    for (int level : {20, 28, 42}) {
        Play(level);
        if (HasFatalFailure()) return;
        ui::Text& objective = *UIManager::Instance()->gameObjectiveText;
        const std::optional<std::string> read = Read(Frame(), ScreenBox(objective), objective.color(), "6");
        if (!read) GTEST_SKIP() << "no text reader (tesseract) installed";
        EXPECT_EQ(Plain(*read), Plain(objective.text()))
            << "level " << level + 1 << " read as \"" << *read << "\"";
    }
}

// A text reader reads every counter's amount beside its coin, short or long, signed or abbreviated.
TEST_F(Readability, ATextReaderReadsEveryCounterAtAnyLength) {
    Boot();
    runner.Step(5);
    ASSERT_TRUE(WaitForLaunchAds(runner));
    GameDataManager& data = *GameDataManager::Instance();
    UIManager& ui = *UIManager::Instance();
    struct Counter {
        const char* screen;
        const char* path;
    };
    const Counter counters[] = {{"lobby", "Screens/MainScreen/Lobby/Header/Gold"},
                                {"victory", "Screens/VictoryScreen/Gold"}};
    for (int32_t amount : {12376, -1500, 999999, 2147483647}) {
        data.AddGold(amount - data.PlayerGold());
        for (const Counter& counter : counters) {
            if (std::string(counter.screen) == "victory") ui.ShowVictoryScreen([](bool) {});
            runner.Step(3);
            ps::Transform* box = ui.transform().Find(counter.path);
            ASSERT_NE(box, nullptr) << counter.path;
            ui::Text& text = *box->Find("GoldText")->gameObject().GetComponent<ui::Text>();
            // The amount's own box: the coin has no business in it.
            ui::RectTransform& rect = text.rectTransform();
            const ui::Rect r = rect.rect();
            const Vector2 a = ui::RectTransformUtility::LocalPointToScreenPoint(rect, {r.xMin(), r.yMax()});
            const Vector2 b = ui::RectTransformUtility::LocalPointToScreenPoint(rect, {r.xMax(), r.yMin()});
            const std::optional<std::string> read = Read(
                Frame(),
                {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)},
                text.color(), "7");
            if (!read) GTEST_SKIP() << "no text reader (tesseract) installed";
            EXPECT_EQ(Plain(*read), Plain(text.text()))
                << counter.screen << " counter of " << amount << " read as \"" << *read << "\"";
            if (std::string(counter.screen) == "victory") ui.BackToStart(false);
            runner.RunFor(1.5f);
        }
    }
}

}  // namespace
