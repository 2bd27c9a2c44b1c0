// The explosion effects: their authored templates, the throw, the reset through the pool and the
// trigger the thrown boss sets off.
#include <gtest/gtest.h>

#include "battle/templates/battle_assets.h"
#include "platform/render/text_label.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "battle/character_fixture.h"
#include "battle/controllers/enemy_controller.h"
#include "battle/controllers/explosion_floor.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/looks/figure_builder.h"
#include "battle/session/level_teardown.h"
#include "battle/templates/battle_prefabs.h"
#include "battle/templates/explosion_templates.h"
#include "data/game_data_manager.h"
#include "nlohmann/json.hpp"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_json.h"
#include "platform/files/data_dir.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/drawable.h"
#include "platform/render/headless_render_backend.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "support/frame_pixels.h"
#include "support/harness.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

/// An interactable whose "Hit" trigger moves its animator into the state "Hurt".
class HitTarget : public InteractObjController {};

// Neither state has a way back from Hurt and both loop, so after one Hit trigger the animator
// stays in Hurt. A test can therefore check the state some frames later without missing it.
std::shared_ptr<const ps::AnimatorController> HurtController() {
    const auto load = ps::ParseAnimatorController(nlohmann::json::parse(R"({
        "name": "hurt", "parameters": [{"name": "Hit", "type": "Trigger"}], "entryState": "Idle",
        "states": [{"name": "Idle", "duration": 1, "loop": true}, {"name": "Hurt", "duration": 1, "loop": true}],
        "transitions": [{"from": "Idle", "to": "Hurt", "conditions": [{"param": "Hit", "mode": "If"}]}]})"),
                                                  "hurt");
    return load.controller;
}

class ExplosionFloorTest : public ps::test::HarnessTest {
  protected:
    ps::TweenManager tweens{engine()};
    ps::PhysicsWorld physics{engine()};
    RecordingSession session;
    ps::ScopedBinding<HeroSession> boundSession{engine().container(), session};
    ExplosionPrefabs prefabs = LoadExplosionPrefabs(ps::ResolveAssetsDir());

    // The returned object belongs to the pool. After a Despawn the same instance can come back
    // from a later call, so old references may then mean the new effect.
    ExplosionFloor& SpawnEffect(const ps::Prefab& prefab, ps::Vector3 at = {}) {
        return *engine().pool().Spawn(prefab, at, {}).GetComponent<ExplosionFloor>();
    }
    // Asks whether all pieces are in the given state: false as the argument means that none is
    // drawn, not that some are hidden. Inactive children are included.
    static bool AllDrawn(const ExplosionFloor& e, bool drawn) {
        for (ps::Drawable* d : e.gameObject().GetComponentsInChildren<ps::Drawable>(true))
            if (d->enabled() != drawn) return false;
        return true;
    }
};

TEST_F(ExplosionFloorTest, TemplatesBuildStillKinematicSegments) {
    ExplosionFloor& floor = SpawnEffect(prefabs.floor);
    // Placed 40 units away, so the two effects cannot touch each other.
    ExplosionFloor& towers = SpawnEffect(prefabs.towers, {40, 0, 0});
    // Three plain courses of 4 and three shifted ones of 5 give 12 + 15 = 27.
    EXPECT_EQ(floor.FloorSegments().size(),
              27u);  // 6 courses of 4 blocks, every other one shifted (5 pieces)
    // Four plain courses of 3 and three shifted ones of 4 give 24, and the merlons make it 26.
    EXPECT_EQ(towers.FloorSegments().size(), 26u);  // 7 courses of 3, shifted ones of 4, and 2 merlons
    for (const ExplosionFloor* e : {&floor, &towers})
        for (const ps::Rigidbody* s : e->FloorSegments()) EXPECT_TRUE(s->isKinematic());
    EXPECT_TRUE(AllDrawn(floor, false)) << "the floor effect hides behind nothing until it is thrown";
    EXPECT_TRUE(AllDrawn(towers, true));
    // Without a collider the floor effect goes off only through a call to Explode, while the tower
    // effect has a trigger that something can fly into.
    EXPECT_EQ(floor.GetComponent<ps::BoxCollider>(), nullptr);
    ASSERT_NE(towers.GetComponent<ps::BoxCollider>(), nullptr);
    EXPECT_TRUE(towers.GetComponent<ps::BoxCollider>()->isTrigger());
}

