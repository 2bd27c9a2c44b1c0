#include "model/documents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/assets_dir.h"
#include "support/read_all.h"

using namespace ps;

using namespace Data;
using namespace Data::Config;

namespace {

InteractObj NamedObj(std::string id, InteractObjType type, GamePointMath math, float point) {
    InteractObj obj;
    obj.PrefabId = std::move(id);
    obj.Type = type;
    obj.GamePoint = GamePoint{math, point};
    return obj;
}

// A catalog with every field away from its constructed value.
GameData FullCatalog() {
    GameData data;
    data.VersionId = "7";
    data.characterSkins = {CharacterSkin{"Ninja", GameMoney{GameCurrencyType::Gold, 500}}};
    Level level;
    level.Target = LevelTarget::Enemy | LevelTarget::Treasure;
    level.PrefabId = "level_a";
    level.StartPoint = 10.5f;
    level.HasStartWeapon = false;
    level.StartWeapon1Point = GamePoint{GamePointMath::Mul, 2};
    level.StartWeapon2Point = GamePoint{GamePointMath::Add, 0.1f};
    level.UnlockCost = GameMoney{GameCurrencyType::RewardedAds, 1};
    level.boss.hasBoss = true;
    level.boss.bossObj = NamedObj("boss_dragon", InteractObjType::Boss, GamePointMath::Sub, 999);
    level.Rewards = {GameMoney{GameCurrencyType::Gold, 100}, GameMoney{GameCurrencyType::Diamond, 2}};
    Floor child;
    child.PrefabId = "side_floor";
    child.location = FloorLocation::Right;
    child.Objs = {NamedObj("enemy", InteractObjType::Enemy, GamePointMath::Add, 3)};
    child.RequiredFloorIndex = {0};
    Floor floor;
    floor.PrefabId = "normal_floor";
    floor.Returnable = true;
    floor.DestroyAfterClear = false;
    floor.hasGate = true;
    floor.location = FloorLocation::Left;
    floor.Objs = {NamedObj("trap", InteractObjType::Trap, GamePointMath::Div, 2),
                  NamedObj("key", InteractObjType::Key, GamePointMath::Log, 0)};
    floor.RequiredFloorIndex = {0, 0};
    floor.weaponBonus = {NamedObj("sword", InteractObjType::Weapon, GamePointMath::Pow2, 0)};
    floor.floorChilds = {child};
    Tower tower;
    tower.PrefabId = "tower_b";
    tower.Floors = {Floor{}, floor};
    level.Towers = {Tower{}, tower};
    data.Levels = {level, Level{}};
    data.luckyWheelData = {ConfigLuckyWheelData{3, LuckyWheelSlotType::Skin, 10, 0, "Ninja"}};
    return data;
}

// Pins the whole player record as one string, so member order, spacing and number format are all
// part of the check. ItemsOwned and canPlaySFX are left untouched on purpose: they must still be
// written, as an empty array and as false.
TEST(PlayerRecord, WrittenAsOneCompactObjectInStoredOrder) {
    PlayerData p;
    p.Gold = 1250;
    p.Diamond = -3;
    p.SkinsOwned = {"Default", "Ninja"};
    p.ArmorsOwned = {"Default"};
    p.WeaponsOwned = {"Default"};
    p.AdsWatched = {AdsWatched{"Ninja", 2}};
    p.SelectedSkin = "Ninja";
    p.SelectedArmor = "Default";
    p.SelectedWeapon = "Default";
    p.SelectedWeaponType = 1;
    p.level = 12;
    p.unlockedLevels = {4, 9};
    // The value is above 2 to the power 53 and not a multiple of the 128 step that doubles have at
    // this size, so passing it through a double at either end would change its last digits.
    p.freeSpinTime = 638712345678901234;
    p.canPlayMusic = true;
    p.canVibrate = true;
    const std::string expected =
        R"({"Gold":1250,"Diamond":-3,"ItemsOwned":[],"SkinsOwned":["Default","Ninja"],"ArmorsOwned":["Default"],)"
        R"("WeaponsOwned":["Default"],"AdsWatched":[{"Id":"Ninja","Count":2}],"SelectedSkin":"Ninja",)"
        R"("SelectedArmor":"Default","SelectedWeapon":"Default","SelectedWeaponType":1,"level":12,)"
        R"("unlockedLevels":[4,9],"freeSpinTime":638712345678901234,"canPlayMusic":true,"canPlaySFX":false,)"
        R"("canVibrate":true})";
    EXPECT_EQ(WritePlayerData(p), expected);
    // Starts from the text instead of the record, which covers the reader: a member it dropped
    // would fall back to its default and change the second text.
    EXPECT_EQ(WritePlayerData(ReadPlayerData(expected)), expected);
}

TEST(PlayerRecord, MissingMembersKeepTheConstructedValues) {
    // The text also holds a member the record does not know, with an object as its value. The
    // reader has to skip the nested value whole and go on without an error.
    const auto p = ReadPlayerData(R"({"Gold":5,"canPlayMusic":true,"futureField":{"x":1}})");
    EXPECT_EQ(p.Gold, 5);
    EXPECT_TRUE(p.canPlayMusic);
    EXPECT_FALSE(p.canVibrate);
    EXPECT_TRUE(p.SkinsOwned.empty());
    EXPECT_EQ(p.SelectedSkin, "");
    EXPECT_EQ(p.freeSpinTime, 0);
}

TEST(LevelDocument, RoundTripKeepsEveryStoredField) {
    const auto text = WriteGameData(FullCatalog());
    // Proves only that reading and writing agree with each other; a mistake made the same way in
    // both would pass, which is why literal fragments are checked below.
    EXPECT_EQ(WriteGameData(ReadGameData(text)), text);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Amounts are integers and print as 500, while points are floats and keep a decimal part, as
    // in 2.0.
    EXPECT_EQ(text.rfind(
                  R"({"VersionId":"7","characterSkins":[{"Id":"Ninja","Cost":{"Type":1,"Amount":500}}],)"
                  R"("Levels":[{"Target":5,"PrefabId":"level_a","StartPoint":10.5,"HasStartWeapon":false,)"
                  R"("StartWeapon1Point":{"Math":2,"Point":2.0},"StartWeapon2Point":{"Math":0,"Point":0.1},)",
                  0),
              0u);
    EXPECT_NE(
        text.find(R"({"PrefabId":"normal_floor","Returnable":true,"DestroyAfterClear":false,"hasGate":true,)"
                  R"("location":1,"Objs":[{"PrefabId":"trap","Type":2,"GamePoint":{"Math":3,"Point":2.0}},)"),
        std::string::npos);
    // The fragment ends with the bracket of the array and the brace of the root, so it also shows
    // that luckyWheelData is written last.
    EXPECT_NE(
        text.find(R"("luckyWheelData":[{"id":3,"slotType":1,"weight":10,"goldAmount":0,"skinId":"Ninja"}]})"),
        std::string::npos);
    // These members exist for play and must not reach the file. The quotes belong to the search:
    // without the closing one, RequiredFloor would be found inside the stored RequiredFloorIndex.
    for (const char* runTime : {"\"Index\"", "\"GO\"", "\"Parent\"", "\"RequiredFloor\""})
        EXPECT_EQ(text.find(runTime), std::string::npos) << runTime;
}

TEST(LevelDocument, OmittedMembersKeepTheRecordDefaults) {
    // Every level of nesting carries just the array leading to the next, down to an empty object,
    // so each record on the way has to fill in its own defaults.
    const auto data = ReadGameData(R"({"Levels":[{"Towers":[{"Floors":[{"Objs":[{}]}]}]}]})");
    // A fatal check, because the lines below index into the arrays and would read out of bounds if
    // the level were absent.
    ASSERT_EQ(data.Levels.size(), 1u);
    const Level& level = data.Levels[0];
    EXPECT_TRUE(level.HasStartWeapon);
    EXPECT_FALSE(level.boss.hasBoss);
    const Floor& floor = level.Towers[0].Floors[0];
    EXPECT_TRUE(floor.DestroyAfterClear);
    EXPECT_FALSE(floor.Returnable);
    EXPECT_EQ(floor.location, FloorLocation::Center);
    EXPECT_EQ(floor.Objs[0].Type, InteractObjType::Enemy);
    EXPECT_EQ(floor.Objs[0].GamePoint.Math, GamePointMath::Add);
}

TEST(LevelDocument, EveryTruncationIsRefusedCleanly) {
    const auto text = WriteGameData(FullCatalog());
    // Runs through each proper prefix, from the empty text at n = 0 to the text without its final
    // brace. The view is not zero-terminated at n, so the reader has to stop at the given length;
    // reading on would find the rest of the valid document.
    for (size_t n = 0; n < text.size(); ++n)
        EXPECT_THROW((void)ReadGameData(std::string_view(text).substr(0, n)), ps::json::JsonReadError) << n;
}

// One refused document and the path its error must carry.
struct BadMember {
    const char* text;
    // Object members are joined by dots and array positions are zero-based, so three empty levels
    // before the bad one give Levels[3].
    const char* path;
};

// Adds nothing to the fixture; it exists to give the parameterised cases a suite name.
class BadLevelDocument : public testing::TestWithParam<BadMember> {};

TEST_P(BadLevelDocument, NamesTheMember) {
    try {
        (void)ReadGameData(GetParam().text);
        // Reached only if the read succeeded. FAIL records the failure and returns from the test,
        // so it does not end up in the handler below.
        FAIL() << "accepted " << GetParam().text;
    } catch (const ps::json::JsonReadError& e) {
        EXPECT_EQ(e.Path(), GetParam().path) << e.what();
    }
}

// Several cases sit just past an accepted range: currency type 6 is refused while 5 is used in the
// shop test, and slot type 2 while 1 is Skin. The amount 4294967296 is 2 to the power 32, too
// large for a 32-bit integer. The others give a wrong JSON kind, such as a number in quotes or
// null for an object, which must not be converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelDocument,
    testing::Values(
        BadMember{R"({"Levels":[{},{},{},{"Towers":[{"Floors":[{},{},{"Objs":[{},{"Type":8}]}]}]}]})",
                  "Levels[3].Towers[0].Floors[2].Objs[1].Type"},
        BadMember{R"({"Levels":[{"Target":8}]})", "Levels[0].Target"},
        BadMember{R"({"Levels":[{"StartWeapon1Point":{"Math":9}}]})", "Levels[0].StartWeapon1Point.Math"},
        BadMember{R"({"Levels":[{"UnlockCost":{"Type":6}}]})", "Levels[0].UnlockCost.Type"},
        BadMember{R"({"Levels":[{"Rewards":[{"Amount":4294967296}]}]})", "Levels[0].Rewards[0].Amount"},
        BadMember{R"({"Levels":[{"Towers":[{"Floors":[{"location":3}]}]}]})",
                  "Levels[0].Towers[0].Floors[0].location"},
        BadMember{R"({"Levels":[{"Towers":[{"Floors":[{"floorChilds":[{"RequiredFloorIndex":["1"]}]}]}]}]})",
                  "Levels[0].Towers[0].Floors[0].floorChilds[0].RequiredFloorIndex[0]"},
        BadMember{R"({"Levels":[{"boss":null}]})", "Levels[0].boss"},
        BadMember{R"({"Levels":[{"HasStartWeapon":"true"}]})", "Levels[0].HasStartWeapon"},
        BadMember{R"({"Levels":[{"StartPoint":"10"}]})", "Levels[0].StartPoint"},
        BadMember{R"({"VersionId":1})", "VersionId"},
        BadMember{R"({"luckyWheelData":[{"slotType":2}]})", "luckyWheelData[0].slotType"},
        BadMember{R"({"Levels":{}})", "Levels"}));

