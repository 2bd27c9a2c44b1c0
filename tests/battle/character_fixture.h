#pragma once
// A headless battle scene for the hero and the floor objects: tweens, physics, the authored hero and
// interactable templates, a recording session, and small levels built straight from records (no
// floor or tower scenes, so the hero reaches each object at once instead of running).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/character.h"
#include "battle/controllers/character_animator.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/session/hero_session.h"
#include "battle/templates/hero_templates.h"
#include "battle/templates/interactable_templates.h"
#include "platform/anim/animator.h"
#include "platform/files/data_dir.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_manager.h"
#include "support/harness.h"

using namespace ps;

/// Records what the hero and the objects ask of the session.
class RecordingSession : public HeroSession {
  public:
    // Borrowed from the fixture and null until BuildLevel has run, so a hero spawned earlier gets
    // no level from the session.
    Level* level = nullptr;
    int completions = 0;
    int hudHidden = 0;
    int gold = 0;
    std::vector<int> vibrations;
    float cameraSpace = 0;
    float cameraDuration = 0;
    std::string selectedWeapon = "Default";
    int32_t selectedWeaponType = 1;
    // OnGameEnd hands out a reference to this member, so the session has to outlive its
    // subscribers.
    ps::Event<bool> gameEnd;

    Level* LoadedLevel() override { return level; }
    void OnCharacterInteractionCompleted(Character&) override { ++completions; }
    void HideInGameHUD() override { ++hudHidden; }
    // Amounts are summed, so a reward of 12 paid twice would show as 24.
    void AddGold(int32_t amount) override { gold += amount; }
    // Keeps the latest request only; a second call overwrites the first.
    void CameraFollowBossFly(float space, float duration) override {
        cameraSpace = space;
        cameraDuration = duration;
    }
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    std::string PlayerSelectedWeapon() override { return selectedWeapon; }
    int32_t PlayerSelectedWeaponType() override { return selectedWeaponType; }
    ps::Event<bool>& OnGameEnd() override { return gameEnd; }
};

/// One object on a floor: template id, type, operation.
struct ObjSpec {
    // The defaults of the last two fields let a spec like {"ally_1", Ally} stand for an object
    // that adds 0.
    std::string prefabId;
    InteractObjType type;
    GamePointMath math = GamePointMath::Add;
    float point = 0;
};

class BattleFixture : public ps::test::HarnessTest {
  protected:
    ps::TweenManager tweens{engine()};
    ps::PhysicsWorld physics{engine()};
    RecordingSession session;
    ps::ScopedBinding<HeroSession> boundSession{engine().container(), session};
    std::vector<ps::Prefab> heroPrefabs;
    InteractablePrefabs objectPrefabs;
    Level level;

    BattleFixture() {
        heroPrefabs = LoadHeroPrefabs(ps::ResolveAssetsDir());
        objectPrefabs = LoadInteractablePrefabs(ps::ResolveAssetsDir());
    }
    ~BattleFixture() override {
        // Objects leave before the session they listen to.
        scene().DestroyAll();
    }

    // An unknown id throws with its name, so a misspelt spec fails at once. The returned reference
    // points into objectPrefabs and lives as long as the fixture.
    const ps::Prefab& ObjectPrefab(const std::string& id) const {
        for (const ps::Prefab& prefab : objectPrefabs.prefabs)
            if (prefab.id == id) return prefab;
        throw std::runtime_error("no interactable template " + id);
    }

