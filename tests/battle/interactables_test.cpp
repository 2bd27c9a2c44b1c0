// The floor objects on their own: labels, gold, traps, keys and gates, allies at the end, armed enemies.
#include <stdexcept>

#include "battle/character_fixture.h"
#include "battle/controllers/ally_controller.h"
#include "battle/controllers/enemy_human.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/gate_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/controllers/weapon_obj_controller.h"
#include "battle/templates/battle_templates.h"
#include "platform/anim/animator_controller_json.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_label.h"

using namespace ps;

namespace {

using T = InteractObjType;
using M = GamePointMath;

// Adds nothing to BattleFixture. It gives these cases their own suite name, while level building,
// hero spawning and frame stepping come from the base.
class InteractablesTest : public BattleFixture {};

TEST_F(InteractablesTest, LabelColourFollowsTheOperationExceptOnWeapons) {
    BuildLevel({{{{"supplement_potion", T::Supplement, M::Mul, 3},
                  {"supplement_potion", T::Supplement, M::Div, 3},
                  {"weapon_sword", T::Weapon, M::Div, 2}}}});
    const auto& mul = Controller(Obj(1, 0, 0));
    const auto& div = Controller(Obj(1, 0, 1));
    const auto& weapon = Controller(Obj(1, 0, 2));
    EXPECT_EQ(mul.hpText->color(), mul.positiveColor);
    EXPECT_EQ(mul.hpText->text(), "x3");
    EXPECT_EQ(div.hpText->color(), div.negativeColor);
    EXPECT_EQ(weapon.hpText->text(), "÷2");
    EXPECT_EQ(weapon.hpText->color(), ParseHexColor("#3D7DFF")) << "the authored colour stays";
}

TEST_F(InteractablesTest, TreasurePaysItsWorthRoundedHalvesToEvenOnce) {
    // The two positive halves tell the rounding rules apart: to even gives 12 and 14, while
    // rounding halves up would give 13 and 14. The value -2.5 pays -2, so a chest can also take
    // gold. The label shows the unrounded worth, and a whole number has no decimals.
    struct Case {
        float worth;
        int gold;
        const char* label;
    } cases[] = {{12.5f, 12, "12.5$"}, {13.5f, 14, "13.5$"}, {7, 7, "7$"}, {-2.5f, -2, "-2.5$"}};
    for (const Case& c : cases) {
        BuildLevel({{{{"treasure_gold", T::Treasure, M::Add, c.worth}}}});
        // The session outlives one pass of the loop, so the gold of the previous case must be
        // cleared before the exact comparison below.
        session.gold = 0;
        auto& chest = static_cast<TreasureGoldController&>(Controller(Obj(1, 0, 0)));
        EXPECT_EQ(chest.goldText->text(), c.label);
        EXPECT_FALSE(chest.hpText->enabled());
        // The second call must pay nothing: for 12.5 the total stays 12, not 24.
        chest.OnStopInteract();
        chest.OnStopInteract();
        EXPECT_EQ(session.gold, c.gold) << c.worth;
        runner.Step(2);
        EXPECT_EQ(AnimatorOf(chest).CurrentState(), "Open");
        EXPECT_TRUE(engine().pool().IsSpawned(chest.gameObject())) << "an opened chest stays";
        // Its gold does not: it rises and fades, and a reused chest shows its gold again in place.
        const float y = chest.goldText->transform().localPosition().y;
        // Runs slightly past the lift, so the fade has ended and the label has been switched off
        // when it is checked.
        runner.RunFor(TreasureGoldController::kGoldLiftSeconds + 0.1f);
        EXPECT_FALSE(chest.goldText->enabled());
        // A second Init on the same controller stands for reuse. It has to undo the whole lift:
        // the label enabled, full alpha and the old height.
        chest.Init(&Obj(1, 0, 0));
        EXPECT_TRUE(chest.goldText->enabled());
        EXPECT_EQ(chest.goldText->color().a, 1);
        // The height y was read two frames after the payout, when the label may already have risen
        // a little, so this is only an upper bound with a small margin.
        EXPECT_LT(chest.goldText->transform().localPosition().y, y + 0.01f);
    }
}

TEST_F(InteractablesTest, TrapStrikesEvenWhenTheHeroSurvivesAndEndsTheEncounterWithItsAnimation) {
    // With a trap of 3, 10 becomes 7 and the hero lives, while 2 becomes -1 and he dies. Points
    // are not clamped at zero.
    struct Case {
        float start;
        float end;
    } cases[] = {{10, 7}, {2, -1}};
    for (const Case& c : cases) {
        BuildLevel({{{{"trap_spikes", T::Trap, M::Sub, 3}}}});
        Character& hero = SpawnHero(c.start);
        auto& trap = Controller(Obj(1, 0, 0));
        // The object is kept separately because the trap is despawned before the last check, which
        // asks the pool about the object itself.
        ps::GameObject& trapObject = trap.gameObject();
        hero.StartInteract(&Obj(1, 0, 0));
        runner.Step(2);
        EXPECT_EQ(AnimatorOf(trap).CurrentState(), "Strike");
        EXPECT_TRUE(hero.Interacting()) << "the hero waits for the strike";
        ASSERT_TRUE(SettleEncounter(hero));
        EXPECT_EQ(hero.Point(), c.end);
        EXPECT_EQ(hero.IsDead(), c.end <= 0);
        EXPECT_FALSE(engine().pool().IsSpawned(trapObject)) << "the trap goes back to the pool";
        // Each case spawns its own hero, so this one goes back before the next pass.
        engine().pool().Despawn(hero.gameObject());
    }
}

TEST_F(InteractablesTest, KeyOpensEveryClosedGateOfItsTower) {
    // The key lies on floor 1 with closed gates on floors 0 and 2, so the search has to go both
    // down and up from it. The one tower listed here is reached as Towers[1].
    std::vector<std::vector<ObjSpec>> floors(4);
    floors[1].push_back({"key", T::Key});
    BuildLevel({floors});
    ASSERT_EQ(level.Towers[1].Floors.size(), 4u);
    // Floor scenes with gates: floors 0 and 2 closed, floor 3 already open.
    auto gateController = ps::ParseAnimatorController(
        ps::json::Parse(R"({"parameters":[{"name":"Init","type":"Trigger"},{"name":"Open","type":"Bool"}],)"
                        R"("states":[{"name":"Closed","duration":1,"loop":true}]})"),
        "gate");
    ASSERT_TRUE(gateController.Ok());
    std::vector<GateController*> gates;
    // The floors and gates are made by hand, and only the fields the key's search needs are
    // linked: the record to its floor, the floor to its gate and the gate to its animator.
    for (int f = 0; f < 4; ++f) {
        ps::GameObject& floorObject = scene().CreateObject("Floor" + std::to_string(f));
        auto& floor = floorObject.AddComponent<FloorController>();
        ps::GameObject& gateObject = scene().CreateObject("Gate", &floorObject.transform());
        auto& anim = gateObject.AddComponent<ps::Animator>();
        anim.SetController(gateController.controller);
        auto& gate = gateObject.AddComponent<GateController>();
        gate.anim = &anim;
        floor.gate = &gate;
        // An active gate object means a closed gate, so the gates of floors 1 and 3 start out
        // open.
        gateObject.SetActive(f != 1 && f != 3);
        level.Towers[1].Floors[static_cast<size_t>(f)].GO = &floor;
        gates.push_back(&gate);
    }
    Character& hero = SpawnHero(4);
    hero.StartInteract(&Obj(1, 1, 0));
    // Checked without stepping a frame: the key sets the parameter during StartInteract itself.
    EXPECT_TRUE(gates[0]->anim->GetBool("Open"));
    EXPECT_TRUE(gates[2]->anim->GetBool("Open")) << "far from the key too";
    EXPECT_FALSE(hero.Interacting()) << "a key ends the encounter at once";
    EXPECT_TRUE(Obj(1, 1, 0).Interacted());
    EXPECT_EQ(hero.Point(), 4);
    // The records point at floors this test made itself, so they are unlinked before the test ends
    // and nothing reaches those floors through the level afterwards.
    for (int f = 0; f < 4; ++f) level.Towers[1].Floors[static_cast<size_t>(f)].GO = nullptr;
}

TEST_F(InteractablesTest, AllyAnswersTheEndOfTheLevel) {
    BuildLevel({{{{"ally_1", T::Ally}, {"enemy_melee", T::Enemy, M::Add, 1}}}});
    auto& ally = static_cast<AllyController&>(Controller(Obj(1, 0, 0)));
    EXPECT_FALSE(AnimatorOf(ally).GetBool("IsBonus"));
    ally.OnStopInteract();
    runner.Step(3);
    EXPECT_EQ(AnimatorOf(ally).CurrentState(), "Freed") << "freed on an ordinary level: it cheers";
    // The ally reacts through the session's event alone; the test makes no further call on it.
    session.gameEnd.Invoke(true);
    runner.RunFor(0.5f);
    // Any of three dances is accepted, so the expected state is built from the number the ally
    // chose: 1 must lead to "Dance1".
    const int winAnim = AnimatorOf(ally).GetInteger("WinAnim");
    EXPECT_TRUE(winAnim >= 0 && winAnim <= 2);
    EXPECT_EQ(AnimatorOf(ally).CurrentState(), "Dance" + std::to_string(winAnim));
    // A second result replaces the first, so the same ally goes from dancing to sad without being
    // set up again.
    session.gameEnd.Invoke(false);
    runner.RunFor(0.5f);
    EXPECT_EQ(AnimatorOf(ally).CurrentState(), "Sad");

    // A pooled ally no longer listens.
    engine().pool().Despawn(ally.gameObject());
    // Zero listeners shows that the despawn removed the subscription. One left behind would call
    // into a pooled ally when a later level ends.
    EXPECT_EQ(session.gameEnd.Count(), 0);
}

TEST_F(InteractablesTest, ArmedEnemySetsItsWeaponKindOnceItsAnimatorRuns) {
    BuildLevel({{{{"enemy_heavy", T::Enemy, M::Add, 3}}}});
    ps::Animator& animator = AnimatorOf(Controller(Obj(1, 0, 0)));
    // The value is still 0 straight after the level is built and becomes 2 only once frames have
    // run, so it must not be read in the same frame as the build.
    EXPECT_EQ(animator.GetFloat("WeaponType"), 0);
    runner.Step(2);
    EXPECT_EQ(animator.GetFloat("WeaponType"), 2);
}

TEST_F(InteractablesTest, PooledObjectsComeBackFresh) {
    BuildLevel({{{{"enemy_light", T::Enemy, M::Sub, 1}}}});
    Character& hero = SpawnHero(9);
    hero.StartInteract(&Obj(1, 0, 0));
    ASSERT_TRUE(SettleEncounter(hero));
    // The reference stays usable after the despawn because the pool keeps the instance. Its
    // address is compared with the next spawn below.
    auto& enemy = static_cast<EnemyController&>(Controller(Obj(1, 0, 0)));
    ASSERT_TRUE(enemy.Interacted());
    engine().pool().Despawn(enemy.gameObject());

    // The same prefab id makes the pool reuse the instance, while the different operation and
    // value make a label left over from the first fight show up.
    BuildLevel({{{{"enemy_light", T::Enemy, M::Add, 4}}}});
    auto& again = static_cast<EnemyController&>(Controller(Obj(1, 0, 0)));
    EXPECT_EQ(&again, &enemy) << "the pool handed the same instance back";
    EXPECT_FALSE(again.Interacted());
    EXPECT_TRUE(again.animator->enabled());
    EXPECT_TRUE(again.hpText->enabled());
    EXPECT_EQ(again.hpText->text(), "4");
    // Physics forces do not move a kinematic body, so the limbs must be back in this state or the
    // reused enemy would keep falling.
    for (const ps::Rigidbody* body : again.Ragdoll()) EXPECT_TRUE(body->isKinematic());
}

}  // namespace