TEST_F(ExplosionFloorTest, ExplodeThrowsSegmentsApartEachWithItsOwnSpin) {
    ExplosionFloor& effect = SpawnEffect(prefabs.floor, {10, 0, 0});
    // The middle of the blast is the effect's position plus its authored offset, not the position
    // alone.
    const ps::Vector3 centre = effect.transform().position() + effect.offset;
    std::vector<ps::Vector3> before;
    for (ps::Rigidbody* s : effect.FloorSegments()) before.push_back(s->position());

    effect.Explode();
    // One entry for the whole effect, not one for each of its segments.
    EXPECT_EQ(session.vibrations, std::vector<int>{150});
    EXPECT_TRUE(AllDrawn(effect, true));
    std::set<float> spins;
    bool clockwise = false, counter = false;
    for (ps::Rigidbody* s : effect.FloorSegments()) {
        EXPECT_FALSE(s->isKinematic());
        EXPECT_GT(s->gravityScale(), 0) << "falls under gravity";
        const float w = s->angularVelocity().z;
        EXPECT_GE(w, effect.minAngularVelocity);
        EXPECT_LE(w, effect.maxAngularVelocity);
        spins.insert(w);
        clockwise |= w < 0;
        counter |= w > 0;
    }
    // With 27 segments the half is 13, so at least 14 different spins are needed. This tolerates a
    // few equal draws but not one spin shared by all.
    EXPECT_GT(spins.size(), effect.FloorSegments().size() / 2) << "each segment draws its own spin";
    // Holds only if the authored range spans zero, with a negative minimum and a positive maximum.
    EXPECT_TRUE(clockwise && counter);

    // Kept short, so the segments are still above their starting height and gravity has not yet
    // brought them down.
    runner.RunFor(0.2f);
    for (size_t i = 0; i < before.size(); ++i) {
        const ps::Vector3 now = effect.FloorSegments()[i]->position();
        // Pushed away from the centre (sideways segments sideways), and up by the upward modifier.
        if (before[i].x > centre.x + 0.5f) {
            EXPECT_GT(now.x, before[i].x) << i;
        }
        if (before[i].x < centre.x - 0.5f) {
            EXPECT_LT(now.x, before[i].x) << i;
        }
        EXPECT_GT(now.y, before[i].y) << i;
    }
}

TEST_F(ExplosionFloorTest, ReusedFromThePoolItStandsAgain) {
    ExplosionFloor* effect = &SpawnEffect(prefabs.floor, {5, 0, 0});
    std::vector<ps::Vector3> local;
    // Recorded in local space before the throw, because the effect comes back at a different place
    // in the world.
    for (ps::Rigidbody* s : effect->FloorSegments()) local.push_back(s->transform().localPosition());
    effect->Explode();
    runner.RunFor(0.5f);
    engine().pool().Despawn(effect->gameObject());

    ExplosionFloor* again = &SpawnEffect(prefabs.floor, {-3, 2, 0});
    // Without this the checks below would prove nothing, since a newly built instance would stand
    // correctly anyway.
    ASSERT_EQ(again, effect) << "the pool hands the same instance back";
    for (size_t i = 0; i < local.size(); ++i) {
        ps::Rigidbody* s = again->FloorSegments()[i];
        EXPECT_TRUE(s->isKinematic());
        // Compared exactly, so the reset must put back the stored position and not one that is
        // merely close.
        EXPECT_EQ(s->transform().localPosition(), local[i]);
        EXPECT_NEAR(s->transform().localEulerAngles().z, 0, 1e-3f);
        EXPECT_EQ(s->velocity(), ps::Vector3{});
    }
    EXPECT_TRUE(AllDrawn(*again, false));
    // Time runs on to show that no leftover speed or gravity moves the segments after the reset.
    runner.RunFor(0.3f);
    EXPECT_EQ(again->FloorSegments()[0]->transform().localPosition(), local[0])
        << "kinematic segments stay put";
}

