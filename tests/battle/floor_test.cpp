// Floors: slots for the hero, what is left to meet, lines, overlays, gate.
#include "battle/controllers/camera_framing.h"
#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/gate_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/looks/label_metrics.h"
#include "layout_fixture.h"
#include "platform/physics/shape_colliders.h"

using namespace ps;

using namespace layout_test;

namespace {

class FloorTest : public LayoutTest {
  protected:
    /// A two-tower level whose enemy tower's first floor is `floor`; returns that floor's record.
    Floor& BuildEnemyFloor(Floor floor) {
        Level level;
        level.PrefabId = "level";
        // The base floor comes first, so the floor under test is always Towers[1].Floors[0].
        level.Towers = {TowerOf({FloorOf("base_floor")}), TowerOf({std::move(floor)})};
        Level& built = Add(std::move(level));
        Build(built);
        // The reference points into the level kept by Add. The local level has been moved from by
        // then, so a reference taken from it would be of no use.
        return built.Towers[1].Floors[0];
    }
};

using Slot = std::pair<int, InteractObj*>;

}  // namespace

// Objects fill the slots from 0. Beside a treasure the hero takes the next slot; before an enemy
// one slot stays free. The floor is cleared from the back to show both distances.
TEST_F(FloorTest, HeroStandsBesideTheLastObjectLeftWithRoomBeforeAFighter) {
    const InteractObjType E = InteractObjType::Enemy;
    Floor& floor = BuildEnemyFloor(FloorOf(
        "grand_floor", {Obj(E), Obj(E), Obj(InteractObjType::Treasure, 9, GamePointMath::Add, "treasure")}));
    FloorController* c = ControllerOf(floor);
    ASSERT_EQ(c->Slots()->Count(), 5);

    // The treasure is in slot 2, so the hero gets 2 + 1 = 3. With it gone, the enemy in slot 1
    // gives 1 + 2 = 3, and then the enemy in slot 0 gives 0 + 2 = 2.
    EXPECT_EQ(c->GetSlotForCharacter(), (Slot{3, &floor.Objs[2]}));
    StandIn(floor.Objs[2])->Finish();
    EXPECT_EQ(c->GetSlotForCharacter(), (Slot{3, &floor.Objs[1]}));
    StandIn(floor.Objs[1])->Finish();
    EXPECT_EQ(c->GetSlotForCharacter(), (Slot{2, &floor.Objs[0]}));
    StandIn(floor.Objs[0])->Finish();
    // With nothing left to meet the answer is slot -1 and no object, so a caller must check before
    // using the slot as an index.
    EXPECT_EQ(c->GetSlotForCharacter(), (Slot{-1, nullptr}));
}

TEST_F(FloorTest, SlotSearchStopsAtTheLastSlotAndSkipsHiddenObjects) {
    const InteractObjType E = InteractObjType::Enemy;
    Floor& full = BuildEnemyFloor(
        FloorOf("wide_floor",
                {Obj(E), Obj(E), Obj(E), Obj(InteractObjType::Weapon, 2, GamePointMath::Mul, "weapon")}));
    // The weapon is in slot 3, and one further would be 4. The search ends at 3, so the hero
    // shares the slot with the weapon.
    EXPECT_EQ(ControllerOf(full)->GetSlotForCharacter(), (Slot{3, &full.Objs[3]}));

    // The objects are only hidden, not finished. That is enough for the search to pass over them,
    // and the enemy in slot 1 becomes the last one: 1 + 2 = 3.
    StandIn(full.Objs[3])->gameObject().SetActive(false);
    StandIn(full.Objs[2])->gameObject().SetActive(false);
    EXPECT_EQ(ControllerOf(full)->GetSlotForCharacter(), (Slot{3, &full.Objs[1]}));
}

