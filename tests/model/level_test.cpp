#include "model/level.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "level_fixtures.h"

using namespace ps;

namespace {

// The flag is the whole state of a met object: Meet sets it and the records read it back through
// the virtual Interacted.
struct FakeObjController : InteractObjControllerLink {
    bool interacted = false;
    bool Interacted() const override { return interacted; }
};
struct FakeFloorController : FloorControllerLink {};
struct FakeTowerController : TowerControllerLink {};
struct FakeLevelController : LevelControllerLink {};

// Links a one-level catalog and gives every record a fake controller, as the level builders do.
class BuiltLevel : public testing::Test {
  protected:
    // One default-constructed level, kept in a vector because LinkLevels takes one. It must be
    // declared before the reference below and must not grow, or that reference would dangle.
    std::vector<Level> levels{1};
    Level& level = levels[0];

    // Call once the tree is final: replacing Towers afterwards would drop the controllers and the
    // links. Linking comes first, then the records get their GO, down to one layer of child
    // floors; floors nested deeper would stay without one.
    void Build() {
        LinkLevels(levels);
        level.GO = &levelController;
        if (level.boss.hasBoss) Attach(level.boss.bossObj);
        for (auto& tower : level.Towers) {
            tower.GO = &towers.emplace_back();
            for (auto& floor : tower.Floors) {
                AttachFloor(floor);
                for (auto& child : floor.floorChilds) AttachFloor(child);
            }
        }
    }
    void AttachFloor(Floor& floor) {
        floor.GO = &floors.emplace_back();
        for (auto& obj : floor.Objs) Attach(obj);
    }
    void Attach(InteractObj& obj) { obj.GO = &objs.emplace_back(); }
    // Valid only after Build, since the cast relies on Attach having stored a FakeObjController in
    // GO.
    static void Meet(InteractObj& obj) { static_cast<FakeObjController*>(obj.GO)->interacted = true; }
    void MeetAll(Floor& floor) {
        for (auto& obj : floor.Objs) Meet(obj);
    }

    FakeLevelController levelController;
    // Deques, because emplace_back leaves references to existing elements valid. A vector could
    // reallocate while Build is still adding and leave earlier GO pointers dangling.
    std::deque<FakeTowerController> towers;
    std::deque<FakeFloorController> floors;
    std::deque<FakeObjController> objs;
};

TEST(LevelRecord, ConstructedDefaults) {
    EXPECT_TRUE(Level{}.HasStartWeapon);
    EXPECT_TRUE(Floor{}.DestroyAfterClear);
    EXPECT_FALSE(Floor{}.Returnable);
    EXPECT_EQ(Level{}.StartWeapon1Point.Math, GamePointMath::Add);
    EXPECT_EQ(Level{}.UnlockCost.Type, Data::Config::GameCurrencyType::Free);
}

TEST(LevelRecord, EmptyFloorsMakeABonusLevelWithoutObjects) {
    Level level;
    level.Towers = {TowerOf({FloorOf({}), FloorOf({})})};
    EXPECT_TRUE(level.AllObjs().empty());
    EXPECT_TRUE(level.IsBonus());
}

// Seven objects are placed and four are expected, in tower, floor and object order. The child
// floor's enemy, the weapon bonus and the boss are the three left out.
TEST(LevelRecord, AllObjsSkipsChildFloorsBonusObjectsAndTheBoss) {
    Level level;
    Floor withExtras = FloorOf({Obj(InteractObjType::Trap)}, {FloorOf({Obj(InteractObjType::Enemy)})});
    withExtras.weaponBonus = {Obj(InteractObjType::Weapon)};
    level.Towers = {
        TowerOf({FloorOf({Obj(InteractObjType::Key)})}),
        TowerOf({withExtras, FloorOf({Obj(InteractObjType::Ally), Obj(InteractObjType::Enemy)})})};
    level.boss.hasBoss = true;
    level.boss.bossObj = Obj(InteractObjType::Boss);
    const auto all = level.AllObjs();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->Type, InteractObjType::Key);
    EXPECT_EQ(all[1]->Type, InteractObjType::Trap);
    EXPECT_EQ(all[2]->Type, InteractObjType::Ally);
    // Comparing addresses shows that AllObjs hands out pointers into the level's own records, not
    // copies.
    EXPECT_EQ(all[3], &level.Towers[1].Floors[1].Objs[1]);
}

// The enemy on the child floor does not spoil the first level's bonus, while the enemy on a second
// top-level floor does, even though the other floor holds just an ally.
TEST(LevelRecord, BonusNeedsAlliesAndTreasureOnlyOnTopLevelFloors) {
    Level allies;
    allies.Towers = {TowerOf({FloorOf({Obj(InteractObjType::Ally), Obj(InteractObjType::Treasure)},
                                      {FloorOf({Obj(InteractObjType::Enemy)})})})};
    EXPECT_TRUE(allies.IsBonus());

    Level withEnemy;
    withEnemy.Towers = {
        TowerOf({FloorOf({Obj(InteractObjType::Ally)}), FloorOf({Obj(InteractObjType::Enemy)})})};
    EXPECT_FALSE(withEnemy.IsBonus());
}

