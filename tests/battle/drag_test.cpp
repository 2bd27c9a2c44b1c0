// The drag gesture played through the pointer: press on the hero, drag over a floor, release.
#include <gtest/gtest.h>

#include "battle/templates/battle_assets.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/character_fixture.h"
#include "battle/controllers/character.h"
#include "battle/controllers/character_position.h"
#include "battle/controllers/drag_character_controller.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/session/level_teardown.h"
#include "battle/templates/battle_prefabs.h"
#include "battle/templates/hero_templates.h"
#include "battle/templates/interactable_templates.h"
#include "data/game_data_manager.h"
#include "platform/files/data_dir.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/harness.h"
#include "support/level_records.h"

using namespace ps;

namespace {

using T = InteractObjType;

using ps::test::FloorOf;
using ps::test::TowerOf;

// An object of template `prefab` (power 2 unless given).
InteractObj PrefabObj(const char* prefab, T type, float point = 2) {
    return ps::test::Obj(type, point, GamePointMath::Add, prefab);
}

class DragTest : public ps::test::HarnessTest {
  protected:
    ps::TweenManager tweens{engine()};
    ps::PhysicsWorld physics{engine()};
    RecordingSession session;
    ps::ScopedBinding<HeroSession> boundSession{engine().container(), session};
    ps::MemoryPreferences prefs;
    std::vector<Level> catalog;
    ps::Camera* camera = nullptr;
    Character* hero = nullptr;
    std::vector<FloorController*> nextFloors;
    ps::Subscription nextFloorListener;

    void SetUp() override {
        const auto assetsDir = ps::ResolveAssetsDir();
        GameDataAssets assets;
        ASSERT_TRUE(LoadBattleAssets(assets, assetsDir));
        scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            o.AddComponent<GameDataManager>().Configure(std::move(assets), &prefs);
        });
        ps::GameObject& cam = scene().CreateObject("Main Camera");
        camera = &cam.AddComponent<ps::Camera>();
        camera->SetOrthographicSize(14);
        cam.transform().SetPosition({9, 7, -10});
        catalog.reserve(8);
        nextFloorListener = DragCharacterController::onNextFloor.Add(
            [this](FloorController& f) { nextFloors.push_back(&f); });
    }
    void TearDown() override { DragCharacterController::onNextFloor.Remove(nextFloorListener); }

    /// Builds `level` and seats the hero on slot 2 of its first floor, as a level load does.
    Level& Play(Level level, float power = 10) {
        catalog.push_back(std::move(level));
        Level& l = catalog.back();
        l.PrefabId = "level";
        // Linked after the push, so the links are made on the stored level and not on the
        // moved-from argument.
        LinkLevels(catalog);
        ps::GameObject& instance =
            engine().pool().Spawn(*GameDataManager::Instance()->GetLevelPrefab("level"), {}, {});
        auto* controller = instance.GetComponent<LevelController>();
        l.GO = controller;
        controller->Init(&l);
        session.level = &l;

        // The floor has a controller to look up only once Init has built the level, so the hero
        // must come after it.
        FloorController* first = ControllerOf(l.Towers[0].Floors[0]);
        ps::GameObject& h =
            engine().pool().Spawn(*GameDataManager::Instance()->GetCharacterPrefab("character_1"),
                                  first->Slots()->Slot(2)->position(), {});
        // The hero is switched off while its power and parent are set, so it becomes active with
        // both in place.
        h.SetActive(false);
        hero = h.GetComponent<Character>();
        hero->Init(power);
        // The parent is the floor itself, not slot 2, and the hero keeps its world position at the
        // slot. SeatedOn is therefore false until a drop really seats the hero.
        h.transform().SetParent(&first->transform(), true);
        h.SetActive(true);
        // One frame passes with the hero active before the test gets to press on it.
        Step();
        return l;
    }

    // Looked up on each call rather than kept, because a second Play can change the hero. The
    // count guards against a pooled hero gaining another handler when it is used again.
    DragCharacterController& Drag() {
        EXPECT_EQ(hero->GetComponents<DragCharacterController>().size(), 1u)
            << "one handler, however it was added";
        return *hero->GetComponent<DragCharacterController>();
    }
    // Uses the camera where it stands now, so a test that moves the camera must do so before
    // asking for points. Depth is dropped.
    ps::Vector2 Screen(ps::Vector3 world) const {
        const ps::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// The middle of the hero's pick box.
    ps::Vector2 HeroPoint() const { return Screen(hero->transform().position() + ps::Vector3{0, 0.8f, 0}); }
    /// The middle of a floor's slab.
    ps::Vector2 FloorPoint(const Floor& floor) const {
        return Screen(ControllerOf(floor)->transform().position() + ps::Vector3{0, 2.5f, 0});
    }
    // A point at height 19, which is 12 above the camera's centre at 7 and within its size of 14,
    // yet clear of the towers.
    ps::Vector2 Sky() const { return Screen({9, 19, 0}); }

    /// Press on the hero, move over each point in turn, release at the last one.
    void Gesture(std::vector<ps::Vector2> path) {
        // The press point is worked out at call time, so a second gesture starts from wherever the
        // first one left the hero. The path must hold at least one point, since its last one is
        // also the release.
        runner.PressAt(HeroPoint());
        for (ps::Vector2 p : path) runner.MoveTo(p);
        runner.ReleaseAt(path.back());
    }

    // Compares the parent with the slot's transform, not positions, so merely hovering above the
    // slot does not count.
    bool SeatedOn(const Floor& floor, int slot) const {
        return hero->transform().parent() == ControllerOf(floor)->Slots()->Slot(slot);
    }
    // A floor without this overlay counts as not shown. Only the overlay's own switch is read, not
    // whether its parents are active.
    static bool Shown(ps::GameObject* overlay) { return overlay && overlay->activeSelf(); }
    // Overlay 0 marks a floor offered for the drop, overlay 1 the floor under the dragged hero.
    static bool DropShown(const Floor& f) { return Shown(ControllerOf(f)->floorSelected[0]); }
    static bool HoverShown(const Floor& f) { return Shown(ControllerOf(f)->floorSelected[1]); }

    /// Hero's tower: the start floor and an empty normal floor. Enemy tower: an enemy, a treasure,
    /// and a gated enemy floor on top.
    static Level TwoTowers() {
        Level level;
        Floor gated = FloorOf("top_floor", {PrefabObj("enemy_melee", T::Enemy)});
        gated.hasGate = true;
        level.Towers = {TowerOf({FloorOf("base_floor"), FloorOf("normal_floor")}),
                        TowerOf({FloorOf("normal_floor", {PrefabObj("enemy_melee", T::Enemy)}),
                                 FloorOf("normal_floor", {PrefabObj("treasure_gold", T::Treasure, 5)}),
                                 std::move(gated)})};
        return level;
    }
};

}  // namespace

