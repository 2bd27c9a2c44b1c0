// The authored hero and interactable templates: every one builds into a readable figure, and a bad
// template file is refused with a clear error.
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "battle/character_fixture.h"
#include "battle/controllers/drag_character_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/controllers/weapon_obj_controller.h"
#include "battle/looks/figure_pose.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/text_label.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

using T = InteractObjType;
using M = GamePointMath;

// Adds no members of its own, so the tests below run on the set-up of BattleFixture unchanged.
class FigureTest : public BattleFixture {};

// What a template must have is worked out from its id, so a new template is covered without
// touching the test. The price is that ids carry meaning here: the prefix decides whether a
// ragdoll is expected, and the exact id "key" decides about the label.
TEST_F(FigureTest, EveryTemplateBuildsWithItsControllerLabelAndPose) {
    // With an empty table the loop below would check nothing and still pass.
    ASSERT_FALSE(objectPrefabs.prefabs.empty());
    for (const ps::Prefab& prefab : objectPrefabs.prefabs) {
        ps::GameObject& object = engine().pool().Spawn(prefab, {}, {});
        // The lookup asks for the common base type, so one loop serves heroes' foes, traps,
        // weapons and keys alike. A null result ends the test, because the next lines read through
        // the pointer.
        auto* controller = object.GetComponent<InteractObjController>();
        ASSERT_NE(controller, nullptr) << prefab.id;
        EXPECT_EQ(controller->Id(), prefab.id);
        EXPECT_NE(controller->animator, nullptr) << prefab.id;
        EXPECT_NE(object.GetComponent<FigurePose>(), nullptr) << prefab.id;
        // Comparing the two conditions catches both mistakes: a key that has a label, and any
        // other object that lacks one.
        EXPECT_EQ(controller->hpText == nullptr, prefab.id == "key")
            << prefab.id << ": only keys carry no label";
        // Only these two prefixes count as fighters. An "ally_" or "trap_" template with a
        // rigidbody anywhere below it fails the check that follows, and so does an enemy without
        // one.
        const bool enemy = prefab.id.starts_with("enemy") || prefab.id.starts_with("boss");
        EXPECT_EQ(!object.GetComponentsInChildren<ps::Rigidbody>(true).empty(), enemy)
            << prefab.id << ": ragdolls are for fighters";
    }
    // The start-weapon draw takes its pickups from here.
    int weapons = 0;
    // Counts the pickups through the predicate, to be held against the size of the id list. A
    // prefab that passes as a pickup but is not listed, or is listed but not recognised, makes the
    // two numbers differ. Only the counts are compared, not the ids.
    for (const ps::Prefab& prefab : objectPrefabs.prefabs)
        weapons += objectPrefabs.IsWeaponPickup(prefab) ? 1 : 0;
    EXPECT_EQ(weapons, static_cast<int>(objectPrefabs.weaponIds.size()));
    // The equality above would also hold with zero on both sides, so a lower bound is needed as
    // well.
    EXPECT_GE(weapons, 3);
}

// Weapon models are found by the name of their game object, so renaming one in a hero template
// breaks this test even if the model itself is unchanged. Both heroes must carry the same set.
TEST_F(FigureTest, HeroTemplatesCarryEveryShopWeaponModel) {
    for (const char* id : {"character_1", "character_2"}) {
        Character& hero = SpawnHero(3, id);
        EXPECT_EQ(hero.Id(), id);
        std::vector<std::string> models;
        // The names are copied into a plain list once, and both groups of weapons below are
        // searched in it.
        for (ps::GameObject* e : hero.equipments) models.push_back(e->name);
        for (const char* weapon : {"Default", "Club", "Axe", "Hammer", "Spear", "Katana", "Trident"})
            EXPECT_NE(std::find(models.begin(), models.end(), weapon), models.end()) << id << " " << weapon;
        for (const char* pickup : {"sword05", "axe02", "hammer03", "dagger01"})
            EXPECT_NE(std::find(models.begin(), models.end(), pickup), models.end()) << id << " " << pickup;
        // One head, one body, two arms and two legs make 6. This is a minimum, so a template may
        // split a limb into more bodies.
        EXPECT_GE(hero.Ragdoll().size(), 6u) << "head, body, two arms, two legs";
        EXPECT_NE(hero.animChar(), nullptr);
        auto* drag = hero.GetComponent<DragCharacterController>();
        ASSERT_NE(drag, nullptr) << id;
        EXPECT_TRUE(drag->enabled()) << "draggable after Init";
        // Dragging is switched through the enabled flag of the component. The component stays on
        // the hero, which is why the pointer fetched above can still be read afterwards.
        hero.SetDragable(false);
        EXPECT_FALSE(drag->enabled());
    }
}