    /// Tower 0 (the hero's) with one empty floor, then one tower per entry of `towers`, each a
    /// list of floors of objects; every object is spawned and initialised. The level becomes the
    /// session's level.
    void BuildLevel(const std::vector<std::vector<std::vector<ObjSpec>>>& towers, bool withBoss = false) {
        // The former records are replaced here, so references taken from Obj before this call must
        // not be used after it.
        level = Level{};
        // The extra tower belongs to the hero, so entry t of `towers` becomes tower t + 1 and the
        // first object is Obj(1, 0, 0).
        level.Towers.resize(towers.size() + 1);
        level.Towers[0].Floors.resize(1);
        for (size_t t = 0; t < towers.size(); ++t) {
            for (const auto& floorSpec : towers[t]) {
                Floor floor;
                for (const ObjSpec& objDef : floorSpec) {
                    InteractObj obj;
                    obj.PrefabId = objDef.prefabId;
                    obj.Type = objDef.type;
                    obj.GamePoint = {objDef.math, objDef.point};
                    floor.Objs.push_back(obj);
                }
                level.Towers[t + 1].Floors.push_back(std::move(floor));
            }
        }
        if (withBoss) {
            level.boss.hasBoss = true;
            level.boss.bossObj = {"boss_1", InteractObjType::Boss, {GamePointMath::Add, 20}};
        }
        // Must follow the last push_back: a growing vector moves its elements, and parent pointers
        // set earlier would dangle. The boss record lies outside the towers, so it gets no index
        // or parent here.
        Link();
        float x = 4;
        // x grows before each spawn, so objects stand at 6.2, 8.4, 10.6 and so on, across floors
        // and towers alike. The hero spawns to their left at 2 and the boss far to their right at
        // 40.
        for (Tower& tower : level.Towers)
            for (Floor& floor : tower.Floors)
                for (InteractObj& obj : floor.Objs) Spawn(obj, {x += 2.2f, 0, 0});
        if (withBoss) Spawn(level.boss.bossObj, {40, 0, 0});
        session.level = &level;
    }

    InteractObjController& Spawn(InteractObj& obj, ps::Vector3 at) {
        ps::GameObject& object = engine().pool().Spawn(ObjectPrefab(obj.PrefabId), at, {});
        auto* controller = object.GetComponent<InteractObjController>();
        // The record points at its controller before Init runs, so Init already sees the finished
        // link.
        obj.GO = controller;
        controller->Init(&obj);
        return *controller;
    }

    // The indexes are not checked: tower, floor and object must exist, and a negative number
    // becomes a huge one in the cast.
    InteractObj& Obj(int tower, int floor, int index) {
        return level.Towers[static_cast<size_t>(tower)]
            .Floors[static_cast<size_t>(floor)]
            .Objs[static_cast<size_t>(index)];
    }
    // Valid only for a record that has been spawned; GO is set in Spawn, and a null or another
    // type would leave nothing to dereference.
    static InteractObjController& Controller(InteractObj& obj) {
        return *dynamic_cast<InteractObjController*>(obj.GO);
    }

    // Init runs on each spawn, so a hero reused from the pool starts with the given power. A test
    // that needs several heroes in turn returns each with Despawn.
    Character& SpawnHero(float startPoint, const std::string& id = "character_1") {
        const ps::Prefab* prefab = nullptr;
        for (const ps::Prefab& p : heroPrefabs)
            if (p.id == id) prefab = &p;
        if (!prefab) throw std::runtime_error("no hero template " + id);
        ps::GameObject& object = engine().pool().Spawn(*prefab, {2, 0, 0}, {});
        Character& hero = *object.GetComponent<Character>();
        hero.Init(startPoint);
        return hero;
    }

    static ps::Animator& AnimatorOf(const ps::Component& component) {
        return *component.gameObject().GetComponent<ps::Animator>();
    }

    /// Runs frames until the hero's encounter is over (or `seconds` pass).
    bool SettleEncounter(Character& hero, float seconds = 8) {
        // The result is false when time runs out first, so callers assert on it before they look
        // at the outcome.
        return runner.RunUntil([&] { return !hero.Interacting(); }, seconds);
    }

  private:
    // Parents are stored as addresses inside `level`, so copying the level or adding to its
    // vectors afterwards would call for linking again.
    void Link() {
        for (size_t t = 0; t < level.Towers.size(); ++t) {
            Tower& tower = level.Towers[t];
            tower.Index = static_cast<int32_t>(t);
            tower.Parent = &level;
            for (size_t f = 0; f < tower.Floors.size(); ++f) {
                Floor& floor = tower.Floors[f];
                floor.Index = static_cast<int32_t>(f);
                floor.Parent = &tower;
                for (size_t o = 0; o < floor.Objs.size(); ++o) {
                    floor.Objs[o].Index = static_cast<int32_t>(o);
                    floor.Objs[o].Parent = &floor;
                }
            }
        }
    }
};