TEST_F(FloorTest, BaseFloorAnswersSlotTwoAndNeverHighlights) {
    Level& level = Add([] {
        Level l;
        l.PrefabId = "level";
        l.Towers = {TowerOf({FloorOf("base_floor", {Obj(InteractObjType::Enemy)})})};
        return l;
    }());
    Build(level);
    FloorController* base = ControllerOf(level.Towers[0].Floors[0]);
    // The enemy on this floor does not matter: a base floor gives the fixed slot 2 and no object.
    EXPECT_EQ(base->GetSlotForCharacter(), (Slot{2, nullptr}));
    base->HighlightFloor(false, true);
    base->HighlightFloor(true, true);
    // On a base floor these children may be missing altogether, so the null test must come before
    // the call. Missing and inactive both count as not shown.
    for (const ps::GameObject* child : {base->floorSelected[0], base->floorSelected[1], base->lineBottom})
        EXPECT_TRUE(child == nullptr || !child->activeSelf());
    EXPECT_TRUE(base->boxCollider->enabled()) << "the hero may come home to its start floor";
    // Slot 2 is the third one, so the fixed answer above needs at least three slots to be valid.
    EXPECT_GE(base->Slots()->Count(), 3);
}

TEST_F(FloorTest, CountsOfWhatIsLeftIncludeSideFloorsWhereAsked) {
    const InteractObjType E = InteractObjType::Enemy;
    Floor floor = FloorOf(
        "normal_floor", {Obj(E), Obj(E), Obj(InteractObjType::Treasure, 4, GamePointMath::Add, "treasure")});
    Floor side = FloorOf("side_floor", {Obj(E)});
    // Must be set before the next line, which copies the side floor into the list. A later change
    // to the local would not reach the level.
    side.location = FloorLocation::Right;
    floor.floorChilds = {side};
    Floor& built = BuildEnemyFloor(std::move(floor));
    FloorController* c = ControllerOf(built);
    // After these two lines the first enemy is fighting, the second is finished, the treasure is
    // untouched, and the side floor still has its enemy. All the counts below follow from this.
    StandIn(built.Objs[0])->StartInteract(nullptr);
    StandIn(built.Objs[1])->Finish();

    // Finished objects still count here, but those on the side floor do not: two enemies and a
    // treasure make 3.
    EXPECT_EQ(c->GetObjectsInFloor(), 3);
    EXPECT_EQ(c->GetEnemyAliveCount(), 1);
    EXPECT_EQ(c->GetEnemyBeHitCount(), 1) << "the enemy in a fight is being hit already";
    // The fighting enemy and the treasure. This count takes in every kind of object, unlike the
    // enemy count above, which is 1.
    EXPECT_EQ(c->GetAllAliveInFloorCount(), 2);
    // Takes in the side floor and finished enemies too: 2 here and 1 there. The tower count below
    // also includes the side floor but leaves out the finished one, which gives 2.
    EXPECT_EQ(c->GetAllEnemyInFloors(), 3);
    // Despite its name the call can return a treasure: it gives an object nobody has met yet, and
    // the first enemy is already in a fight.
    EXPECT_EQ(c->GetEnemy(), StandIn(built.Objs[2]));
    EXPECT_EQ(ControllerOf(*built.Parent)->GetEnemyAlives(), 2);

    StandIn(built.Objs[2])->Finish();
    StandIn(built.Objs[0])->Finish();
    // The enemy on the side floor is still alive, so the null shows that this search stays on its
    // own floor.
    EXPECT_EQ(c->GetEnemy(), nullptr);
}

TEST_F(FloorTest, LinesShowOnBuiltFloorsAndTheTopLineOnlyOnSideFloors) {
    Floor floor = FloorOf("normal_floor", {Obj(InteractObjType::Enemy)});
    Floor side = FloorOf("side_floor");
    side.location = FloorLocation::Left;
    floor.floorChilds = {side};
    Floor& built = BuildEnemyFloor(std::move(floor));
    FloorController* c = ControllerOf(built);
    // Reached through the built record, because the local side floor was copied and has no
    // controller.
    FloorController* s = ControllerOf(built.floorChilds[0]);
    EXPECT_TRUE(c->lineBottom->activeSelf() && c->lineLeft->activeSelf() && c->lineRight->activeSelf());
    EXPECT_FALSE(c->linetop->activeSelf());
    EXPECT_TRUE(s->linetop->activeSelf());
    EXPECT_TRUE(c->boxCollider->enabled());
    // The drag ray looks only at this layer, so a floor on another one could not be chosen as a
    // target.
    EXPECT_EQ(c->gameObject().layer(), kFloorPhysicsLayer);
}

