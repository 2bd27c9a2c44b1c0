#pragma once
// A headless castle scene: camera, physics, tweens, UI events, audio that records the effects it
// plays, the data service on a store in memory with the authored castle and figure templates, and
// the castle screen on a canvas. `config` and the stored "CastleData" may be set before Show().
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_library.h"
#include "castle/castle_controller.h"
#include "castle/castle_floor.h"
#include "castle/castle_prefabs.h"
#include "castle/castle_screen.h"
#include "castle/castle_screen_look.h"
#include "castle/drag_character_dance_controller.h"
#include "data/catalog_files.h"
#include "data/game_data_assets.h"
#include "data/game_data_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/headless_runner.h"
#include "platform/core/scene.h"
#include "platform/files/data_dir.h"
#include "platform/i18n/strings.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "screens/widgets/game_session_link.h"
#include "support/assets_dir.h"
#include "support/commit_log_store.h"

namespace ps::test {

/// One castle of eleven floors ("0" free, then gold and advertisement floors), called `id`.
inline Data::Config::CastleData ElevenFloorCastle(const std::string& id) {
    using Data::Config::FloorType;
    Data::Config::CastleData castle;
    castle.Id = id;
    castle.timeInterstitial = 1000;
    castle.timeBlackManCollectGold = 1000;
    for (int i = 0; i <= 10; ++i)
        castle.floorData.push_back({std::to_string(i),
                                    i == 0  ? FloorType::None
                                    : i % 2 ? FloorType::Gold
                                            : FloorType::Ads,
                                    i == 0  ? 0
                                    : i % 2 ? 100 * i
                                            : 1});
    return castle;
}

class CastleScene : public ::testing::Test {
  protected:
    CastleScene() {
        GameSessionLink::Connect({});
        runner.engine().container().BindInstance<i18n::Strings>(strings);
        backend.AttachTo(runner.engine());
        runner.input().SetScreenSize({1080, 1920});
        config.castles = {ElevenFloorCastle("castle_1"), ElevenFloorCastle("castle_2")};
    }
    ~CastleScene() override {
        TearDownScene();
        GameSessionLink::Connect({});
    }

    /// Destroys everything Show built, so a table of cases can show the screen again.
    void TearDownScene() {
        runner.scene().DestroyAll();
        runner.Step(1);
        prefs.DeleteAll();
        prefs.commits.clear();
        screen = nullptr;
        data = nullptr;
    }

    /// Boots the scene with `config` at player level `level` and shows the castle screen.
    void Show(int level = 0) {
        Scene& scene = runner.scene();
        GameObject& cameraObject = scene.CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetOrthographicSize(20.0f * 16.0f / 9.0f * 0.5f);
        cameraObject.transform().SetPosition({9, 7, -10});
        scene.CreateObject("Audio", nullptr, [](GameObject& o) {
            std::vector<SoundGroup> groups;
            for (const char* name :
                 {"Click", "Grab", "GrabAlly", "Release", "ReleaseAlly", "CharHitGround", "CharDropOut"})
                groups.push_back({name, {AudioClip::FromFloat(name, std::vector<float>(100, 0.2f), 1000)}});
            o.AddComponent<SoundLibrary>().soundGroups = groups;
            o.AddComponent<AudioManager>();
        });
        GameDataAssets assets;
        LoadCatalogFiles(assets, ResolveAssetsDir() / "catalog");
        assets.castleData = config;
        EXPECT_TRUE(LoadCastleAssets(assets, ResolveAssetsDir()));
        scene.CreateObject("GameDataManager", nullptr, [&](GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure(std::move(assets), &prefs);
        });
        if (level > 0) data->ReachLevel(level);
        GameObject& canvas =
            scene.CreateObject("Canvas", nullptr, [](GameObject& o) { o.AddComponent<ui::Canvas>(); });
        screenObject = &BuildCastleScreen(canvas.transform());
        screen = screenObject->GetComponent<CastleScreen>();
        screen->preferences = &prefs;
        screenObject->SetActive(true);
        runner.Step(2);
    }

    CastleController& Castle(int i) { return *screen->castleControllers.at(static_cast<size_t>(i)); }
    CastleFloor& Floor(int castle, int floor) {
        return *Castle(castle).castleFloors.at(static_cast<size_t>(floor));
    }
    std::string Saved() const { return prefs.GetString("CastleData"); }

    /// Screen point of a world point.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    /// Drags `figure` from its body onto the middle of `floor` and lets go there.
    void DragOnto(DragCharacterDanceController& figure, const CastleFloor& floor, int frames = 10) {
        runner.Drag(ScreenOf(figure.transform().position() + Vector3{0, 1, 0}),
                    ScreenOf(floor.transform().position()), frames);
        runner.Step(1);
    }
    /// The figures of `kind` below `root`.
    static std::vector<DragCharacterDanceController*> Figures(const Component& root, Person kind) {
        std::vector<DragCharacterDanceController*> out;
        for (auto* figure : root.GetComponentsInChildren<DragCharacterDanceController>())
            if (figure->person == kind) out.push_back(figure);
        return out;
    }
    /// Names of the effects played so far.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& e : backend.Entries(SilentBackend::Action::Play))
            if (e.clip && !e.loop) out.push_back(e.clip->Name());
        return out;
    }

    CastleSOData config;
    SilentBackend backend{256};
    i18n::Strings strings{AssetsDir() / "i18n"};
    HeadlessRunner runner{77};
    TweenManager tweens{runner.engine()};
    PhysicsWorld physics{runner.engine()};
    ui::EventSystem events{runner.engine()};
    CommitLogStore prefs;  // keeps what storage holds after each commit
    Camera* camera = nullptr;
    GameDataManager* data = nullptr;
    GameObject* screenObject = nullptr;
    CastleScreen* screen = nullptr;
};

}  // namespace ps::test