TEST(LevelRecord, BonusIsCachedOnFirstRead) {
    Level level;
    level.Towers = {TowerOf({FloorOf({Obj(InteractObjType::Ally)})})};
    EXPECT_TRUE(level.IsBonus());
    // The changed type would make this a non-bonus level if it were computed again. The first
    // answer stands, so objects must be in place before IsBonus is first called.
    level.Towers[0].Floors[0].Objs[0].Type = InteractObjType::Enemy;
    EXPECT_TRUE(level.IsBonus());
}

// Without GO there is no progress to read, so these calls throw instead of reporting false.
// Unlocked throws too, although this floor names no required floor.
TEST(LevelRecord, BuiltPropertiesRefuseAnUnbuiltLevel) {
    Level level;
    level.Towers = {TowerOf({FloorOf({Obj(InteractObjType::Enemy)})})};
    EXPECT_THROW(level.Cleared(), std::logic_error);
    EXPECT_THROW(level.Towers[0].Cleared(), std::logic_error);
    EXPECT_THROW(level.Towers[0].Floors[0].Cleared(), std::logic_error);
    EXPECT_THROW(level.Towers[0].Floors[0].Unlocked(), std::logic_error);
    EXPECT_THROW(level.Towers[0].Floors[0].CanEnter(), std::logic_error);
    FakeFloorController floor;
    level.Towers[0].Floors[0].GO = &floor;  // floor built, its object not yet
    EXPECT_THROW(level.Towers[0].Floors[0].Cleared(), std::logic_error);
}

// Target keeps its default here, so the unmet enemy does not hold the level back.
TEST_F(BuiltLevel, NoTargetAndNoBossIsClearedAtOnce) {
    level.Towers = {TowerOf({FloorOf({Obj(InteractObjType::Enemy)})})};
    Build();
    EXPECT_TRUE(level.Cleared());
}

TEST_F(BuiltLevel, EnemyTargetCountsEnemiesOnChildFloors) {
    level.Target = LevelTarget::Enemy;
    level.Towers = {TowerOf({FloorOf({Obj(InteractObjType::Enemy), Obj(InteractObjType::Boss)},
                                     {FloorOf({Obj(InteractObjType::Enemy)})})})};
    Build();
    Floor& top = level.Towers[0].Floors[0];
    Meet(top.Objs[0]);
    EXPECT_FALSE(level.Cleared());  // the child floor's enemy is left
    MeetAll(top.floorChilds[0]);
    EXPECT_TRUE(level.Cleared());  // a boss-type object on a floor does not count
}

// The child floor's ally and treasure are never met, yet the level clears: for these targets
// top-level floors alone count, unlike for enemies.
TEST_F(BuiltLevel, AllyAndTreasureTargetsIgnoreChildFloors) {
    level.Target = LevelTarget::Ally | LevelTarget::Treasure;
    level.Towers = {
        TowerOf({FloorOf({Obj(InteractObjType::Ally), Obj(InteractObjType::Treasure)},
                         {FloorOf({Obj(InteractObjType::Ally), Obj(InteractObjType::Treasure)})})})};
    Build();
    Floor& top = level.Towers[0].Floors[0];
    Meet(top.Objs[0]);
    EXPECT_FALSE(level.Cleared());  // treasure left
    Meet(top.Objs[1]);
    EXPECT_TRUE(level.Cleared());
}

TEST_F(BuiltLevel, CombinedTargetNeedsBothConditions) {
    level.Target = static_cast<LevelTarget>(5);  // Enemy + Treasure
    level.Towers = {
        TowerOf({FloorOf({Obj(InteractObjType::Enemy)}), FloorOf({Obj(InteractObjType::Treasure)}),
                 FloorOf({Obj(InteractObjType::Ally)})})};
    Build();
    auto& floorsOf = level.Towers[0].Floors;
    MeetAll(floorsOf[0]);
    EXPECT_FALSE(level.Cleared());
    MeetAll(floorsOf[1]);
    EXPECT_TRUE(level.Cleared());  // the ally is not a target
}

TEST_F(BuiltLevel, BossMustBeMetWhateverTheTarget) {
    level.Target = LevelTarget::Enemy;
    level.boss.hasBoss = true;
    level.boss.bossObj = Obj(InteractObjType::Boss);
    level.Towers = {TowerOf({FloorOf({Obj(InteractObjType::Enemy)})})};
    Build();
    MeetAll(level.Towers[0].Floors[0]);
    EXPECT_FALSE(level.Cleared());
    Meet(level.boss.bossObj);
    EXPECT_TRUE(level.Cleared());
}

