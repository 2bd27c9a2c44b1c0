// Towers during play: collapse of a finished floor, growth of the hero's tower, reuse through the pool.
#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/looks/lift_off.h"
#include "battle/session/level_teardown.h"
#include "layout_fixture.h"
#include "platform/physics/shape_colliders.h"

using namespace ps;

using namespace layout_test;

namespace {

class TowerChangeTest : public LayoutTest {
  protected:
    /// Hero's tower of one start floor, then an enemy tower of `floors` (each with one enemy).
    Level& TwoTowers(int floors, const std::string& top = "normal_floor") {
        std::vector<Floor> enemy;
        enemy.reserve(static_cast<size_t>(floors));
        for (int i = 0; i < floors; ++i)
            enemy.push_back(FloorOf(i == floors - 1 ? top : "normal_floor",
                                    {Obj(InteractObjType::Enemy, 2.f + static_cast<float>(i))}));
        Level level;
        level.PrefabId = "level";
        level.Towers = {TowerOf({FloorOf("base_floor")}), TowerOf(std::move(enemy))};
        return Add(std::move(level));
    }
    static std::vector<float> Heights(const Tower& tower) {
        std::vector<float> ys;
        for (const Floor& f : tower.Floors) ys.push_back(ControllerOf(f)->transform().localPosition().y);
        return ys;
    }
};

}  // namespace

TEST_F(TowerChangeTest, FloorsAboveADestroyedFloorCloseTheGap) {
    Level& level = TwoTowers(4);
    Build(level);
    Tower& tower = level.Towers[1];
    TowerController* t = ControllerOf(tower);
    // The floors start at 0, 5, 10 and 15. Floor 1 and those above it drop by 5, so floor 1 ends
    // level with floor 0 and the result is 0, 0, 5, 10.
    t->MoveFloorDown(1);
    // Stops in the middle of the move, to show that the floor is marked destroyed at the end of it
    // and not at the start.
    Run(0.2f);
    EXPECT_FALSE(ControllerOf(tower.Floors[1])->isDestroy) << "a floor still moving counts as standing";
    EXPECT_EQ(t->GetFloors().size(), 4u);
    Run(0.5f);
    EXPECT_EQ(Heights(tower), (std::vector<float>{0, 0, 5, 10}));
    EXPECT_TRUE(ControllerOf(tower.Floors[1])->isDestroy);
    EXPECT_EQ(t->GetFloors(), (std::vector<Floor*>{&tower.Floors[0], &tower.Floors[2], &tower.Floors[3]}));
}

TEST_F(TowerChangeTest, DestroyingTheBottomFloorLeavesItInPlace) {
    Level& level = TwoTowers(3);
    Build(level);
    // Nothing lies below floor 0, so it keeps its height while the floors above drop from 5 and 10
    // to 0 and 5.
    ControllerOf(level.Towers[1])->MoveFloorDown(0);
    Run(0.7f);
    EXPECT_EQ(Heights(level.Towers[1]), (std::vector<float>{0, 0, 5}));
    EXPECT_TRUE(ControllerOf(level.Towers[1].Floors[0])->isDestroy);
}