TEST_F(DragTest, PressBesideTheHeroDoesNothingThatFrameOrLater) {
    Level& level = Play(TwoTowers());
    const ps::Vector3 start = hero->transform().position();
    runner.PressAt(Sky());
    EXPECT_FALSE(Drag().IsDrag());
    // The pointer goes on to a floor that a real drag could take, so a drag that began late would
    // show up in the checks below.
    runner.MoveTo(FloorPoint(level.Towers[1].Floors[0]));
    runner.ReleaseAt(FloorPoint(level.Towers[1].Floors[0]));
    EXPECT_EQ(hero->transform().position(), start);
    EXPECT_TRUE(Drag().FloorsSelected().empty());
    EXPECT_FALSE(DropShown(level.Towers[1].Floors[0]));
    EXPECT_TRUE(nextFloors.empty());

    // Pressed and released in one frame beside the hero: still nothing.
    runner.TapAt(Sky());
    EXPECT_FALSE(Drag().IsDrag());
    EXPECT_EQ(hero->transform().position(), start);
}

TEST_F(DragTest, DropOnAnEnemyFloorSeatsTheHeroAndStartsTheEncounter) {
    Level& level = Play(TwoTowers());
    Floor& enemyFloor = level.Towers[1].Floors[0];
    // Pressed without a release, so the offer can be inspected while the drag is still going on.
    runner.PressAt(HeroPoint());
    ASSERT_TRUE(Drag().IsDrag());
    // Offered: both floors of the hero's tower and the open enemy floors; never the gated one.
    EXPECT_EQ(Drag().FloorsSelected(),
              (std::vector<FloorController*>{
                  ControllerOf(level.Towers[0].Floors[0]), ControllerOf(level.Towers[0].Floors[1]),
                  ControllerOf(enemyFloor), ControllerOf(level.Towers[1].Floors[1])}));
    EXPECT_TRUE(DropShown(enemyFloor));
    EXPECT_FALSE(DropShown(level.Towers[1].Floors[2]));

    const ps::Vector3 before = hero->transform().position();
    const ps::Vector2 over = FloorPoint(enemyFloor);
    // Taken before the move, when the hero still stands under the pressed point. Afterwards
    // HeroPoint would give the new place and the expected distance would be zero.
    const ps::Vector2 from = HeroPoint();
    runner.MoveTo(over);
    // The hero follows the pointer by the world distance it moved.
    const ps::Vector3 moved =
        camera->ScreenToWorldPoint({over.x, over.y, 0}) - camera->ScreenToWorldPoint({from.x, from.y, 0});
    EXPECT_NEAR(hero->transform().position().x, before.x + moved.x, 1e-3f);
    EXPECT_NEAR(hero->transform().position().y, before.y + moved.y, 1e-3f);
    EXPECT_TRUE(Drag().IsTower());
    EXPECT_EQ(Drag().FloorPlayerIn(), ControllerOf(enemyFloor));
    EXPECT_TRUE(HoverShown(enemyFloor));

    runner.ReleaseAt(over);
    EXPECT_FALSE(Drag().IsDrag());
    EXPECT_EQ(nextFloors, std::vector<FloorController*>{ControllerOf(enemyFloor)});
    EXPECT_TRUE(SeatedOn(enemyFloor, 2)) << "one empty slot between the hero and the enemy at slot 0";
    // The address is compared, so enemyFloor has to be a reference into the catalog and not a
    // copy.
    EXPECT_EQ(hero->CurrentObj(), &enemyFloor.Objs[0]);
    EXPECT_TRUE(hero->Interacting());
    EXPECT_FALSE(hero->Dragable());
    EXPECT_EQ(ControllerOf(level.Towers[1])->playerInFloor, ControllerOf(enemyFloor));
    // The loop covers the gated floor as well, so the drop must clear the whole tower and not just
    // the floor that was hit.
    for (const Floor& f : level.Towers[1].Floors) {
        EXPECT_FALSE(DropShown(f));
        EXPECT_FALSE(HoverShown(f));
    }
}