TEST_F(ExplosionFloorTest, OnlyAnEnemyEnteringTheTriggerSetsItOff) {
    // The layers have to be defined before the flyers are put on them.
    DefineFigureLayers(scene());
    ExplosionFloor& effect = SpawnEffect(prefabs.towers, {20, 0, 0});
    // Builds a body 20 units from the effect, so that moving it later counts as entering the
    // trigger. It is kinematic and does not fall meanwhile. The written return type matters: plain
    // auto would drop the reference and try to copy the object.
    auto flyer = [&](const char* name, int layer) -> ps::GameObject& {
        ps::GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition({0, 3, 0});
        o.SetLayer(layer);
        o.AddComponent<ps::Rigidbody>(ps::BodyDef{.type = ps::BodyType::Kinematic});
        o.AddComponent<ps::BoxCollider>();
        return o;
    };

    ps::GameObject& ally = flyer("Ally", kRagdollLayer);
    ally.transform().SetPosition({20, 3, 0});
    // Physics needs some frames to notice the overlap, so a check right after the move would pass
    // whatever the layer.
    runner.RunFor(0.1f);
    EXPECT_TRUE(effect.FloorSegments()[0]->isKinematic()) << "another layer passes through";
    EXPECT_TRUE(session.vibrations.empty());

    ps::GameObject& boss = flyer("Boss", kEnemyLayer);
    auto& animator = boss.AddComponent<ps::Animator>();
    animator.SetController(HurtController());
    auto& target = boss.AddComponent<HitTarget>();
    target.animator = &animator;
    // The arm is a second collider on the enemy layer, so the trigger is entered twice by one
    // boss. The single vibration checked below shows that the second entry is ignored.
    ps::GameObject& arm = scene().CreateObject("Arm", &boss.transform());  // a second body part
    arm.SetLayer(kEnemyLayer);
    arm.AddComponent<ps::BoxCollider>();
    arm.transform().SetLocalPosition({0.5f, 0, 0});
    // Moved in only after the animator, target and arm are attached, so the trigger meets a
    // complete boss.
    boss.transform().SetPosition({20, 3, 0});
    runner.RunFor(0.1f);
    EXPECT_FALSE(effect.FloorSegments()[0]->isKinematic());
    EXPECT_EQ(session.vibrations, std::vector<int>{150}) << "one boss, one explosion";
    EXPECT_EQ(animator.CurrentState(), "Hurt") << "the boss is hit on its way through";

    // Reused, the effect goes off again.
    engine().pool().Despawn(effect.gameObject());
    // The boss leaves before the effect is spawned again; coming back is then a new entry and not
    // an overlap that was there from the start.
    boss.transform().SetPosition({0, 3, 0});
    runner.RunFor(0.1f);
    ExplosionFloor& again = SpawnEffect(prefabs.towers, {20, 0, 0});
    boss.transform().SetPosition({20, 3, 0});
    runner.RunFor(0.1f);
    EXPECT_FALSE(again.FloorSegments()[0]->isKinematic());
    // The list covers the whole test, so two entries mean one explosion for each use.
    EXPECT_EQ(session.vibrations, (std::vector<int>{150, 150}));
}

TEST_F(ExplosionFloorTest, BadTemplateFilesAreNamedWithTheirMistake) {
    ps::test::TempDir dir;
    // error is a fragment the message must contain. For a wrong value or type it is the value or
    // key at fault, such as red or rows.
    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {R"({"effects": [{"Id": "", "colors": ["#FFFFFF"]}]})", "the Id is empty"},
        {R"({"effects": [{"Id": "a"}, {"Id": "a"}]})", "used twice"},
        {R"({"effects": [{"Id": "a", "rows": 0}]})", "at least one column and one row"},
        {R"({"effects": [{"Id": "a", "width": -1}]})", "must be positive"},
        {R"({"effects": [{"Id": "a", "minAngularVelocity": 5, "maxAngularVelocity": 1}]})",
         "must not exceed"},
        {R"({"effects": [{"Id": "a", "colors": []}]})", "at least one colour"},
        {R"({"effects": [{"Id": "a", "colors": ["red"]}]})", "red"},
        {R"({"effects": [{"Id": "a", "rows": "six"}]})", "rows"},
        {R"({"effect": []})", "effects"},
    };
    for (const Case& c : cases) {
        const auto path = dir.Path() / "explosions.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the loader opens it. Each case overwrites the file of the one before.
        std::ofstream(path) << c.body;
        try {
            LoadExplosionTemplates(path);
            // Reached only when the loader did not throw, which means the bad file was accepted.
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("explosions.json"), std::string::npos) << e.what();
        }
    }
    // The prefab loader takes the data folder and finds the file under templates, unlike the
    // template loader above, which is given the path itself.
    std::filesystem::create_directories(dir.Path() / "templates");
    // The entry is valid in itself, so the failure comes from the absent second effect and not
    // from a mistake in the file.
    std::ofstream(dir.Path() / "templates" / "explosions.json")
        << R"({"effects": [{"Id": "explosion_floor"}]})";
    EXPECT_THROW(LoadExplosionPrefabs(dir.Path()), std::runtime_error) << "the tower effect is missing";
}

