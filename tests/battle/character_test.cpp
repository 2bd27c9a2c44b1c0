// The hero's encounters: results, death, chaining through a floor, weapons, allies, the boss.
#include "battle/character_fixture.h"
#include "battle/controllers/enemy_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_label.h"

namespace {

using T = InteractObjType;
using M = GamePointMath;

// An empty list gives false for either question, so a character without ragdoll bodies cannot pass
// by accident. Non-kinematic bodies are moved by physics, which is the collapsed state.
bool AllKinematic(const std::vector<ps::Rigidbody*>& bodies, bool kinematic) {
    for (const ps::Rigidbody* body : bodies)
        if (body->isKinematic() != kinematic) return false;
    return !bodies.empty();
}

class CharacterTest : public BattleFixture {};

TEST_F(CharacterTest, PowerLabelRoundsHalvesAwayAndIsEmptyNearZero) {
    Character& hero = SpawnHero(1);
    // Values that round to zero give an empty label instead of "0", and halves go away from zero,
    // so -2.5 shows as -3. 1234567 is below 2^24, so a float holds it exactly and no digit is
    // lost.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{7, "7"},    {2.5f, "3"}, {-2.5f, "-3"},       {0.49f, ""},
                 {-0.4f, ""}, {0, ""},     {1234567, "1234567"}};
    for (const Case& c : cases) {
        hero.SetPoint(c.value);
        EXPECT_EQ(hero.pointText->text(), c.text) << c.value;
        // Rounding affects the text alone; the stored target keeps its fraction.
        EXPECT_EQ(hero.TargetPoint(), c.value);
    }
}

TEST_F(CharacterTest, PowerLabelHiddenOnBonusLevelsAndPowerUpDoubles) {
    BuildLevel({{{{"ally_1", T::Ally}}}});
    Character& hero = SpawnHero(7);
    EXPECT_FALSE(hero.pointText->gameObject().activeSelf());
    hero.PowerUp();
    EXPECT_EQ(hero.Point(), 14);

    // The same hero is kept while the level under it changes. With an enemy now present, SetPoint
    // has to decide the label's visibility afresh.
    BuildLevel({{{{"enemy_melee", T::Enemy, M::Add, 3}}}});
    hero.SetPoint(7);
    EXPECT_TRUE(hero.pointText->gameObject().activeSelf());
}

TEST_F(CharacterTest, WeakerEnemyIsAbsorbedAndCollapsesAsRagdoll) {
    // The hero's 15 beats the enemy's 10, so despite the Sub operation its power is gained: 15 +
    // 10 = 25. The subtraction shows only in lost fights.
    BuildLevel({{{{"enemy_light", T::Enemy, M::Sub, 10}}}});
    Character& hero = SpawnHero(15);
    // The static_cast relies on this template carrying an EnemyController, as Controller returns
    // the base type.
    auto& enemy = static_cast<EnemyController&>(Controller(Obj(1, 0, 0)));
    hero.StartInteract(&Obj(1, 0, 0));
    EXPECT_TRUE(hero.Interacting());
    EXPECT_FALSE(hero.Dragable());
    ASSERT_TRUE(SettleEncounter(hero));

    EXPECT_EQ(hero.Point(), 25);
    EXPECT_EQ(hero.pointText->text(), "25");
    EXPECT_TRUE(hero.Dragable());
    EXPECT_EQ(session.completions, 1);
    EXPECT_EQ(session.hudHidden, 0);
    EXPECT_EQ(session.vibrations, std::vector<int>{100});
    EXPECT_TRUE(enemy.Interacted());
    EXPECT_FALSE(enemy.hpText->enabled());
    EXPECT_FALSE(enemy.animator->enabled());
    // Switching off the animator and freeing the bodies belong together: an enabled animator would
    // go on posing the bones that physics should move.
    EXPECT_TRUE(AllKinematic(enemy.Ragdoll(), false));
    EXPECT_TRUE(engine().pool().IsSpawned(enemy.gameObject())) << "a beaten enemy stays on its floor";
}