TEST_F(DragTest, ReleaseOverAFloorNotOfferedKeepsTheLastOfferedOne) {
    Level& level = Play(TwoTowers());
    Floor& finished = level.Towers[1].Floors[1];  // its collider answers the ray, but it has nothing left
    // Ends the treasure's encounter by hand, which leaves the floor finished without the hero ever
    // going there.
    dynamic_cast<InteractObjController*>(finished.Objs[0].GO)->OnStopInteract();
    Gesture({FloorPoint(level.Towers[1].Floors[0]), FloorPoint(finished)});
    EXPECT_TRUE(Drag().IsTower());
    EXPECT_TRUE(SeatedOn(level.Towers[1].Floors[0], 2));
    EXPECT_FALSE(HoverShown(finished));
}

TEST_F(DragTest, ReleaseOffEveryFloorPutsTheHeroBackOnItsOwnFloor) {
    Level& level = Play(TwoTowers());
    // The path first crosses an offered floor, so leaving it again must clear both its hover
    // overlay and the remembered choice.
    Gesture({FloorPoint(level.Towers[1].Floors[0]), Sky()});
    EXPECT_FALSE(Drag().IsTower());
    EXPECT_FALSE(HoverShown(level.Towers[1].Floors[0]));
    // The start floor answers slot 2 and nothing to meet.
    EXPECT_TRUE(SeatedOn(level.Towers[0].Floors[0], 2));
    EXPECT_FALSE(hero->Interacting());
    // Going home is announced like any other landing: the listener gets the start floor, once.
    EXPECT_EQ(nextFloors, std::vector<FloorController*>{ControllerOf(level.Towers[0].Floors[0])});
}

