#include "model/player_data_repair.h"

#include <gtest/gtest.h>

using namespace ps;
using namespace ps::Data;

namespace {

PlayerData NewPlayer() {
    PlayerData p;
    p.SkinsOwned = p.ArmorsOwned = p.WeaponsOwned = {"Default"};
    p.SelectedSkin = p.SelectedArmor = p.SelectedWeapon = "Default";
    p.canPlayMusic = p.canPlaySFX = p.canVibrate = true;
    return p;
}

TEST(PlayerDataRepair, EachBadMemberIsRepairedOnItsOwnAndTheRestIsKept) {
    const RepairedPlayerData read = ReadPlayerDataRepairing(
        R"({"Gold":1e309,"Diamond":4,"SkinsOwned":["Default",7,"Ninja"],"ArmorsOwned":"all",)"
        R"("AdsWatched":[{"Id":"Robot","Count":2.5},{"Id":5,"Count":1}],"SelectedSkin":"Ninja","level":12,)"
        R"("unlockedLevels":[3,4.0,1e400],"freeSpinTime":-5,"canVibrate":1,"canPlaySFX":false})",
        NewPlayer());
    const PlayerData& p = read.record;
    EXPECT_EQ(p.Gold, 0) << "a number no double holds";
    EXPECT_EQ(p.Diamond, 4);
    EXPECT_EQ(p.SkinsOwned, (std::vector<std::string>{"Default", "Ninja"}));
    EXPECT_EQ(p.ArmorsOwned, std::vector<std::string>{"Default"})
        << "a text for a list: the new player's list";
    ASSERT_EQ(p.AdsWatched.size(), 1u);
    EXPECT_EQ(p.AdsWatched[0].Id, "Robot");
    EXPECT_EQ(p.AdsWatched[0].Count, 2);
    EXPECT_EQ(p.SelectedSkin, "Ninja");
    EXPECT_EQ(p.level, 12);
    EXPECT_EQ(p.unlockedLevels, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(p.freeSpinTime, 0);
    EXPECT_TRUE(p.canVibrate);
    EXPECT_FALSE(p.canPlaySFX);
    EXPECT_EQ(read.repairs.size(), 9u);
    for (const std::string& line : read.repairs) EXPECT_FALSE(line.empty());
    EXPECT_EQ(read.repairs.front(), R"(Gold "1e309" cannot be read; it became 0)");
}

TEST(PlayerDataRepair, SoundRecordsIncludingNegativeBalancesNeedNoRepair) {
    for (const char* text :
         {R"({"Gold":-99999,"Diamond":-3,"level":4})", R"({})", R"({"future":{"x":[1e999]}})"}) {
        const RepairedPlayerData read = ReadPlayerDataRepairing(text, NewPlayer());
        EXPECT_TRUE(read.repairs.empty()) << text;
    }
    EXPECT_EQ(ReadPlayerDataRepairing(R"({"Gold":-99999})", NewPlayer()).record.Gold, -99999);
    for (const char* text : {"[1,2]", "{\"Gold\":", "7"})
        EXPECT_THROW(ReadPlayerDataRepairing(text, NewPlayer()), json::JsonReadError) << text;
}

}  // namespace