TEST_F(CharacterTest, LosingFightKillsTheHeroAndOnlyAZeroResultHidesTheHud) {
    // Both fights are lost, with different results: 10 - 10 = 0 hides the HUD, while 5 - 10 = -5
    // leaves it shown.
    struct Case {
        float start;
        int hudHidden;
        float end;
    } cases[] = {{10, 1, 0}, {5, 0, -5}};
    for (const Case& c : cases) {
        // The ally has the lower index, which makes it the next object a surviving hero would go
        // on to.
        BuildLevel({{{{"ally_1", T::Ally}, {"enemy_melee", T::Enemy, M::Sub, 10}}}});
        session.hudHidden = 0;
        Character& hero = SpawnHero(c.start);
        auto& enemy = static_cast<EnemyController&>(Controller(Obj(1, 0, 1)));
        hero.StartInteract(&Obj(1, 0, 1));
        // Checked before any frame has run: the outcome is known as soon as the encounter starts,
        // not when the blow lands.
        EXPECT_EQ(session.hudHidden, c.hudHidden) << c.start;
        runner.Step(2);
        EXPECT_EQ(AnimatorOf(enemy).CurrentState(), "Attack") << "the enemy strikes the hero who will lose";
        ASSERT_TRUE(SettleEncounter(hero)) << c.start;

        EXPECT_EQ(hero.Point(), c.end);
        EXPECT_TRUE(hero.IsDead());
        EXPECT_FALSE(hero.Dragable());
        EXPECT_FALSE(hero.animChar()->enabled());
        EXPECT_FALSE(hero.pointText->enabled());
        EXPECT_TRUE(AllKinematic(hero.Ragdoll(), false));
        EXPECT_TRUE(enemy.animator->enabled()) << "the winner stays animated";
        EXPECT_TRUE(AllKinematic(enemy.Ragdoll(), true));
        // The extra frames give a chained encounter time to begin, so a late one would be caught.
        runner.Step(30);
        EXPECT_FALSE(Obj(1, 0, 0).Interacted()) << "a dead hero frees nobody";
        engine().pool().Despawn(hero.gameObject());
    }
}

TEST_F(CharacterTest, ChainsIntoAFreeAllyButNotIntoAnotherEnemyUnlessItIsTheLastOneAndWeaker) {
    // The hero meets index 1 first and the question is whether index 0 follows. Beating the first
    // enemy makes 10 + 5 = 15, which is above 5 and below 30. In the last case the second floor
    // still holds an enemy, so the weaker one at index 0 is not the tower's last.
    struct Case {
        const char* what;
        std::vector<std::vector<ObjSpec>> floors;
        float start;
        bool secondMet;
    } cases[] = {
        {"ally after the enemy", {{{"ally_1", T::Ally}, {"enemy_melee", T::Enemy, M::Add, 5}}}, 10, true},
        {"last enemy, weaker",
         {{{"enemy_melee", T::Enemy, M::Add, 5}, {"enemy_light", T::Enemy, M::Add, 5}}},
         10,
         true},
        {"last enemy, stronger",
         {{{"enemy_melee", T::Enemy, M::Add, 30}, {"enemy_light", T::Enemy, M::Add, 5}}},
         10,
         false},
        {"another enemy alive in the tower",
         {{{"enemy_melee", T::Enemy, M::Add, 5}, {"enemy_light", T::Enemy, M::Add, 5}},
          {{"enemy_heavy", T::Enemy, M::Add, 5}}},
         10,
         false},
    };
    for (const Case& c : cases) {
        BuildLevel({c.floors});
        Character& hero = SpawnHero(c.start);
        hero.StartInteract(&Obj(1, 0, 1));
        // A fixed time instead of waiting for the encounter to end, since the case is about
        // whether a second one follows.
        runner.RunFor(6);
        EXPECT_TRUE(Obj(1, 0, 1).Interacted()) << c.what;
        EXPECT_EQ(Obj(1, 0, 0).Interacted(), c.secondMet) << c.what;
        EXPECT_FALSE(hero.Interacting()) << c.what;
        engine().pool().Despawn(hero.gameObject());
    }
}

TEST_F(CharacterTest, BonusLevelFreesTheRunOfAlliesBelowTheOneMet) {
    // A level of allies without an enemy counts as a bonus level, where one meeting can free
    // several of them.
    std::vector<ObjSpec> allies(5, ObjSpec{"ally_1", T::Ally});
    BuildLevel({{allies}});
    Character& hero = SpawnHero(5);
    // Meeting index 2 frees 2, 1 and 0, hence the AllyNum of 3; indexes 3 and 4 stay captive.
    hero.StartInteract(&Obj(1, 0, 2));
    EXPECT_EQ(AnimatorOf(hero).GetInteger("AllyNum"), 3);
    ASSERT_TRUE(SettleEncounter(hero));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Obj(1, 0, i).Interacted(), i <= 2) << i;
    EXPECT_EQ(hero.Point(), 5);
    EXPECT_EQ(hero.CurrentObj(), nullptr);
}

TEST_F(CharacterTest, TreasureOpensAndPaysOnceWhileThePowerStays) {
    BuildLevel({{{{"enemy_melee", T::Enemy, M::Add, 1}, {"treasure_gold", T::Treasure, M::Add, 12.5f}}}});
    Character& hero = SpawnHero(5);
    hero.StartInteract(&Obj(1, 0, 1));
    ASSERT_TRUE(SettleEncounter(hero));
    // The half of 12.5 is dropped, unlike on the power label, where 2.5 shows as 3.
    EXPECT_EQ(session.gold, 12);
    EXPECT_EQ(hero.Point(), 5);
    EXPECT_TRUE(Obj(1, 0, 1).Interacted());
    EXPECT_FALSE(Obj(1, 0, 0).Interacted()) << "a treasure does not lead into the next fight";
}