// Guards against a limit on array length or a cost that grows badly with the number of elements.
TEST(LevelDocument, HugeArrayOfLevelsIsRead) {
    std::string text = R"({"Levels":[)";
    // The comma goes before each element but the first, since JSON allows no trailing comma.
    for (int i = 0; i < 50000; ++i) text += i ? ",{}" : "{}";
    text += "]}";
    EXPECT_EQ(ReadGameData(text).Levels.size(), 50000u);
}

// The shop puts VersionId after its lists, whereas the level catalog starts with it, so the two
// orders must not be unified.
TEST(ShopDocument, RoundTripWithVersionLast) {
    ShopData shop;
    shop.Skins = {ShopSkinItem{"Default", GameMoney{}, true},
                  ShopSkinItem{"Ninja", {GameCurrencyType::Spin, 0}, false}};
    shop.Armors = {ShopArmorItem{"Plate", {GameCurrencyType::Gold, 900}, false}};
    shop.Weapons = {ShopWeaponItem{"Axe", {GameCurrencyType::RewardedAds, 3}, false}};
    shop.VersionId = "7";
    const auto text = WriteShopData(shop);
    EXPECT_EQ(text,
              R"({"Skins":[{"Id":"Default","Cost":{"Type":0,"Amount":0},"Unlocked":true},)"
              R"({"Id":"Ninja","Cost":{"Type":5,"Amount":0},"Unlocked":false}],)"
              R"("Armors":[{"Id":"Plate","Cost":{"Type":1,"Amount":900},"Unlocked":false}],)"
              R"("Weapons":[{"Id":"Axe","Cost":{"Type":4,"Amount":3},"Unlocked":false}],"VersionId":"7"})");
    EXPECT_EQ(WriteShopData(ReadShopData(text)), text);
    // Enumerations are checked at the lower end too: -1 must not be cast into a currency.
    EXPECT_THROW((void)ReadShopData(R"({"Weapons":[{"Cost":{"Type":-1}}]})"), ps::json::JsonReadError);
}

