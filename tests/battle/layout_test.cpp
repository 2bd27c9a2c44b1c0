// Level and tower layout: tower row, floor stacks, side floors, current tower, boss.
#include <tuple>

#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/looks/figure_builder.h"
#include "layout_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

using namespace ps;

using namespace layout_test;

namespace {

// Adds floors with round sizes, so that the expected positions can be worked out by hand and do
// not depend on the authored widths.
class SizedFloorsTest : public LayoutTest {
  protected:
    // Done in the constructor because the test framework calls SetUp after it, and SetUp is where
    // extraFloors is read.
    SizedFloorsTest() {
        // The w floors differ only in width at a height of 5. The h6 floor is 9 wide and 6 high
        // and makes a stack uneven. None has a gate, so no gate animator is passed.
        for (auto [id, width, height] :
             {std::tuple{"w10", 10.f, 5.f}, {"w12", 12.f, 5.f}, {"w8", 8.f, 5.f}, {"h6", 9.f, 6.f}})
            extraFloors.push_back(MakeFloorPrefab(
                FloorTemplate{.Id = id, .footprint = width, .height = height, .gate = false}, nullptr));
    }
};

Level LevelOf(std::vector<Tower> towers) {
    Level level;
    level.PrefabId = "level";
    level.Towers = std::move(towers);
    return level;
}

// The position is relative to the floor's parent, so a stack starts at 0 wherever its tower
// stands. The floor must have been built.
ps::Vector3 LocalOf(const Floor& f) {
    return ControllerOf(f)->transform().localPosition();
}

}  // namespace

TEST_F(SizedFloorsTest, TowersStandSideBySideAsWideAsTheirWidestFloor) {
    // The widths are 10, the larger of 8 and 12, and 8. Each tower begins where the widths before
    // it end: 0, then 10, then 10 + 12 = 22, with a total of 30.
    Level& level = Add(LevelOf(
        {TowerOf({FloorOf("w10")}), TowerOf({FloorOf("w8"), FloorOf("w12")}), TowerOf({FloorOf("w8")})}));
    LevelController& controller = Build(level);

    EXPECT_FLOAT_EQ(ControllerOf(level.Towers[0])->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(ControllerOf(level.Towers[1])->transform().localPosition().x, 10);
    EXPECT_FLOAT_EQ(ControllerOf(level.Towers[2])->transform().localPosition().x, 22);
    EXPECT_FLOAT_EQ(ControllerOf(level.Towers[1])->MaxWidth(), 12);
    EXPECT_FLOAT_EQ(controller.TotalWidth(), 30);
    EXPECT_EQ(level.GO, &controller);
    EXPECT_EQ(ControllerOf(level.Towers[1])->transform().parent(), controller.towersContainer);
}

TEST_F(SizedFloorsTest, FloorsStackBottomFirstAndSideFloorsHangLevelWithTheirParent) {
    Floor middle = FloorOf("normal_floor");
    Floor right = FloorOf("w12");
    right.location = FloorLocation::Right;
    Floor left = FloorOf("side_floor");
    left.location = FloorLocation::Left;
    // Right is stored first, so child 0 is the right floor and child 1 the left one in the checks
    // below.
    middle.floorChilds = {right, left};
    Level& level = Add(LevelOf({TowerOf({FloorOf("normal_floor"), middle, FloorOf("h6")})}));
    Build(level);
    Tower& tower = level.Towers[0];
    TowerController* controller = ControllerOf(tower);

    // Each floor starts at the sum of the heights below it: 0, 5 and 10. The top floor is 6 high,
    // which makes the tower 16 high.
    EXPECT_FLOAT_EQ(LocalOf(tower.Floors[0]).y, 0);
    EXPECT_FLOAT_EQ(LocalOf(tower.Floors[1]).y, 5);
    EXPECT_FLOAT_EQ(LocalOf(tower.Floors[2]).y, 10);
    EXPECT_FLOAT_EQ(controller->TotalHeight(), 16);
    // Side floors take the height of their parent, 5, and mirrored offsets. They add nothing to
    // the height of the stack.
    EXPECT_EQ(LocalOf(tower.Floors[1].floorChilds[0]), (ps::Vector3{6.42f, 5, 0}));
    EXPECT_EQ(LocalOf(tower.Floors[1].floorChilds[1]), (ps::Vector3{-6.42f, 5, 0}));
    // The right side floor is 12 wide, so a result of 9 is possible only if side floors are left
    // out of the width.
    EXPECT_FLOAT_EQ(controller->MaxWidth(), 9) << "side floors do not widen the tower";
    EXPECT_TRUE(controller->IsBigTower());
    // The order is part of the check: first the main floors from the bottom up, then the side
    // floors in the order of their records.
    EXPECT_EQ(controller->GetFloors(),
              (std::vector<Floor*>{&tower.Floors[0], &tower.Floors[1], &tower.Floors[2],
                                   &tower.Floors[1].floorChilds[0], &tower.Floors[1].floorChilds[1]}));
    EXPECT_EQ(controller->GetFloorsWithoutChilds().size(), 3u);
    EXPECT_EQ(controller->GetAllFloorInTower().size(), 5u);
    EXPECT_EQ(tower.Floors[1].floorChilds[0].GO, ControllerOf(tower.Floors[1].floorChilds[0]));
}

TEST_F(LayoutTest, CurrentTowerAdvancesUntilEveryTowerIsPassed) {
    // Both levels are stored before either is built, and the first reference stays valid because
    // Add reserves its space.
    Level& three = Add(LevelOf({TowerOf({FloorOf("base_floor")}), TowerOf({FloorOf("normal_floor")}),
                                TowerOf({FloorOf("normal_floor")})}));
    Level& one = Add(LevelOf({TowerOf({FloorOf("base_floor")})}));
    LevelController& level = Build(three);
    // With several towers the hero starts in tower 0 and attacks tower 1; the base tower is always
    // the one before the current.
    EXPECT_EQ(level.GetCurrentTower(), ControllerOf(three.Towers[1]));
    EXPECT_EQ(level.GetCurrentBaseTower(), ControllerOf(three.Towers[0]));
    level.NextTowerIndex();
    EXPECT_EQ(level.GetCurrentTower(), ControllerOf(three.Towers[2]));
    EXPECT_EQ(level.GetCurrentBaseTower(), ControllerOf(three.Towers[1]));
    level.NextTowerIndex();
    // Two steps from index 1 pass the last of the three towers, and the end shows as null rather
    // than as the last tower again.
    EXPECT_EQ(level.GetCurrentTower(), nullptr);

    LevelController& single = Build(one);
    EXPECT_EQ(single.GetCurrentTower(), ControllerOf(one.Towers[0]))
        << "the hero's own tower is the one under attack";
}

TEST_F(LayoutTest, BossStandsAtTheLastTowersMarkerWithTheExplosionBesideIt) {
    Level level =
        LevelOf({TowerOf({FloorOf("base_floor")}), TowerOf({FloorOf("normal_floor")}, "wide_tower")});
    level.boss.hasBoss = true;
    level.boss.bossObj = Obj(InteractObjType::Boss, 40);
    Level& built = Add(std::move(level));
    LevelController& controller = Build(built);
    Run(0.3f);

    auto* boss = StandIn(built.boss.bossObj);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Data(), &built.boss.bossObj);
    // The marker is read from the built tower in world space, so the check holds for whatever
    // width and height the wide tower has.
    const ps::Vector3 marker = ControllerOf(built.Towers[1])->bossPosition->position();
    EXPECT_TRUE(Near(boss->transform().position(), marker));
    EXPECT_FLOAT_EQ(boss->transform().localScale().x, 3.4f);
    ASSERT_NE(controller.ExplosionTower(), nullptr);
    // The explosion stands ten units to the right of the boss marker, at the same height and
    // depth.
    EXPECT_TRUE(Near(controller.ExplosionTower()->transform().position(), marker + ps::Vector3{10, 0, 0}));
}