TEST_F(CharacterTest, WeaponPickupShowsItsModelAndAppliesItsOperation) {
    // The weapon multiplies: 6 × 2 = 12.
    BuildLevel({{{{"weapon_axe", T::Weapon, M::Mul, 2}}}});
    Character& hero = SpawnHero(6);
    // Collects the names of the active models, so the checks catch a second model left on as well
    // as a wrong one.
    auto shown = [&] {
        std::vector<std::string> names;
        for (ps::GameObject* e : hero.equipments)
            if (e->activeSelf()) names.push_back(e->name);
        return names;
    };
    EXPECT_EQ(shown(), std::vector<std::string>{"Default"});
    // Taken before the encounter, because StartInteract already sends the pickup to the pool and
    // its object is still needed for the IsSpawned check.
    ps::GameObject& pickup = Controller(Obj(1, 0, 0)).gameObject();
    hero.StartInteract(&Obj(1, 0, 0));

    EXPECT_FALSE(hero.Interacting()) << "a weapon ends the encounter at once";
    EXPECT_EQ(hero.Point(), 12);
    EXPECT_EQ(hero.CurrentWeaponId(), "axe02");
    EXPECT_EQ(hero.CurrentWeaponType(), 2);
    EXPECT_EQ(hero.maxAttack, 2);
    EXPECT_EQ(shown(), std::vector<std::string>{"axe02"});
    EXPECT_EQ(AnimatorOf(hero).GetFloat("WeaponType"), 2);
    EXPECT_FALSE(engine().pool().IsSpawned(pickup)) << "the pickup went back to the pool";

    // An unknown model keeps the former weapon id, yet the former model is hidden too, so the
    // hero's hands are empty.
    hero.CollectWeapon(1, "no_such_model", 3);
    EXPECT_EQ(hero.CurrentWeaponId(), "axe02");
    EXPECT_TRUE(shown().empty());

    // A new level shows the selected weapon again, whatever was picked up before.
    hero.Init(6);
    EXPECT_EQ(shown(), std::vector<std::string>{"Default"});
    // The attack limit is restored along with the model; the axe had set it to 2.
    EXPECT_EQ(hero.maxAttack, 4);
}

TEST_F(CharacterTest, InitAfterDeathRestoresTheHero) {
    // 3 - 50 leaves the hero far below zero, so the fight ends in death.
    BuildLevel({{{{"enemy_melee", T::Enemy, M::Sub, 50}}}});
    Character& hero = SpawnHero(3);
    hero.StartInteract(&Obj(1, 0, 0));
    ASSERT_TRUE(SettleEncounter(hero));
    ASSERT_TRUE(hero.IsDead());
    // Frames with the ragdoll free let physics move the body, so Init has a disturbed hero to
    // restore.
    runner.Step(20);
    // A grown hero, as after a boss fight; Init must bring the scale back to 1.
    hero.transform().SetLocalScale({3, 3, 3});

    hero.Init(9);
    EXPECT_EQ(hero.Point(), 9);
    EXPECT_TRUE(hero.Dragable());
    EXPECT_FALSE(hero.Interacting());
    EXPECT_TRUE(hero.animChar()->enabled());
    EXPECT_TRUE(hero.pointText->enabled());
    EXPECT_TRUE(AllKinematic(hero.Ragdoll(), true));
    EXPECT_EQ(hero.transform().localScale().x, 1);
}

// Counts instead of showing anything, so the test can tell one explosion from none or several.
class CountingExplosion : public FloorExplosion {
  public:
    int explosions = 0;
    void Explode() override { ++explosions; }
};