TEST_F(FloorTest, OverlaysFollowHighlightFloor) {
    Floor& built = BuildEnemyFloor(FloorOf("normal_floor", {Obj(InteractObjType::Enemy)}));
    FloorController* c = ControllerOf(built);
    // Reads both overlays at once, so each step below also proves that the other overlay was left
    // alone.
    auto shown = [&] {
        return std::pair{c->floorSelected[0]->activeSelf(), c->floorSelected[1]->activeSelf()};
    };
    EXPECT_EQ(shown(), (std::pair{false, false}));
    // The first argument picks the overlay, false for index 0 and true for index 1; the second
    // shows or hides it. Showing one does not hide the other, so both have to be switched off
    // separately.
    c->HighlightFloor(false, true);
    EXPECT_EQ(shown(), (std::pair{true, false}));
    c->HighlightFloor(true, true);
    EXPECT_EQ(shown(), (std::pair{true, true}));
    c->HighlightFloor(false, false);
    c->HighlightFloor(true, false);
    EXPECT_EQ(shown(), (std::pair{false, false}));
}

TEST_F(FloorTest, GatedFloorBecomesTargetableOnlyWhenTheGateHasOpened) {
    Floor floor = FloorOf("normal_floor", {Obj(InteractObjType::Enemy)});
    floor.hasGate = true;
    Floor& built = BuildEnemyFloor(std::move(floor));
    FloorController* c = ControllerOf(built);
    EXPECT_TRUE(c->hasGate());
    EXPECT_FALSE(c->boxCollider->enabled());

    // A full second without a call to OpenGate shows that time alone does not open the gate.
    Run(1.0f);
    EXPECT_TRUE(c->hasGate()) << "the gate waits for a key";
    ps::Transform* bars = c->Gate()->transform().Find("Bars");
    ASSERT_NE(bars, nullptr);
    EXPECT_FLOAT_EQ(bars->localScale().y, 1);
    c->Gate()->OpenGate();
    // Partway through the opening: the bars have begun to shrink, yet the floor still counts as
    // gated and can't be targeted. Both change only when the opening has ended, somewhere between
    // 0.3 and 1.3 seconds after the call.
    Run(0.3f);
    EXPECT_TRUE(c->hasGate());
    EXPECT_LT(bars->localScale().y, 0.9f) << "the bars are drawn up as it opens";
    EXPECT_FALSE(c->boxCollider->enabled());
    Run(1.0f);
    EXPECT_FALSE(c->hasGate());
    EXPECT_TRUE(c->boxCollider->enabled());
}

TEST_F(FloorTest, DragRayFindsOnlyTargetableFloors) {
    Floor gated = FloorOf("normal_floor", {Obj(InteractObjType::Enemy)});
    gated.hasGate = true;
    Level level;
    level.PrefabId = "level";
    level.Towers = {TowerOf({FloorOf("base_floor")}),
                    TowerOf({FloorOf("normal_floor", {Obj(InteractObjType::Enemy)}), gated})};
    Level& built = Add(std::move(level));
    Build(built);
    Step();
    auto floorUnder = [&](const Floor& f) -> FloorController* {
        // The ray starts 10 units in front of the floor and 2.5 above its origin, and runs along
        // +z into it. The layer mask keeps objects standing on the floor from being hit instead.
        const ps::Vector3 centre = ControllerOf(f)->transform().position() + ps::Vector3{0, 2.5f, -10};
        auto hit = physics.Raycast(centre, {0, 0, 1}, 1000, ps::LayerMask::Of(kFloorPhysicsLayer));
        return hit ? hit->collider->GetComponent<FloorController>() : nullptr;
    };
    EXPECT_EQ(floorUnder(built.Towers[1].Floors[0]), ControllerOf(built.Towers[1].Floors[0]));
    // The collider of a gated floor is disabled, so the ray finds nothing on this layer and the
    // helper returns null.
    EXPECT_EQ(floorUnder(built.Towers[1].Floors[1]), nullptr) << "a closed gate keeps the floor out of reach";
    EXPECT_EQ(floorUnder(built.Towers[0].Floors[0]), ControllerOf(built.Towers[0].Floors[0]))
        << "the start floor takes the hero back";
}