TEST_F(LayoutTest, MissingTemplatesAreReportedAndLeftOut) {
    // Has to exist before Build, since the errors are logged while the level is being built.
    ps::log::Capture log;
    Level& level = Add(LevelOf({TowerOf({FloorOf("base_floor")}),
                                TowerOf({FloorOf("no_such_floor"), FloorOf("normal_floor")}),
                                TowerOf({FloorOf("normal_floor")}, "no_such_tower")}));
    // The unknown object is put on a floor that does exist, because a floor that is left out would
    // never get to place its objects.
    level.Towers[1].Floors[1].Objs = {Obj(InteractObjType::Enemy, 3, GamePointMath::Add, "no_such_obj")};
    Build(level);
    EXPECT_EQ(log.Count(ps::log::Level::Error, "no_such_floor"), 1);
    EXPECT_EQ(log.Count(ps::log::Level::Error, "no_such_tower"), 1);
    EXPECT_EQ(log.Count(ps::log::Level::Error, "no_such_obj"), 1);
    // A record whose template is missing keeps a null GO, so code that walks the records has to
    // expect gaps.
    EXPECT_EQ(level.Towers[2].GO, nullptr);
    EXPECT_EQ(level.Towers[1].Floors[0].GO, nullptr);
    // Without the missing floor this one starts at 0 instead of 5, so the stack counts only floors
    // that were really built.
    EXPECT_FLOAT_EQ(LocalOf(level.Towers[1].Floors[1]).y, 0) << "the floors close up over the missing one";
}

namespace {

TEST_F(LayoutTest, FallenBodiesLandOnTheGroundAndStayInTheirRoom) {
    // Uses a shipped level, so the colliders tested are those of the authored floors.
    Level& level = Add(shipped.gameData.Levels.at(0));
    Build(level);
    const auto* room = dynamic_cast<FloorController*>(level.Towers.at(1).Floors.at(0).GO);
    ASSERT_NE(room, nullptr);
    // The floor's position is taken as the middle of the room, so half the width leads to its
    // right side.
    const float roomRight = room->transform().position().x + room->roomWidth / 2;
    auto body = [&](const char* name, ps::Vector3 at, ps::Vector3 velocity) -> ps::GameObject& {
        ps::GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        // The layer decides which colliders a body meets, so these boxes use the one meant for
        // ragdolls.
        o.SetLayer(kRagdollLayer);
        o.AddComponent<ps::BoxCollider>(ps::Vector2{0.4f, 0.4f});
        o.AddComponent<ps::Rigidbody>().SetVelocity(velocity);
        return o;
    };
    ps::GameObject& beside = body("Beside the towers", {-4, 6, 0}, {});
    // At 25 units a second the box would get 75 units away in the three seconds below if nothing
    // stopped it.
    ps::GameObject& thrown =
        body("Thrown in a room", room->transform().position() + ps::Vector3{0, 1.5f, 0}, {25, 0, 0});
    Run(3);
    // The half unit of slack allows for the size of the box and a little sinking at contact; a
    // body that missed the ground would be far below it after three seconds.
    EXPECT_GT(beside.transform().position().y, -0.5f) << "the ground holds what falls beside a tower";
    EXPECT_LT(thrown.transform().position().x, roomRight) << "the pillar holds it in its room";
    EXPECT_GT(thrown.transform().position().y, room->transform().position().y - 0.5f);
}

}  // namespace