TEST_F(CharacterTest, BossFightGrowsTheHeroAndThrowsTheBossAway) {
    // The ordinary enemy keeps this from being a bonus level. The boss is worth 20, so victory
    // ends at 30 + 20 = 50.
    BuildLevel({{{{"enemy_melee", T::Enemy, M::Add, 1}}}}, true);
    InteractObjController& boss = Controller(level.boss.bossObj);
    boss.ScaleToBoss();
    Character& hero = SpawnHero(30);
    // The hero is given only a pointer, so the explosion has to live until the fight is over.
    CountingExplosion explosion;
    // Taken after the boss was scaled and before the fight, so the later difference is the throw
    // alone.
    const float bossX = boss.transform().localPosition().x;

    hero.ChangeSize(&explosion);
    runner.RunFor(1.0f);
    EXPECT_GT(hero.transform().localScale().x, 1.5f);
    EXPECT_LT(hero.transform().localScale().x, 3.0f);
    runner.RunFor(1.0f);
    EXPECT_FLOAT_EQ(hero.transform().localScale().x, 3.5f);
    // The test never calls StartInteract: ChangeSize leads into the boss fight by itself once the
    // growth is done.
    EXPECT_EQ(hero.CurrentObj(), &level.boss.bossObj);

    ASSERT_TRUE(runner.RunUntil([&] { return boss.Interacted(); }, 5));
    EXPECT_EQ(explosion.explosions, 1);
    // The hero must end without a parent, so it is not carried along by another object.
    EXPECT_EQ(hero.transform().parent(), nullptr);
    EXPECT_EQ(session.cameraSpace, 56);
    EXPECT_FLOAT_EQ(session.cameraDuration, 1.4f);
    // The boss lands 46 units further on, while the camera was asked to pan 56.
    EXPECT_NEAR(boss.transform().localPosition().x, bossX + 46, 1e-3);
    EXPECT_EQ(session.completions, 1);
    EXPECT_EQ(hero.Point(), 50);
}

}  // namespace

#include "audio/audio_manager.h"
#include "audio/audio_switches.h"
#include "audio/sound_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/silent_backend.h"

using namespace ps;

namespace {

// Every encounter answers with its sound, at its volume.
class CharacterSoundTest : public CharacterTest {
  protected:
    ps::SilentBackend backend{64};

    CharacterSoundTest() {
        backend.AttachTo(engine());
        AudioSwitches::Connect([] { return true; }, [] { return true; });
        std::vector<SoundGroup> groups;
        for (const char* name :
             {"Ally", "Trap", "Collect Treasure", "Collect Key", "Supplement", "Collect Chest", "Hit",
              "Hit Light", "Hit Heavy", "Collect Weapon Light", "Collect Weapon Heavy", "Power Up"})
            groups.push_back({name, {ps::AudioClip::FromFloat(name, std::vector<float>(100, 0.1f), 1000)}});
        scene().CreateObject("Audio", nullptr, [&](ps::GameObject& object) {
            object.AddComponent<SoundLibrary>().soundGroups = std::move(groups);
            object.AddComponent<AudioManager>();
        });
    }
    ~CharacterSoundTest() override {
        scene().DestroyAll();
        AudioSwitches::Connect({}, {});
    }
    std::vector<std::pair<std::string, float>> Played() const {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& e : backend.Entries(ps::SilentBackend::Action::Play))
            out.emplace_back(e.clip->Name(), e.volume);
        return out;
    }
};

TEST_F(CharacterSoundTest, EncountersPlayTheirSounds) {
    // A treasure makes two sounds in a set order, and the enemy's hit depends on the weapon in
    // hand.
    struct Case {
        ObjSpec obj;
        std::vector<std::pair<std::string, float>> sounds;
    } cases[] = {
        {{"ally_1", T::Ally}, {{"Ally", 0.7f}}},
        {{"trap_spikes", T::Trap, M::Sub, 1}, {{"Trap", 1}}},
        {{"treasure_gold", T::Treasure, M::Add, 3}, {{"Collect Treasure", 1}, {"Collect Chest", 0.8f}}},
        {{"key", T::Key}, {{"Collect Key", 1}}},
        {{"supplement_potion", T::Supplement, M::Add, 1}, {{"Supplement", 1}}},
        {{"weapon_axe", T::Weapon, M::Add, 1}, {{"Collect Weapon Heavy", 1}}},
        {{"enemy_melee", T::Enemy, M::Add, 1}, {{"Hit Light", 0.8f}}},  // the selected weapon is light
    };
    for (const Case& c : cases) {
        // The brute's 100 is far above the hero's 10, so the hero does not go on to it and add a
        // hit sound. Its presence also keeps the ally's case from being a bonus level.
        BuildLevel({{{{"enemy_brute", T::Enemy, M::Add, 100}, c.obj}}});
        Character& hero = SpawnHero(10);
        // Cleared after the hero has spawned, so only sounds of the encounter are compared.
        backend.ClearEntries();
        hero.StartInteract(&Obj(1, 0, 1));
        runner.RunFor(2);
        EXPECT_EQ(Played(), c.sounds) << c.obj.prefabId;
        engine().pool().Despawn(hero.gameObject());
    }
    // Power Up belongs to no encounter, so it is called directly on a fresh hero.
    Character& hero = SpawnHero(7);
    backend.ClearEntries();
    hero.PowerUp();
    EXPECT_EQ(Played(), (std::vector<std::pair<std::string, float>>{{"Power Up", 0.7f}}));
}

}  // namespace