TEST_F(DragTest, DropOnAFinishedFloorTakesSlotTwoWithoutAnEncounter) {
    // One tower: the hero's tower is also the one under attack, so its finished floor is offered.
    Level one;
    one.Towers = {
        TowerOf({FloorOf("base_floor"), FloorOf("normal_floor", {PrefabObj("treasure_gold", T::Treasure, 5)}),
                 FloorOf("normal_floor", {PrefabObj("enemy_melee", T::Enemy)})})};
    Level& level = Play(std::move(one));
    Floor& finished = level.Towers[0].Floors[1];
    dynamic_cast<InteractObjController*>(finished.Objs[0].GO)->OnStopInteract();
    ASSERT_EQ(ControllerOf(finished)->GetSlotForCharacter().first, -1);

    Gesture({FloorPoint(finished)});
    EXPECT_TRUE(SeatedOn(finished, 2));
    EXPECT_FALSE(hero->Interacting());
    EXPECT_TRUE(nextFloors.empty());
    EXPECT_EQ(ControllerOf(level.Towers[0])->playerInFloor, nullptr);
}

TEST_F(DragTest, LeavingAFinishedEnemyFloorCollapsesItAndClearsItsTakenTreasure) {
    Level level;
    level.Towers = {TowerOf({FloorOf("base_floor"), FloorOf("normal_floor")}),
                    TowerOf({FloorOf("normal_floor", {PrefabObj("treasure_gold", T::Treasure, 5)}),
                             FloorOf("normal_floor", {PrefabObj("enemy_melee", T::Enemy)}),
                             FloorOf("top_floor", {PrefabObj("enemy_melee", T::Enemy)})})};
    Level& l = Play(std::move(level));
    Floor& treasureFloor = l.Towers[1].Floors[0];
    auto* treasure = dynamic_cast<TreasureGoldController*>(treasureFloor.Objs[0].GO);
    ASSERT_NE(treasure, nullptr);

    Gesture({FloorPoint(treasureFloor)});
    ASSERT_TRUE(runner.RunUntil([&] { return hero->Dragable(); }, 10)) << "the treasure encounter ends";
    EXPECT_TRUE(treasure->Interacted());
    EXPECT_TRUE(treasure->gameObject().activeInHierarchy())
        << "an opened chest stays while the hero is there";

    Gesture({FloorPoint(l.Towers[1].Floors[1])});
    EXPECT_FALSE(treasure->gameObject().activeInHierarchy());
    EXPECT_FALSE(engine().pool().IsSpawned(treasure->gameObject()));
    runner.RunFor(0.7f);
    EXPECT_TRUE(ControllerOf(treasureFloor)->isDestroy);
    EXPECT_EQ(ControllerOf(l.Towers[0])->FloorAddMore().size(), 1u) << "the hero's tower grows";
}

TEST_F(DragTest, LeavingAFloorOfTheHerosOwnTowerNeverCollapsesIt) {
    Level& level = Play(TwoTowers());
    Floor& own = level.Towers[0].Floors[1];
    Gesture({FloorPoint(own)});
    ASSERT_TRUE(SeatedOn(own, 2));
    // The attacked tower keeps track of the hero's floor even though that floor belongs to the
    // hero's own tower.
    EXPECT_EQ(ControllerOf(level.Towers[1])->playerInFloor, ControllerOf(own));

    // No wait is needed first, because the floor being left is empty and started no encounter.
    Gesture({FloorPoint(level.Towers[1].Floors[0])});
    ASSERT_TRUE(SeatedOn(level.Towers[1].Floors[0], 2));
    // The same 0.7 seconds in which an enemy floor collapses in the test above, so a wrong
    // collapse would have happened by now.
    runner.RunFor(0.7f);
    EXPECT_FALSE(ControllerOf(own)->isDestroy);
    EXPECT_TRUE(ControllerOf(level.Towers[0])->FloorAddMore().empty());
}