TEST_F(ExplosionFloorTest, TheThrownBossSetsOffTheTowerBesideIt) {
    const auto assetsDir = ps::ResolveAssetsDir();
    GameDataAssets assets;
    ASSERT_TRUE(LoadBattleAssets(assets, assetsDir));
    assets.explosionTowersPrefab = prefabs.towers;
    ps::MemoryPreferences prefs;
    scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
        o.AddComponent<GameDataManager>().Configure(std::move(assets), &prefs);
    });
    std::vector<Level> catalog(1);
    Level& level = catalog[0];
    level.PrefabId = "level";
    level.Towers.resize(2);
    for (Tower& t : level.Towers) {
        t.PrefabId = "tower";
        t.Floors.resize(1);
        t.Floors[0].PrefabId = "normal_floor";
    }
    level.boss.hasBoss = true;
    level.boss.bossObj = {"boss_1", InteractObjType::Boss, {GamePointMath::Add, 20}};
    LinkLevels(catalog);
    ps::GameObject& instance =
        engine().pool().Spawn(*GameDataManager::Instance()->GetLevelPrefab("level"), {}, {});
    auto* controller = instance.GetComponent<LevelController>();
    level.GO = controller;
    controller->Init(&level);
    session.level = &level;
    ASSERT_NE(controller->ExplosionTower(), nullptr);
    ExplosionFloor* tower = controller->ExplosionTower()->GetComponent<ExplosionFloor>();
    ASSERT_NE(tower, nullptr);
    runner.RunFor(0.3f);
    EXPECT_TRUE(tower->FloorSegments()[0]->isKinematic()) << "standing beside the boss is not enough";

    auto* boss = dynamic_cast<EnemyController*>(level.boss.bossObj.GO);
    ASSERT_NE(boss, nullptr);
    bool landed = false;
    boss->BlowBoss([&] { landed = true; });
    ASSERT_TRUE(runner.RunUntil([&] { return landed; }, 3));
    EXPECT_FALSE(tower->FloorSegments()[0]->isKinematic()) << "the boss flew through it";
    ASSERT_NE(boss->hpText, nullptr);
    EXPECT_FALSE(boss->hpText->enabled()) << "a thrown boss's number does not float in the sky";
    EXPECT_EQ(session.vibrations, std::vector<int>{150});
    ReturnLevelToPool(level);
}

TEST_F(ExplosionFloorTest, StandingAndThrownEffectsDrawWhereTheirPiecesAre) {
    ExplosionFloor& standing = SpawnEffect(prefabs.towers, {-6, 0, 0});
    ExplosionFloor& thrown = SpawnEffect(prefabs.towers, {6, 0, 0});
    ExplosionFloor& floor = SpawnEffect(prefabs.floor, {-4.5f, 16, 0});
    ASSERT_FALSE(thrown.FloorSegments().empty());
    const ps::Vector3 thrownBase = thrown.FloorSegments().front()->transform().position();
    thrown.Explode();
    floor.Explode();
    runner.RunFor(0.35f);
    ps::GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 12, -10});
    auto& camera = cameraObject.AddComponent<ps::Camera>();
    camera.SetOrthographicSize(17);
    const ps::test::Rgb sky = ps::test::Rgb::Hex(0x5EB8F2);
    camera.SetBackgroundColor(ps::Color::Hex(0x5EB8F2));

    std::string error;
    auto backend = ps::HeadlessRenderBackend::Create(engine(), {}, error);
    ASSERT_TRUE(backend) << error;
    engine().RunFrame(1.0f / 60.0f);
    ps::test::KeepPictureIfAsked(*backend, "explosions.png");  // POWERSPIRE_SCREENSHOT_DIR
    const ps::test::FramePixels frame(backend->device());
    ASSERT_TRUE(frame.Ok());

    EXPECT_EQ(frame.At(270, 940), sky) << "below the towers nothing is drawn";
    int seen = 0;
    for (const ExplosionFloor* effect : {&standing, &thrown, &floor})
        for (const ps::Rigidbody* segment : effect->FloorSegments()) {
            const ps::Vector3 at = segment->transform().position();
            if (!frame.Shows(camera, at)) continue;
            ++seen;
            EXPECT_FALSE(frame.AtWorld(camera, at).Near(sky))
                << "a piece at (" << at.x << ", " << at.y << ") is drawn where its body is";
        }
    EXPECT_GT(seen, 40) << "most pieces are in view";
    EXPECT_TRUE(frame.AtWorld(camera, thrownBase).Near(sky)) << "the thrown tower has left its place";
    EXPECT_FALSE(frame.AtWorld(camera, standing.FloorSegments().front()->transform().position()).Near(sky))
        << "the standing tower still stands";
}

}  // namespace
