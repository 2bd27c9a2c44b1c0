#include "battle/templates/battle_prefabs.h"

#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/gate_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/looks/battle_look.h"
#include "battle/looks/lift_off.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/shape_colliders.h"

namespace ps {

namespace {
constexpr float kSideWall = 0.42f;  // matches the drawn pillars
constexpr float kGroundDepth = 4;   // of the level's solid ground under y 0
constexpr float kBoard = 0.5f;      // figures stand on the board

// Creates an empty child of `parent` at the local point `p` with z 0. The returned reference
// points into that child, so it is valid only as long as the child exists.
ps::Transform& Marker(ps::GameObject& parent, const char* name, TemplatePoint p) {
    ps::GameObject& marker = parent.scene().CreateObject(name, &parent.transform());
    marker.transform().SetLocalPosition({p.x, p.y, 0});
    return marker.transform();
}
}  // namespace

void DefineBattleLayers() {
    // Defined only while the name is unknown, so repeated calls are harmless; the floor builder
    // relies on this and calls it for each floor it builds.
    if (ps::PhysicsLayers::NameToLayer("Floor") < 0) ps::PhysicsLayers::Define(kFloorPhysicsLayer, "Floor");
}

ps::Prefab MakeFloorPrefab(const FloorTemplate& t,
                           const std::shared_ptr<const ps::AnimatorController>& gateAnimator) {
    auto def = std::make_shared<const FloorTemplate>(t);
    return ps::Prefab{
        t.Id, [def, gateAnimator](ps::GameObject& root) {
            const FloorTemplate& f = *def;
            DefineBattleLayers();
            root.SetLayer(kFloorPhysicsLayer);
            auto& floor = root.AddComponent<FloorController>();
            floor.SetId(f.Id);
            floor.worldSize = {f.footprint, f.height};
            floor.roomWidth = f.width;

            const FloorParts parts = BuildFloorLook(root, f);
            floor.body = parts.body;
            floor.lineBottom = parts.lineBottom;
            floor.lineLeft = parts.lineLeft;
            floor.lineRight = parts.lineRight;
            floor.linetop = parts.linetop;
            floor.roof = parts.roof;
            floor.floorSelected = parts.overlays;
            // A floor above the grown boss-fighter rises away; made here so the fight allocates nothing.
            root.AddComponent<LiftOff>();

            ps::GameObject& slotRow = root.scene().CreateObject("Slots", &root.transform());
            auto& slots = slotRow.AddComponent<CharacterPosition>();
            const float room = f.width - 2 * kSideWall;
            for (int i = 0; i < f.slots; ++i) {
                ps::GameObject& slot =
                    root.scene().CreateObject("Slot" + std::to_string(i), &slotRow.transform());
                slot.transform().SetLocalPosition(
                    {-room / 2 + room * (static_cast<float>(i) + 0.5f) / static_cast<float>(f.slots), kBoard,
                     0});
                slots.transforms.push_back(&slot.transform());
            }
            floor.slots = &slots;

            // What the drag ray picks: the whole floor, as a trigger so figures inside it are not pushed out.
            auto& collider = root.AddComponent<ps::BoxCollider>(
                ps::Vector2{f.width, f.height},
                ps::ColliderDef{.offset = {0, f.height / 2}, .isTrigger = true});
            collider.SetEnabled(true);  // the hero may come home to its start floor too
            floor.boxCollider = &collider;
            // The board is solid: fallen figures lie on it.
            ps::GameObject& board = root.scene().CreateObject("Board", &root.transform());
            board.AddComponent<ps::BoxCollider>(ps::Vector2{f.width, kBoard},
                                                ps::ColliderDef{.offset = {0, kBoard / 2}});
            // The pillars are solid too: a fallen figure stays in its room.
            for (float side : {-1.f, 1.f}) {
                ps::GameObject& wall =
                    root.scene().CreateObject(side < 0 ? "WallLeft" : "WallRight", &root.transform());
                wall.AddComponent<ps::BoxCollider>(
                    ps::Vector2{kSideWall, f.height},
                    ps::ColliderDef{.offset = {side * (f.width - kSideWall) / 2, f.height / 2}});
            }

            if (parts.gate) {
                auto& anim = parts.gate->AddComponent<ps::Animator>();
                anim.SetController(gateAnimator);
                auto& gate = parts.gate->AddComponent<GateController>();
                gate.anim = &anim;
                auto& look = parts.gate->AddComponent<GateLook>();
                look.anim = &anim;
                look.bars = parts.gate->transform().Find("Bars");
                floor.gate = &gate;
            }
        }};
}

ps::Prefab MakeTowerPrefab(const TowerTemplate& t) {
    auto def = std::make_shared<const TowerTemplate>(t);
    return ps::Prefab{t.Id, [def](ps::GameObject& root) {
                          const TowerTemplate& d = *def;
                          auto& tower = root.AddComponent<TowerController>();
                          tower.SetId(d.Id);
                          const TowerLookParts look = BuildTowerLook(root, d);
                          tower.foundation = look.foundation;
                          tower.foundationWidth = look.foundationWidth;
                          tower.foundationDepth = look.foundationDepth;
                          tower.floorsContainer = &Marker(root, "Floors", {d.floorsX, 0});
                          tower.cameraPointStart = &Marker(root, "cameraPointStart", d.cameraPointStart);
                          tower.cameraPointNext = &Marker(root, "cameraPointNext", d.cameraPointNext);
                          tower.bossPosition = &Marker(root, "bossPosition", d.bossPosition);
                          tower.cameraHasBossPosition =
                              &Marker(root, "cameraHasBossPosition", d.cameraHasBossPosition);
                          tower.cameraHasFightWithBossPosition = &Marker(
                              root, "cameraHasFightWithBossPosition", d.cameraHasFightWithBossPosition);
                      }};
}

ps::Prefab MakeLevelPrefab(const LevelTemplate& t) {
    auto def = std::make_shared<const LevelTemplate>(t);
    return ps::Prefab{
        t.Id, [def](ps::GameObject& root) {
            auto& level = root.AddComponent<LevelController>();
            level.SetId(def->Id);
            const LevelLookParts look = BuildLevelLook(root, *def);
            level.backdrop = look.extent;
            level.clouds = look.clouds;
            level.cloudsTop = look.cloudsTop;
            // The ground is solid: what falls off a tower lands on it.
            ps::GameObject& ground = root.scene().CreateObject("GroundBody", &root.transform());
            ground.AddComponent<ps::BoxCollider>(
                ps::Vector2{def->groundTo - def->groundFrom, kGroundDepth},
                ps::ColliderDef{.offset = {(def->groundFrom + def->groundTo) / 2, -kGroundDepth / 2}});
            level.towersContainer = &Marker(root, "Towers", def->towersContainer);
        }};
}

BattlePrefabs MakeBattlePrefabs(const BattleTemplateSet& set) {
    BattlePrefabs prefabs;
    // Each floor prefab gets the same gate animator, whether or not its template has a gate.
    for (const FloorTemplate& f : set.floors) prefabs.floors.push_back(MakeFloorPrefab(f, set.gateAnimator));
    for (const TowerTemplate& t : set.towers) prefabs.towers.push_back(MakeTowerPrefab(t));
    for (const LevelTemplate& l : set.levels) prefabs.levels.push_back(MakeLevelPrefab(l));
    return prefabs;
}

BattlePrefabs LoadBattlePrefabs(const std::filesystem::path& assetsDir) {
    // The set is a temporary, which is fine because each maker copies its record before the set
    // goes away.
    return MakeBattlePrefabs(LoadBattleTemplates(assetsDir / "templates"));
}

}  // namespace ps