TEST(OtherCatalogs, DefaultsAndRoundTrips) {
    // The castle gives none of its five tuning numbers, so the values checked below are the
    // record's defaults. Floor type 2 reads as Gold, the last accepted one, as the 3 further down
    // is refused.
    const auto castles =
        ReadCastleSOData(R"({"castles":[{"Id":"c1","floorData":[{"Id":"0","floorType":2,"amount":50}]}]})");
    ASSERT_EQ(castles.castles.size(), 1u);
    const auto& castle = castles.castles[0];
    EXPECT_EQ(castle.timeBlackManCollectGold, 40);
    EXPECT_EQ(castle.maxFemale, 4);
    EXPECT_EQ(castle.maxBlackMan, 2);
    EXPECT_EQ(castle.maxRandomBlackMan, 5);
    EXPECT_EQ(castle.timeAppearBlackMan, 20);
    EXPECT_EQ(castle.floorData[0].floorType, FloorType::Gold);
    // The first write already contains the filled-in defaults, so the comparison is between two
    // complete texts and not with the short input.
    EXPECT_EQ(WriteCastleSOData(ReadCastleSOData(WriteCastleSOData(castles))), WriteCastleSOData(castles));
    EXPECT_THROW((void)ReadCastleSOData(R"({"castles":[{"floorData":[{"floorType":3}]}]})"),
                 ps::json::JsonReadError);

    // The first item leaves out star and gets 5, the second gives its own; a default applied after
    // reading would overwrite the 2.
    const auto challenges = ReadChallengeData(R"({"items":[{"level":4},{"level":9,"star":2}]})");
    EXPECT_EQ(challenges.items[0].star, 5);
    EXPECT_EQ(challenges.items[1].star, 2);
    EXPECT_EQ(WriteChallengeData(ReadChallengeData(WriteChallengeData(challenges))),
              WriteChallengeData(challenges));

    SkinDictionary skins;
    skins.collections = {SkinData{"Ninja", "ninja_mat", ps::Color{0.1f, 0.2f, 0.3f, 1}}};
    const auto again = ReadSkinDictionary(WriteSkinDictionary(skins));
    // Exact float equality holds only if the written digits are enough to restore each colour
    // component bit for bit.
    EXPECT_EQ(again.GetPrimaryColor("Ninja"), (ps::Color{0.1f, 0.2f, 0.3f, 1}));
    // Lookup is case-sensitive, and an unknown id gives black instead of an error.
    EXPECT_EQ(again.GetPrimaryColor("ninja"), ps::Color::Black());
    // Stops the test on a null pointer, since the next line dereferences it. Null is also the
    // normal answer for an unknown id, as the last lookup shows.
    ASSERT_NE(again.GetSkinMaterial("Ninja"), nullptr);
    EXPECT_EQ(*again.GetSkinMaterial("Ninja"), "ninja_mat");
    EXPECT_EQ(again.GetSkinMaterial("Nope"), nullptr);

    ConfigLuckyWheel wheel;
    wheel.collections = {ConfigLuckyWheelData{0, LuckyWheelSlotType::Gold, 5, 200, ""}};
    EXPECT_EQ(WriteConfigLuckyWheel(ReadConfigLuckyWheel(WriteConfigLuckyWheel(wheel))),
              WriteConfigLuckyWheel(wheel));
}

}  // namespace

