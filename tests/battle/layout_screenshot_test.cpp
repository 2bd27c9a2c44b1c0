// A built three-tower level mid-fight, drawn offscreen: each figure and number is drawn where the
// level put it, in its colour. Set POWERSPIRE_SCREENSHOT_DIR to keep the picture (layout.png).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "layout_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "support/frame_pixels.h"

using namespace ps;

using namespace layout_test;

TEST_F(LayoutTest, ThreeTowerLevelDrawsEachFigureWhereItStands) {
    const InteractObjType E = InteractObjType::Enemy;
    Floor gated = FloorOf("normal_floor", {Obj(E, 12), Obj(InteractObjType::Trap, 2, GamePointMath::Div)});
    gated.hasGate = true;
    Floor collapsing = FloorOf("normal_floor", {Obj(E, 3)});
    collapsing.weaponBonus = {Obj(InteractObjType::Weapon, 2, GamePointMath::Mul, "weapon")};
    Floor big = FloorOf("wide_floor", {Obj(E, 25), Obj(E, 30),
                                       Obj(InteractObjType::Treasure, 50, GamePointMath::Add, "treasure")});
    Level level;
    level.PrefabId = "level";
    level.Towers = {TowerOf({FloorOf("base_floor")}),
                    TowerOf({collapsing,
                             FloorOf("normal_floor", {Obj(E, 8), Obj(InteractObjType::Weapon, 3,
                                                                     GamePointMath::Mul, "weapon")}),
                             gated, FloorOf("top_floor", {Obj(E, 40)})}),
                    TowerOf({big, FloorOf("wide_top_floor", {Obj(E, 120)})}, "wide_tower")};
    level.boss.hasBoss = true;
    level.boss.bossObj = Obj(InteractObjType::Boss, 500);
    Level& built = Add(std::move(level));
    Build(built);
    StandIn(built.Towers[1].Floors[0].Objs[0])->Finish();
    ControllerOf(built.Towers[1].Floors[0])->DestroyFloor();
    Run(0.8f);
    ControllerOf(built.Towers[1].Floors[1])->HighlightFloor(true, true);
    ControllerOf(built.Towers[1].Floors[1])->HighlightFloor(false, true);

    ps::GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({9.5f, 12, -10});
    auto& camera = cameraObject.AddComponent<ps::Camera>();
    camera.SetOrthographicSize(17);
    camera.SetBackgroundColor(ps::Color::Hex(0x5EB8F2));

    std::string error;
    auto backend = ps::HeadlessRenderBackend::Create(engine(), {}, error);
    ASSERT_TRUE(backend) << error;
    Run(2.0f / 60.0f);
    ps::test::KeepPictureIfAsked(*backend, "layout.png");
    const ps::test::FramePixels frame(backend->device());
    ASSERT_TRUE(frame.Ok());

    using ps::test::Rgb;
    const Rgb enemy = Rgb::Hex(0xD23C3C), weapon = Rgb::Hex(0x4C8DF6);
    const Rgb positive = Rgb::Hex(0x2F7BFF), negative = Rgb::Hex(0xFF3B3B);
    const struct {
        const char* what;
        const InteractObj& obj;
        std::optional<Rgb> body;  // none where the gate's bars cover it
        Rgb number;
    } figures[] = {
        {"enemy 8", built.Towers[1].Floors[1].Objs[0], enemy, positive},
        {"weapon x3", built.Towers[1].Floors[1].Objs[1], weapon, positive},
        {"enemy 12 behind the gate", built.Towers[1].Floors[2].Objs[0], std::nullopt, positive},
        {"trap ÷2 behind the gate", built.Towers[1].Floors[2].Objs[1], std::nullopt, negative},
        {"enemy 40 on the top floor", built.Towers[1].Floors[3].Objs[0], enemy, positive},
    };
    for (const auto& f : figures) {
        const StandInObj* figure = StandIn(f.obj);
        ASSERT_NE(figure, nullptr) << f.what;
        const ps::Vector3 feet = figure->transform().position();
        if (f.body) {
            const Rgb body = frame.AtWorld(camera, feet + ps::Vector3{0, 0.8f, 0});
            EXPECT_TRUE(body.Near(*f.body)) << f.what << ": " << body;
        }
        ASSERT_NE(figure->hpText, nullptr) << f.what;
        EXPECT_TRUE(frame.ShowsNear(camera, figure->hpText->transform().position(), f.number, 12))
            << f.what << ": its number in the colour of its sign";
    }
    const Rgb sky = frame.At(60, 200);
    EXPECT_GT(sky.b, sky.r + 40) << "open sky above the hero's tower: " << sky;
}

TEST_F(LayoutTest, CloudsLoweredUnderTheHudStayInFrontOfTheSky) {
    Level level;
    level.PrefabId = "level";
    level.Towers = {TowerOf({FloorOf("base_floor")})};
    Level& built = Add(std::move(level));
    LevelController& controller = Build(built);
    ASSERT_NE(controller.clouds, nullptr);
    controller.KeepCloudsBelow(19);  // down among the sky's bands near the horizon, over the hills
    const auto* cloud = controller.clouds->gameObject().GetComponent<ps::ShapeRenderer>();
    ASSERT_NE(cloud, nullptr);
    const ps::Vector2 middle = cloud->shape().offset;
    const ps::Vector3 at = controller.clouds->TransformPoint({middle.x, middle.y, 0});

    ps::GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({at.x, at.y, -10});
    auto& camera = cameraObject.AddComponent<ps::Camera>();
    camera.SetOrthographicSize(17);
    std::string error;
    auto backend = ps::HeadlessRenderBackend::Create(engine(), {}, error);
    ASSERT_TRUE(backend) << error;
    Run(2.0f / 60.0f);
    const ps::test::FramePixels frame(backend->device());
    ASSERT_TRUE(frame.Ok());
    for (float dy : {-1.5f, 0.f, 1.5f}) {  // its lower half too, where the bands near the horizon run
        const ps::test::Rgb seen = frame.AtWorld(camera, at + ps::Vector3{0, dy, 0});
        EXPECT_GT(std::min({seen.r, seen.g, seen.b}), 225) << "white cloud at " << dy << ": " << seen;
    }
}