TEST_F(TowerChangeTest, FinishedFloorCollapsesAndTheHerosTowerGrowsWithItsWeaponBonus) {
    Level& level = TwoTowers(3, "top_floor");
    Floor& finished = level.Towers[1].Floors[0];
    // The kinds are mixed, weapon and supplement, multiply and add, because the whole bonus has to
    // move to the new floor.
    finished.weaponBonus = {Obj(InteractObjType::Weapon, 2, GamePointMath::Mul, "weapon"),
                            Obj(InteractObjType::Weapon, 3, GamePointMath::Add, "weapon"),
                            Obj(InteractObjType::Supplement, 4, GamePointMath::Add, "weapon")};
    Build(level);
    Tower& hero = level.Towers[0];
    FloorController* start = ControllerOf(hero.Floors[0]);
    StandIn(finished.Objs[0])->Finish();

    ControllerOf(finished)->DestroyFloor();
    // If the second call counted, the floors above would drop twice and the hero's tower would
    // gain two floors instead of one.
    ControllerOf(finished)->DestroyFloor();  // a second leave while it sinks changes nothing
    // The line and the collider are off before any frame runs, so the sinking floor cannot be used
    // again during its collapse.
    EXPECT_FALSE(ControllerOf(finished)->lineBottom->activeSelf());
    EXPECT_FALSE(ControllerOf(finished)->boxCollider->enabled());
    Run(0.7f);
    EXPECT_EQ(Heights(level.Towers[1]), (std::vector<float>{0, 0, 5}));
    EXPECT_TRUE(ControllerOf(finished)->isDestroy);

    TowerController* heroTower = ControllerOf(hero);
    ASSERT_EQ(heroTower->FloorAddMore().size(), 1u);
    FloorController* grown = heroTower->FloorAddMore()[0];
    EXPECT_EQ(grown->Id(), "normal_floor");
    // The new floor goes in at the bottom and the start floor is lifted by 5 to make room.
    EXPECT_FLOAT_EQ(grown->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(grown->body->localScale().y, 1);
    EXPECT_FLOAT_EQ(start->transform().localPosition().y, 5);
    // The list is in the order the floors were added, so the new floor comes last although it
    // stands lowest.
    EXPECT_EQ(heroTower->GetAllFloorInTower(), (std::vector<FloorController*>{start, grown}));

    Floor* record = grown->Data();
    ASSERT_EQ(record->Objs.size(), 3u);
    EXPECT_EQ(grown->weaponAddMore.size(), 3u);
    for (const InteractObj& obj : record->Objs) {
        InteractObjController* pickup = ControllerOf(obj);
        ASSERT_NE(pickup, nullptr);
        EXPECT_TRUE(pickup->isTempObj);
        // Each pickup belongs to the new floor's own record, not to the finished floor whose bonus
        // it came from.
        EXPECT_EQ(obj.Parent, record);
        EXPECT_EQ(pickup->Data(), &obj);
        // Two levels up from a pickup is the slots object, so each pickup hangs below one child of
        // it.
        EXPECT_EQ(pickup->transform().parent()->parent(), &grown->Slots()->gameObject().transform());
    }
    EXPECT_EQ(grown->GetEnemy(), nullptr) << "pickups are not something to fight";
    // The new floor works on copies. Links written into the catalog's bonus would still be there
    // when the level is built again.
    EXPECT_EQ(finished.weaponBonus[0].GO, nullptr) << "the catalog's bonus records stay unlinked";
}

TEST_F(TowerChangeTest, GrowingWithoutBonusAddsAnEmptyFloorAndLiftsTheRoof) {
    Level level;
    level.PrefabId = "level";
    level.Towers = {TowerOf({FloorOf("normal_floor", {Obj(InteractObjType::Enemy)}), FloorOf("top_floor")})};
    Level& built = Add(std::move(level));
    Build(built);
    TowerController* tower = ControllerOf(built.Towers[0]);
    FloorController* bottom = ControllerOf(built.Towers[0].Floors[0]);
    FloorController* roof = ControllerOf(built.Towers[0].Floors[1]);
    // Brings the roof from 5 down to 0 and marks it destroyed, so the growth below starts from a
    // tower that has already collapsed once.
    tower->MoveFloorDown(1);  // the roof settles onto the floor below
    Run(0.7f);
    ASSERT_TRUE(roof->isDestroy);

    tower->MoveFloorUp(false, {});
    Run(0.7f);
    // Both floors were at 0 and both rise by 5, so a destroyed floor is lifted along with the
    // standing one.
    EXPECT_FLOAT_EQ(bottom->transform().localPosition().y, 5);
    EXPECT_FLOAT_EQ(roof->transform().localPosition().y, 5);
    ASSERT_EQ(tower->FloorAddMore().size(), 1u);
    EXPECT_TRUE(tower->FloorAddMore()[0]->Data()->Objs.empty());
    EXPECT_FLOAT_EQ(tower->FloorAddMore()[0]->transform().localPosition().y, 0);
}

TEST_F(TowerChangeTest, TheLastStandingFloorNeverCollapses) {
    Level& level = TwoTowers(1);
    Build(level);
    FloorController* only = ControllerOf(level.Towers[1].Floors[0]);
    // With no other floor standing the call is ignored altogether: line and collider stay on,
    // nothing sinks and the hero's tower gains no floor.
    only->DestroyFloor();
    Run(0.7f);
    EXPECT_FALSE(only->isDestroy);
    EXPECT_TRUE(only->lineBottom->activeSelf());
    EXPECT_TRUE(only->boxCollider->enabled());
    EXPECT_TRUE(ControllerOf(level.Towers[0])->FloorAddMore().empty());
}

TEST_F(TowerChangeTest, FinishedSideFloorCollapsesWithoutMovingTheFloorsOfItsTower) {
    Level& level = TwoTowers(2);
    Floor side = FloorOf("side_floor", {Obj(InteractObjType::Enemy)});
    side.location = FloorLocation::Right;
    // The side floor is attached before the level is stored state is built, because Build creates
    // floors from the records as it finds them.
    level.Towers[1].Floors[1].floorChilds = {side};
    Build(level);
    ControllerOf(level.Towers[1].Floors[1].floorChilds[0])->DestroyFloor();
    Run(0.7f);
    // Nothing rests on a side floor, so the stack stays at 0 and 5, yet the hero's tower still
    // grows by one floor.
    EXPECT_EQ(Heights(level.Towers[1]), (std::vector<float>{0, 5}));
    EXPECT_FALSE(ControllerOf(level.Towers[1].Floors[0])->isDestroy);
    EXPECT_TRUE(ControllerOf(level.Towers[1].Floors[1].floorChilds[0])->isDestroy);
    EXPECT_EQ(ControllerOf(level.Towers[0])->FloorAddMore().size(), 1u);
}

TEST_F(TowerChangeTest, ATakenPickupStaysTakenWhenItsInstanceIsReused) {
    Level& level = TwoTowers(2);
    // The pickup and the bonus use the same prefab id, which forces the second spawn to take the
    // instance the first one gave back.
    level.Towers[1].Floors[0].Objs = {Obj(InteractObjType::Weapon, 2, GamePointMath::Mul, "weapon")};
    level.Towers[1].Floors[1].weaponBonus = {Obj(InteractObjType::Weapon, 2, GamePointMath::Mul, "weapon")};
    Build(level);
    Floor& first = level.Towers[1].Floors[0];
    InteractObjController* taken = ControllerOf(first.Objs[0]);
    taken->OnStopInteract();  // the pickup is taken and goes back to the pool
    EXPECT_EQ(engine().pool().AvailableCount("weapon"), 1);

    // No frame is run before the next check, so the bonus is spawned during the call itself.
    ControllerOf(level.Towers[1].Floors[1])->DestroyFloor();
    EXPECT_EQ(engine().pool().AvailableCount("weapon"), 0) << "the bonus reuses the taken instance";
    // The answer has to come from the record. The instance has been set up anew for the bonus, so
    // asking it would make the taken pickup look untouched and the floor unfinished.
    EXPECT_TRUE(first.Objs[0].Interacted());
    EXPECT_TRUE(first.Cleared());
    EXPECT_EQ(ControllerOf(first.Objs[0]), nullptr);
}

TEST_F(TowerChangeTest, UnloadReturnsEveryInstanceAndTheNextBuildReusesThem) {
    Level& level = TwoTowers(3, "top_floor");
    level.boss.hasBoss = true;
    // The boss uses the default "enemy" id, so this level takes four instances from that pool:
    // three on the floors and one boss.
    level.boss.bossObj = Obj(InteractObjType::Boss, 50);
    level.Towers[1].Floors[0].weaponBonus = {Obj(InteractObjType::Weapon, 2, GamePointMath::Mul, "weapon")};
    Build(level);
    StandIn(level.Towers[1].Floors[0].Objs[0])->Finish();
    ControllerOf(level.Towers[1].Floors[0])->DestroyFloor();
    Run(0.7f);
    // Counted after the collapse, so that the added floor and its pickup are included in the
    // comparison after the unload.
    const int objects = scene().ObjectCount();

    ReturnLevelToPool(level);
    EXPECT_EQ(level.GO, nullptr);
    EXPECT_EQ(level.Towers[1].GO, nullptr);
    EXPECT_EQ(level.Towers[1].Floors[2].GO, nullptr);
    EXPECT_EQ(level.Towers[1].Floors[2].Objs[0].GO, nullptr);
    EXPECT_EQ(level.boss.bossObj.GO, nullptr);
    EXPECT_EQ(engine().pool().SpawnedCount("level"), 0);
    // The level had two enemy floors of this kind and one grown floor. The first two are back,
    // which leaves one.
    EXPECT_EQ(engine().pool().SpawnedCount("normal_floor"), 1) << "the grown floor waits with its tower";
    EXPECT_EQ(engine().pool().SpawnedCount("enemy"), 0);
    EXPECT_LT(scene().ObjectCount(), objects);

    LevelController& again = Build(level);
    Run(0.1f);
    EXPECT_EQ(engine().pool().AvailableCount("tower"), 0);
    // The rebuild needs the same four enemies, so an empty pool shows that the returned ones were
    // used up.
    EXPECT_EQ(engine().pool().AvailableCount("enemy"), 0);
    EXPECT_EQ(engine().pool().SpawnedCount("weapon"), 0)
        << "the grown floor's pickup went back when its floor was reused";
    // Three instances exist and the rebuilt enemy tower needs two, so one is left over.
    EXPECT_EQ(engine().pool().AvailableCount("normal_floor"), 1) << "the grown floor is spare again";
    EXPECT_TRUE(ControllerOf(level.Towers[0])->FloorAddMore().empty());
    FloorController* collapsed = ControllerOf(level.Towers[1].Floors[0]);
    // The reused floors have been through a collapse, so Init must restore the flag, the line and
    // the body's scale.
    EXPECT_FALSE(collapsed->isDestroy);
    EXPECT_TRUE(collapsed->lineBottom->activeSelf());
    EXPECT_FLOAT_EQ(collapsed->body->localScale().y, 1);
    EXPECT_EQ(again.GetCurrentTower(), ControllerOf(level.Towers[1]));
    EXPECT_FALSE(level.Towers[1].Floors[0].Objs[0].Interacted()) << "a rebuilt level starts fresh";
}

TEST_F(TowerChangeTest, WhatRoseAwayForTheGrownHeroStandsAsBuiltWhenItsFloorIsReused) {
    const ps::Prefab* top = GameDataManager::Instance()->GetFloorPrefab("top_floor");
    ASSERT_NE(top, nullptr);
    ps::GameObject& floor = engine().pool().Spawn(*top, {0, 5, 0}, {});
    FloorController* controller = floor.GetComponent<FloorController>();
    ASSERT_NE(controller->roof, nullptr);
    const ps::Vector3 roofAt = controller->roof->transform().localPosition();
    ps::ShapeRenderer* shape = floor.GetComponentInChildren<ps::ShapeRenderer>();
    const float alpha = shape->color().a;

    floor.GetComponent<LiftOff>()->Lift(9, 0.5f);
    controller->roof->GetComponent<LiftOff>()->Lift(9, 0.5f);
    Run(0.6f);
    EXPECT_NEAR(floor.transform().position().y, 14, 1e-3f);
    EXPECT_FLOAT_EQ(shape->color().a, 0);

    engine().pool().Despawn(floor);
    ps::GameObject& again = engine().pool().Spawn(*top, {3, 10, 0}, {});
    ASSERT_EQ(&again, &floor);
    EXPECT_TRUE(Near(again.transform().position(), {3, 10, 0})) << "the spawn's place, not the old one";
    EXPECT_TRUE(Near(controller->roof->transform().localPosition(), roofAt));
    EXPECT_FLOAT_EQ(shape->color().a, alpha);
    Run(0.3f);
    EXPECT_TRUE(Near(again.transform().position(), {3, 10, 0}));
}