namespace {

std::string CatalogText(const std::string& name) {
    return ps::test::ReadAll(ps::test::AssetsDir() / "catalog" / name);
}

}  // namespace

// Two routes lead to the same text: the Write functions, and building a JSON value that the
// library dumps. Whoever changes a record's members or their order has to keep both in step.
TEST(Documents, WrittenAsTheLibraryDumpsThem) {
    const GameData levels = ReadGameData(CatalogText("levels.json"));
    // Without this, a catalog with no levels would let the comparison below pass while checking
    // next to nothing.
    ASSERT_FALSE(levels.Levels.empty());
    EXPECT_EQ(WriteGameData(levels), ps::json::Dump(ps::json::ToJson(levels)));
    const ShopData shop = ReadShopData(CatalogText("shop.json"));
    EXPECT_EQ(WriteShopData(shop), ps::json::Dump(ps::json::ToJson(shop)));

    // The second skin contains a quotation mark, so the string escaping of both routes is compared
    // as well.
    PlayerData p = ReadPlayerData(
        R"({"Gold":7,"SkinsOwned":["Default","Ni\"nja"],"AdsWatched":[{"Id":"x","Count":2}],"level":3})");
    std::string kept;
    // This overload fills a string owned by the caller, which lets one buffer serve repeated
    // saves.
    WritePlayerData(p, kept);
    EXPECT_EQ(kept, ps::json::Dump(ps::json::ToJson(p)));
    p.Gold = 1000000;
    WritePlayerData(p, kept);  // refilled, not appended
    EXPECT_EQ(kept, WritePlayerData(p));
}