TEST_F(DragTest, BigTowerOffersOnlyTheLowestUnfinishedFloorItsSideFloorsAndBelow) {
    Floor lowest = FloorOf("big_floor", {PrefabObj("enemy_melee", T::Enemy)});
    Floor side = FloorOf("side_floor", {PrefabObj("enemy_melee", T::Enemy)});
    side.location = FloorLocation::Right;
    lowest.floorChilds = {std::move(side)};
    Level level;
    level.Towers = {
        TowerOf({FloorOf("base_floor"), FloorOf("normal_floor", {PrefabObj("enemy_melee", T::Enemy)})}),
        TowerOf({std::move(lowest), FloorOf("big_floor", {PrefabObj("enemy_melee", T::Enemy)}),
                 FloorOf("big_top_floor", {PrefabObj("enemy_melee", T::Enemy)})},
                "big_tower")};
    camera->transform().SetPosition({18, 7, -10});
    Level& l = Play(std::move(level));
    Tower& big = l.Towers[1];

    runner.PressAt(HeroPoint());
    // The hero's floors count only when nothing is left on them.
    EXPECT_EQ(Drag().FloorsSelected(),
              (std::vector<FloorController*>{ControllerOf(l.Towers[0].Floors[0]), ControllerOf(big.Floors[0]),
                                             ControllerOf(big.Floors[0].floorChilds[0])}));
    EXPECT_TRUE(DropShown(big.Floors[0].floorChilds[0]));
    EXPECT_FALSE(DropShown(big.Floors[1]));

    runner.MoveTo(FloorPoint(big.Floors[1]));
    EXPECT_NE(Drag().FloorPlayerIn(), ControllerOf(big.Floors[1]));
    runner.MoveTo(FloorPoint(big.Floors[0].floorChilds[0]));
    runner.ReleaseAt(FloorPoint(big.Floors[0].floorChilds[0]));
    EXPECT_TRUE(SeatedOn(big.Floors[0].floorChilds[0], 2));
    EXPECT_FALSE(DropShown(big.Floors[0].floorChilds[0])) << "side floors lose their overlays too";
}

TEST_F(DragTest, FirstDragOfALevelReleasedOverAFloorNotOfferedLandsOnTheHerosFloor) {
    Level& first = Play(TwoTowers());
    Gesture({FloorPoint(first.Towers[1].Floors[0])});
    ASSERT_EQ(Drag().FloorPlayerIn(), ControllerOf(first.Towers[1].Floors[0]));
    runner.RunUntil([&] { return hero->Dragable(); }, 10);

    // Unload as the session does, and play a level whose gated floor stands where the old floor was.
    hero->transform().SetParent(nullptr, true);
    ReturnLevelToPool(first);
    engine().pool().Despawn(hero->gameObject());
    Level second;
    Floor gated = FloorOf("normal_floor", {PrefabObj("enemy_melee", T::Enemy)});
    gated.hasGate = true;
    second.Towers = {TowerOf({FloorOf("base_floor")}), TowerOf({std::move(gated), FloorOf("top_floor")})};
    Level& l = Play(std::move(second));
    ASSERT_EQ(&Drag(), hero->GetComponent<DragCharacterController>());

    ControllerOf(l.Towers[1].Floors[0])
        ->EnableBoxCollider();  // the ray reaches the gated floor, which is not offered
    Gesture({FloorPoint(l.Towers[1].Floors[0])});
    EXPECT_TRUE(SeatedOn(l.Towers[0].Floors[0], 2)) << "back on its own floor";
}

TEST_F(DragTest, APressTheInterfaceTookStartsNoDrag) {
    Level& level = Play(TwoTowers());
    // The fixture has no event system, so only in this test can the interface take a press before
    // the hero does.
    ps::ui::EventSystem events(engine());
    ps::GameObject& canvas = scene().CreateObject("HUD");
    canvas.AddComponent<ps::ui::Canvas>();
    ps::GameObject& panel = scene().CreateObject("Panel", &canvas.transform());
    panel.AddComponent<ps::ui::Image>();
    // Large enough to cover both the hero and the target floor on screen.
    panel.GetComponent<ps::ui::RectTransform>()->SetSpec({.sizeDelta = {1080, 1920}});

    const ps::Vector3 start = hero->transform().position();
    Gesture({FloorPoint(level.Towers[1].Floors[0])});
    EXPECT_EQ(hero->transform().position(), start);
    EXPECT_TRUE(nextFloors.empty());

    panel.SetActive(false);
    // The counter-check: with nothing else changed the gesture succeeds, so it was the panel that
    // stopped the first one.
    Gesture({FloorPoint(level.Towers[1].Floors[0])});
    EXPECT_TRUE(SeatedOn(level.Towers[1].Floors[0], 2)) << "the same gesture plays once the panel is gone";
}