// Every text is meant to break one rule, and the load must throw a std::runtime_error whose
// message contains the given fragment. Most fragments are the path of the offending member, such
// as "interactables[0].Id" for an id that is a number.
TEST_F(FigureTest, BadTemplateFilesAreRefusedByName) {
    ps::test::TempDir dir;
    // The second member is a piece of the message and not the whole of it, so the wording around
    // it can change without breaking the case.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"interactables":[{"Id":"a","controller":"Dragon","animator":"enemy"}]})",
         "controller \"Dragon\""},
        {R"({"interactables":[{"Id":"a","controller":"Enemy","animator":"enemy","look":{"skin":"pink"}}]})",
         "look.skin"},
        {R"({"interactables":[{"Id":"a","controller":"Weapon","animator":"item","weaponType":5}]})",
         "weaponType"},
        {R"({"interactables":[{"Id":"a","controller":"Trap","animator":"trap"},{"Id":"a","controller":"Trap","animator":"trap"}]})",
         "used twice"},
        {R"({"interactables":[{"Id":"a","controller":"Trap","animator":"trap","look":{"height":-1}}]})",
         "look.height"},
        {R"({"interactables":[{"Id":7}]})", "interactables[0].Id"},
        {R"({"things":[]})", "\"interactables\" is missing"},
        {"{", "interactables.json"},
    };
    for (const Case& c : cases) {
        const auto path = dir.Path() / "interactables.json";
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before the loader opens the file. Opening it also truncates it, and nothing of a
        // longer earlier case remains.
        std::ofstream(path) << c.text;
        try {
            LoadInteractableTemplates(path);
            // Reached only if the load returned normally. The failure is recorded without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            // The last case, a lone brace, has no member to blame, so there the message has to
            // contain the file name instead.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Nothing was ever written under this name, so a file that can't be opened must raise the same
    // exception type as a malformed one.
    EXPECT_THROW(LoadInteractableTemplates(dir.Path() / "missing.json"), std::runtime_error);
}

// The first half samples the pose table as plain values, without any figure. The second half
// checks on a live hero that the pose stops writing to the limbs once its animation is off.
TEST_F(FigureTest, PosesMoveTheLimbsAndLeaveRagdollsToPhysics) {
    const auto poses = ps::LoadPoseTable(ps::ResolveAssetsDir() / "templates" / "poses.json");
    const FigurePoseValues idle = PoseOf(*poses, "Idle", 0.25f, 0, 0);
    const FigurePoseValues strike = PoseOf(*poses, "Attack0", 0.45f, 0, 0);
    // Sampled earlier than the strike. Between 0.3 and 0.45 the arm has to go from below -60 to
    // above 45, so the blow covers more than 105 degrees in that stretch.
    const FigurePoseValues windUp = PoseOf(*poses, "Attack0", 0.3f, 0, 0);
    EXPECT_GT(strike.armR, 45) << "the blow swings the weapon arm forward";
    EXPECT_LT(windUp.armR, -60) << "after winding it back";
    // Accepts -10 to -4, which leaves room for a small sway while idle.
    EXPECT_NEAR(idle.armR, -7, 3);
    EXPECT_GT(PoseOf(*poses, "Open", 1, 0, 0).lid, 90);
    EXPECT_GT(PoseOf(*poses, "Strike", 0.5f, 0, 0).spikes, 0.9f);
    EXPECT_EQ(PoseOf(*poses, "Freed", 0.5f, 1, 0).cage, 1);

    Character& hero = SpawnHero(5);
    hero.Init(5);
    // Lets the pose drive the arm before it is switched off, so the check below starts from an
    // animated figure.
    runner.Step(2);
    ps::Transform* arm = hero.GetComponent<FigurePose>()->rig.armR;
    const ps::Quaternion posed = arm->localRotation();
    // Has to come before the arm is turned by hand. With the animation still on, the next step
    // could write the pose over the 77 degrees.
    hero.animChar()->SetEnabled(false);  // as on death
    arm->SetLocalEulerAngles({0, 0, 77});
    runner.Step(2);
    // Anything from 47 to 107 passes, which gives the limb room to move but stays far from the
    // idle angle of about -7 seen above.
    EXPECT_NEAR(arm->localEulerAngles().z, 77, 30) << "the pose no longer drives a ragdoll";
    (void)posed;
}

// Set POWERSPIRE_FIGURE_PNG to a file name to look at every figure in one picture.
TEST_F(FigureTest, DrawsEveryFigureWhenAsked) {
    const char* png = std::getenv("POWERSPIRE_FIGURE_PNG");
    // The skip also leaves the test, so the drawing below runs only on request and an ordinary run
    // writes no picture.
    if (!png) GTEST_SKIP() << "set POWERSPIRE_FIGURE_PNG to draw the figures";
    ps::GameObject& cameraObject = scene().CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<ps::Camera>();
    camera.SetOrthographicSize(8);
    camera.SetBackgroundColor(ps::Color::Hex(0x6B4A3A));
    cameraObject.transform().SetPosition({0, 6.5f, -10});
    // Three floors with four, four and five objects. They are found again as Towers[1] of the
    // built level, and Obj(1, floor, index) below addresses them in the same order.
    BuildLevel({{{{"enemy_melee", T::Enemy, M::Add, 5},
                  {"enemy_light", T::Enemy, M::Sub, 12},
                  {"enemy_dagger", T::Enemy, M::Div, 2},
                  {"enemy_heavy", T::Enemy, M::Mul, 3}},
                 {{"enemy_brute", T::Enemy, M::Add, 40},
                  {"ally_1", T::Ally},
                  {"ally_2", T::Ally},
                  {"treasure_gold", T::Treasure, M::Add, 25}},
                 {{"trap_spikes", T::Trap, M::Sub, 8},
                  {"weapon_sword", T::Weapon, M::Mul, 2},
                  {"weapon_axe", T::Weapon, M::Add, 10},
                  {"key", T::Key},
                  {"supplement_potion", T::Supplement, M::Pow2, 0}}}});
    int row = 0;
    for (Floor& floor : level.Towers[1].Floors) {
        float x = -5.2f;
        // The step is added before x is used, so the first object stands at -5.2 + 2.9 = -2.3 and
        // the next ones at 0.6, 3.5 and 6.4; the fifth of the last row is at 9.3. The rows lie at
        // heights 10, 5 and 0.
        for (InteractObj& obj : floor.Objs)
            Controller(obj).transform().SetPosition({x += 2.9f, 10 - 5 * static_cast<float>(row), 0});
        ++row;
    }
    Character& hero = SpawnHero(27);
    // Left of the first column at -2.3, so the hero covers none of the objects in its row.
    hero.transform().SetPosition({-6.2f, 10, 0});
    Character& second = SpawnHero(3, "character_2");
    second.transform().SetPosition({-6.2f, 5, 0});
    // Two fights played out: a beaten enemy lies as a ragdoll, the second hero falls to the trap.
    hero.StartInteract(&Obj(1, 0, 0));
    // Floor 2, object 0 is the spike trap with Sub 8, too much for a hero spawned with 3. The hero
    // is drawn in the middle row although the trap is in the bottom one; the encounter is started
    // directly and not by walking there.
    second.StartInteract(&Obj(1, 2, 0));
    runner.RunFor(2.5f);
    EXPECT_TRUE(second.IsDead());
    std::string error;
    // On failure the reason comes back through the error string, which is printed with the
    // assertion.
    ASSERT_TRUE(ps::SaveScreenshotAfterFrames(engine(), 2, png, error, {.width = 1280, .height = 1280}))
        << error;
}

}  // namespace
namespace {

// Parts of a fallen figure stay joined, also when the figure was moved after it was spawned.
TEST_F(FigureTest, RagdollPartsStayJoinedWhenTheHeroFalls) {
    // Sub 50 against a hero spawned with 3 makes the defeat certain, and the test depends on it.
    BuildLevel({{{{"enemy_melee", T::Enemy, M::Sub, 50}}}});
    Character& hero = SpawnHero(3);
    for (const ps::Rigidbody* body : hero.Ragdoll())
        EXPECT_FALSE(body->isSimulated()) << "out of the world while animated";
    // The move falls between spawning and the first simulation of the bodies. That is the case
    // under test: the parts must start from where the figure stands now.
    hero.transform().SetPosition({0, 5, 0});
    hero.StartInteract(&Obj(1, 0, 0));
    ASSERT_TRUE(SettleEncounter(hero));
    // The ragdoll checks below mean something only for a fallen hero, so the test stops here if
    // the fight went otherwise.
    ASSERT_TRUE(hero.IsDead());
    // Gives the parts time to fall and pull on their joints before anything is measured.
    runner.RunFor(1.5f);
    for (const ps::Rigidbody* body : hero.Ragdoll())
        ASSERT_TRUE(body->isSimulated()) << "in the world once fallen";
    // The first ragdoll body serves as the reference point for the distances of all the jointed
    // parts.
    const ps::Vector2 torso = hero.Ragdoll().front()->position().xy();
    for (ps::HingeJoint* joint : hero.gameObject().GetComponentsInChildren<ps::HingeJoint>(true)) {
        ASSERT_TRUE(joint->isBuilt()) << joint->gameObject().name;
        // Measures the gap at the joint itself. The distance check below adds a second view: no
        // part may lie further from the torso than the height of the figure.
        EXPECT_LT(joint->separation(), 0.1f) << joint->gameObject().name;
        const ps::Vector2 part = joint->GetComponent<ps::Rigidbody>()->position().xy();
        EXPECT_LT((part - torso).Length(), hero.GetComponent<FigurePose>()->rig.height)
            << joint->gameObject().name;
    }
}

}  // namespace
namespace {

// The figure and pose tables name the mistake of a bad file.
TEST(FigureArtFiles, BadFilesAreRefusedByMember) {
    // A plain TEST without the battle fixture: the loaders need only a file to read, so a
    // temporary directory is enough.
    ps::test::TempDir dir;
    // Returns the path after the stream has been closed, so the result can be handed straight to a
    // loader. A second call with the same name replaces the text.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.Path() / name) << text;
        return dir.Path() / name;
    };
    // A valid colour table shared by the cases, so that the fault each one is about lies
    // elsewhere. The last case brings its own table because the colour is the fault.
    const std::string colors = R"("colors": {"ink": "#1B1B24"})";
    const std::string weapon = R"({"shape": 1, "shapes": [{"shape": "rect", "fill": "weapon"}]})";
    struct Case {
        std::string figures;
        const char* says;
    } artCases[] = {
        {"{" + colors +
             R"(, "figures": [{"kind": 0, "parts": [{"name": "A"}], "shapes": [{"on": "A", "shape": "blob"}]}], "weapons": []})",
         "figures[0].shapes[0].shape"},
        {"{" + colors +
             R"(, "figures": [{"kind": 0, "parts": [{"name": "A", "at": {"x": {"legLen": 1}}}]}], "weapons": []})",
         "figures[0].parts[0].at.x: \"legLen\" is not a measure"},
        {"{" + colors +
             R"(, "figures": [{"kind": 0, "parts": [{"name": "A"}, {"name": "B", "bone": {"mass": 1, "hingedTo": "A"}}]}], "weapons": []})",
         "\"A\" has no body"},
        {"{" + colors +
             R"(, "figures": [{"kind": 0, "parts": [{"name": "A"}], "shapes": [{"on": "A", "fill": "gold"}]}], "weapons": []})",
         "figures[0].shapes[0].fill"},
        {"{" + colors +
             R"(, "figures": [{"kind": 0, "parts": [{"name": "A", "when": ["wings"]}]}], "weapons": []})",
         "\"wings\" is not a look flag"},
        {"{" + colors + R"(, "figures": [{"kind": 0}], "weapons": [)" + weapon + "]}", "kind 1 is missing"},
        {R"({"colors": {"ink": "blue"}, "figures": [], "weapons": []})", "colors.ink"},
    };
    // Index and member in the expected text matter: "figures[0].shapes[0].fill" shows that the
    // loader reports where the fault is and not only that there is one.
    for (const Case& c : artCases) {
        try {
            ps::LoadFigureArt(write("figures.json", c.figures));
            ADD_FAILURE() << "accepted: " << c.figures;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // For a state given twice the second entry is blamed, hence poses[1]. A ramp from 0.5 down to
    // 0.2 is refused because it runs backwards, and a swing may not repeat 0 times.
    const std::pair<const char*, const char*> poseCases[] = {
        {R"({"poses": [{"states": ["Run"]}, {"states": ["Run"]}]})",
         "poses[1].states: \"Run\" is given twice"},
        {R"({"poses": [{"states": ["Run"], "armL": [{"k": 1, "ramp": [0.5, 0.2]}]}]})",
         "poses[0].armL[0].ramp"},
        {R"({"poses": [{"states": ["Hit"], "swing": {"strike": 0.4, "repeat": 0}}]})", "swing.repeat"},
        {R"({"poses": [{"states": []}]})", "states is empty"},
        {R"({"poses": [{"states": ["Run"], "legL": [{"k": "big"}]}]})", "poses[0].legL[0].k"},
    };
    for (const auto& [text, says] : poseCases) {
        try {
            ps::LoadPoseTable(write("poses.json", text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ps::LoadFigureArt(dir.Path() / "missing.json"), std::runtime_error);
}

}  // namespace
