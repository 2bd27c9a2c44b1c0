#pragma once
// A headless screen scene for widget tests: tweens, the UI event system, one 1080x1920 canvas, an
// AudioManager with a "Click" group on a recording silent backend, a data service on a store
// in memory and the English string table. Singletons and the session link are reset around each test.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_library.h"
#include "data/game_data_manager.h"
#include "model/documents.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/headless_runner.h"
#include "platform/i18n/strings.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/widgets/game_session_link.h"
#include "support/assets_dir.h"

namespace ps::test {

class WidgetScene : public ::testing::Test {
  protected:
    /// `assets` and the stored record `playerData` (none: a new player) are what the data service starts
    /// with.
    explicit WidgetScene(GameDataAssets assets = {},
                         std::optional<Data::PlayerData> playerData = std::nullopt) {
        if (playerData) prefs.SetString("PlayerData", Data::WritePlayerData(*playerData));
        GameSessionLink::Connect({});
        runner.engine().container().BindInstance<i18n::Strings>(strings);
        backend.AttachTo(runner.engine());
        runner.input().SetScreenSize({1080, 1920});
        canvas = &runner.scene().CreateObject("Canvas").AddComponent<ui::Canvas>();
        runner.scene().CreateObject("Audio", nullptr, [](GameObject& o) {
            auto clip = AudioClip::FromFloat("click", std::vector<float>(100, 0.2f), 1000);
            o.AddComponent<SoundLibrary>().soundGroups = {{"Click", {clip}}};
            o.AddComponent<AudioManager>();
        });
        runner.scene().CreateObject("GameDataManager", nullptr, [&](GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(std::move(assets), &prefs);
        });
    }
    ~WidgetScene() override {
        runner.scene().DestroyAll();
        GameSessionLink::Connect({});
    }

    /// A UI element of `size` centred at `pos` on the canvas (y up from the centre), built by `build`
    /// before it wakes.
    GameObject& Element(const std::string& name, Vector2 pos, Vector2 size,
                        const std::function<void(GameObject&)>& build = {}) {
        return runner.scene().CreateObject(name, &canvas->transform(), [&](GameObject& o) {
            ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = pos, .sizeDelta = size});
            if (build) build(o);
        });
    }
    /// Screen point (y down) of a canvas point given from its centre (y up).
    static Vector2 Screen(Vector2 canvasPoint) { return {540 + canvasPoint.x, 960 - canvasPoint.y}; }

    /// Names and volumes of the effects played so far.
    std::vector<std::pair<std::string, float>> Effects() const {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& e : backend.Entries(SilentBackend::Action::Play))
            if (e.clip && !e.loop) out.emplace_back(e.clip->Name(), e.volume);
        return out;
    }

    void Step(int frames = 1) { runner.Step(frames); }
    void RunFor(float seconds) { runner.RunFor(seconds); }

    SilentBackend backend{64};
    i18n::Strings strings{ps::test::AssetsDir() / "i18n"};
    HeadlessRunner runner;
    TweenManager tweens{runner.engine()};
    ui::EventSystem events{runner.engine()};
    MemoryPreferences prefs;
    ui::Canvas* canvas = nullptr;
    GameDataManager* data = nullptr;
};

}  // namespace ps::test