TEST_F(FloorTest, UngatedFloorHidesItsGate) {
    Floor& built = BuildEnemyFloor(FloorOf("normal_floor", {Obj(InteractObjType::Enemy)}));
    // The gate object exists even on a floor without a gate, so code must ask hasGate and not test
    // the pointer.
    ASSERT_NE(ControllerOf(built)->Gate(), nullptr);
    EXPECT_FALSE(ControllerOf(built)->hasGate());
}

TEST_F(FloorTest, LabelShowsTheOperationInThePositiveOrNegativeColour) {
    Floor& built =
        BuildEnemyFloor(FloorOf("normal_floor", {Obj(InteractObjType::Trap, 3, GamePointMath::Mul),
                                                 Obj(InteractObjType::Trap, 2, GamePointMath::Div)}));
    StandInObj* mul = StandIn(built.Objs[0]);
    StandInObj* div = StandIn(built.Objs[1]);
    // The label shows the string made by the record itself, so the text follows any change to
    // GetPointStr. Multiplying takes the positive colour and dividing the negative one.
    EXPECT_EQ(mul->hpText->text(), built.Objs[0].GetPointStr());
    EXPECT_EQ(mul->hpText->color(), mul->positiveColor);
    EXPECT_EQ(div->hpText->color(), div->negativeColor);
    // Object i hangs below slot i, which is what lets the slot search treat an object's index as
    // its place.
    EXPECT_EQ(mul->transform().parent(), ControllerOf(built)->Slots()->Slot(0));
    EXPECT_EQ(div->transform().parent(), ControllerOf(built)->Slots()->Slot(1));
    EXPECT_FALSE(mul->Interacted());
}

namespace {

WorldRect LabelOf(const InteractObj& obj) {
    return LabelRect(*ControllerOf(obj)->hpText);
}

}  // namespace

TEST_F(FloorTest, NeighboursNumbersShareTheRoomAndALoneNumberKeepsItsSize) {
    const InteractObjType E = InteractObjType::Enemy;
    Floor& crowded = BuildEnemyFloor(FloorOf("normal_floor", {Obj(E, 1234), Obj(E, 5678), Obj(E, 12)}));
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = a + 1; b < 3; ++b)
            EXPECT_FALSE(
                LabelOf(crowded.Objs[a]).Overlaps(LabelOf(crowded.Objs[b]), kLabelGap, kLabelLineGap))
                << a << " and " << b;
    EXPECT_LT(ControllerOf(crowded.Objs[1])->hpText->fontSize(), 0.9f)
        << "a long number between two gives way";
    EXPECT_GT(ControllerOf(crowded.Objs[1])->hpText->fontSize(), 0.5f);

    Floor& lone = BuildEnemyFloor(FloorOf("normal_floor", {Obj(E, 12345)}));
    EXPECT_FLOAT_EQ(ControllerOf(lone.Objs[0])->hpText->fontSize(), 0.9f)
        << "alone it keeps the template's size";
}

TEST_F(FloorTest, ACrampedPickupNumberMovesUpARowAndComesBackWhenReused) {
    Floor& floor = BuildEnemyFloor(
        FloorOf("normal_floor", {Obj(InteractObjType::Enemy, 4321),
                                 Obj(InteractObjType::Weapon, 9876, GamePointMath::Add, "weapon")}));
    InteractObjController* weapon = ControllerOf(floor.Objs[1]);
    const WorldRect enemy = LabelOf(floor.Objs[0]), raised = LabelOf(floor.Objs[1]);
    EXPECT_GE(raised.bottom, enemy.top + kLabelLineGap) << "on the row above";
    EXPECT_FLOAT_EQ(weapon->hpText->fontSize(), 0.9f);
    EXPECT_FLOAT_EQ(ControllerOf(floor.Objs[0])->hpText->fontSize(), 0.9f);
    const float row = weapon->hpText->transform().localPosition().y;

    InteractObj alone = Obj(InteractObjType::Weapon, 2, GamePointMath::Add, "weapon");
    weapon->Init(&alone);
    EXPECT_LT(weapon->hpText->transform().localPosition().y, row) << "a reused object starts on its own row";
}
