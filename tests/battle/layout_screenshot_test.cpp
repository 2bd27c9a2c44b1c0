// A picture of a built three-tower level mid-fight, drawn offscreen. Set POWERSPIRE_SCREENSHOT_DIR to
// keep the PNG (layout.png) for a look.
#include <cstdlib>
#include <filesystem>

#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "layout_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "support/temp_dir.h"

using namespace ps;

using namespace layout_test;

// Puts the varied parts of a level into one picture: a gate, a trap, a collapsed floor with its
// weapon bonus, a wide tower and a boss. Only the writing of the file and its size are checked;
// the look is left to a person.
TEST_F(LayoutTest, ThreeTowerLevelDrawsOffscreen) {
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
    // From here on only the stored copy is used, because the local level was moved into the
    // catalog.
    Build(built);
    StandIn(built.Towers[1].Floors[0].Objs[0])->Finish();
    ControllerOf(built.Towers[1].Floors[0])->DestroyFloor();
    // Long enough for the collapse to finish, so the picture shows the towers after the floors
    // have settled.
    Run(0.8f);
    ControllerOf(built.Towers[1].Floors[1])->HighlightFloor(true, true);
    ControllerOf(built.Towers[1].Floors[1])->HighlightFloor(false, true);

    ps::GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({9.5f, 12, -10});
    auto& camera = cameraObject.AddComponent<ps::Camera>();
    camera.SetOrthographicSize(17);
    camera.SetBackgroundColor(ps::Color::Hex(0x5EB8F2));

    // Created even when a directory is given, and declared before the path so that the folder
    // still exists while the picture is written and measured.
    ps::test::TempDir temp;
    const char* keep = std::getenv("POWERSPIRE_SCREENSHOT_DIR");
    const std::filesystem::path path = (keep ? std::filesystem::path(keep) : temp.Path()) / "layout.png";
    std::string error;
    ASSERT_TRUE(ps::SaveScreenshotAfterFrames(engine(), 2, path.string(), error)) << error;
    // A flat background compresses very well, so the file size serves as a rough sign that
    // something was drawn.
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << "a picture with something in it";
}