// Empty does not mean cleared: a floor without objects and a tower without floors both answer
// false, so one empty floor keeps its whole tower uncleared.
TEST_F(BuiltLevel, TowerWithAnEmptyFloorIsNeverCleared) {
    level.Towers = {TowerOf({FloorOf({Obj(InteractObjType::Enemy)}), FloorOf({})}), TowerOf({})};
    Build();
    MeetAll(level.Towers[0].Floors[0]);
    EXPECT_TRUE(level.Towers[0].Floors[0].Cleared());
    EXPECT_FALSE(level.Towers[0].Floors[1].Cleared());
    EXPECT_FALSE(level.Towers[0].Cleared());
    EXPECT_FALSE(level.Towers[1].Cleared());
}

// Floor 2 requires floors 0 and 1, so clearing floor 0 alone leaves it locked.
TEST_F(BuiltLevel, RequiredFloorsUnlockAndReturnableFloorsStayEnterable) {
    Floor gated = FloorOf({Obj(InteractObjType::Enemy)});
    gated.RequiredFloorIndex = {0, 1};
    Floor returnable = FloorOf({Obj(InteractObjType::Trap)});
    returnable.Returnable = true;
    level.Towers = {TowerOf({FloorOf({Obj(InteractObjType::Enemy)}), returnable, gated})};
    Build();
    auto& f = level.Towers[0].Floors;
    EXPECT_TRUE(f[0].Unlocked());
    EXPECT_TRUE(f[0].CanEnter());
    EXPECT_FALSE(f[2].Unlocked());
    MeetAll(f[0]);
    EXPECT_FALSE(f[0].CanEnter());  // cleared, not returnable
    EXPECT_FALSE(f[2].Unlocked());
    MeetAll(f[1]);
    EXPECT_TRUE(f[1].CanEnter());  // cleared but returnable
    EXPECT_TRUE(f[2].Unlocked());
    EXPECT_TRUE(f[2].CanEnter());
}

TEST(LinkLevels, FillsIndexParentAndRequiredFloorEverywhere) {
    std::vector<Level> levels(2);
    Floor child = FloorOf({Obj(InteractObjType::Ally)});
    child.RequiredFloorIndex = {1};
    Floor parent = FloorOf({Obj(InteractObjType::Enemy), Obj(InteractObjType::Trap)}, {FloorOf({}), child});
    levels[1].Towers = {TowerOf({FloorOf({})}), TowerOf({FloorOf({}), parent})};
    LinkLevels(levels);

    EXPECT_EQ(levels[1].Index, 1);
    Tower& tower = levels[1].Towers[1];
    EXPECT_EQ(tower.Index, 1);
    EXPECT_EQ(tower.Parent, &levels[1]);
    Floor& linked = tower.Floors[1];
    EXPECT_EQ(linked.Index, 1);
    EXPECT_EQ(linked.Parent, &tower);
    EXPECT_EQ(linked.Objs[1].Index, 1);
    EXPECT_EQ(linked.Objs[1].Parent, &linked);
    Floor& linkedChild = linked.floorChilds[1];
    EXPECT_EQ(linkedChild.Index, 1);
    EXPECT_EQ(linkedChild.Parent, &tower);  // the tower, not the enclosing floor
    ASSERT_EQ(linkedChild.RequiredFloor.size(), 1u);
    // Index 1 means the tower's top-level Floors[1], here the floor that encloses this child, and
    // not an entry in the list of child floors.
    EXPECT_EQ(linkedChild.RequiredFloor[0], &tower.Floors[1]);
    EXPECT_EQ(linkedChild.Objs[0].Parent, &linkedChild);
}

TEST(LinkLevels, RequiredFloorOutsideTheTowerIsRefusedAndNothingIsLinked) {
    // The tower has two floors, so 0 and 1 are the valid indexes; 2 is one past the end and -1
    // lies below the start.
    for (int32_t bad : {2, -1}) {
        std::vector<Level> levels(1);
        Floor floor = FloorOf({});
        floor.floorChilds = {FloorOf({})};
        floor.floorChilds[0].RequiredFloorIndex = {bad};
        levels[0].Towers = {TowerOf({FloorOf({}), floor})};
        // A marker: linking would overwrite 7 with 0, so finding it intact shows that the check
        // runs before the first write.
        levels[0].Index = 7;
        EXPECT_NE(FindLinkProblem(levels).find("Levels[0].Towers[0].Floors[1].floorChilds[0]"),
                  std::string::npos);
        EXPECT_THROW(LinkLevels(levels), std::out_of_range);
        EXPECT_EQ(levels[0].Index, 7);
        EXPECT_EQ(levels[0].Towers[0].Parent, nullptr);
    }
}

}  // namespace
