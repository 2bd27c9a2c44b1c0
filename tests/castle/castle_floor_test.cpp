// Paying for a castle floor: gold at once or over the progress bar, and the advertisement bar that
// fills while the hero stays and drains when it leaves.
#include <gtest/gtest.h>

#include "castle/fill_bar.h"
#include "castle/money_ui_in_castle.h"
#include "castle_fixture.h"
#include "model/documents.h"

namespace ps::test {
namespace {

class CastleFloorPrice : public CastleScene {
  protected:
    // Floor "1" costs 100 gold; `paid` of it is already in the save.
    void ShowWithPaid(int paid, int gold) {
        std::string floors;
        for (int i = 0; i <= 10; ++i)
            floors += std::string(i ? "," : "") + R"({"id":")" + std::to_string(i) + R"(","isLock":)" +
                      (i == 0 ? "false" : "true") + R"(,"value":)" + std::to_string(i == 1 ? paid : 0) + "}";
        prefs.SetString("CastleData", "{\"castle_1\":[" + floors + "]}");
        config.castles.resize(1);
        Show();
        data->AddGold(gold);
    }
};

TEST_F(CastleFloorPrice, GoldFloorsTakeThePriceAtOnceOrMoveTheWholePurseIntoTheFloor) {
    struct Case {
        int paid, gold;
        bool unlocked;
        int goldAfter, valueAfter;
        float barAfter;
    };
    for (const Case c : {Case{40, 70, true, 10, 40, 0.4f}, Case{40, 50, false, 0, 90, 0.9f},
                         Case{0, 0, false, 0, 0, 0.0f}, Case{0, 100, true, 0, 0, 0.0f}}) {
        SCOPED_TRACE("paid " + std::to_string(c.paid) + ", gold " + std::to_string(c.gold));
        ShowWithPaid(c.paid, c.gold);
        CastleFloor& floor = Floor(0, 1);
        ASSERT_TRUE(floor.lockImage->activeSelf());
        EXPECT_NEAR(floor.moneyUI->processCollectGold->fillAmount(), static_cast<float>(c.paid) / 100.0f,
                    1e-5);
        floor.CheckUnlockFloor();
        runner.RunFor(1.0f);
        EXPECT_EQ(!floor.Data()->isLock, c.unlocked);
        EXPECT_EQ(floor.lockImage->activeSelf(), !c.unlocked);
        EXPECT_EQ(data->PlayerGold(), c.goldAfter);
        if (!c.unlocked) {
            EXPECT_EQ(floor.Data()->value, c.valueAfter);
            EXPECT_NEAR(floor.moneyUI->processCollectGold->fillAmount(), c.barAfter, 0.02f);
            EXPECT_NE(Saved().find(R"({"id":"1","isLock":true,"value":)" + std::to_string(c.valueAfter)),
                      std::string::npos);
        } else {
            EXPECT_NE(Saved().find(R"({"id":"1","isLock":false)"), std::string::npos);
            EXPECT_TRUE(floor.decor->activeSelf());
        }
        TearDownScene();
    }
}

TEST_F(CastleFloorPrice, GoldMovesIntoAFloorAFewCommitsASecondAndNeverLeavesOneSideAlone) {
    // Floor "9" costs 900; 600 gold take a long rise (the bar climbs by 1 a second towards 2/3).
    ShowWithPaid(0, 600);
    CastleFloor& floor = Floor(0, 9);
    const size_t before = prefs.commits.size();
    floor.CheckUnlockFloor();
    runner.RunFor(1.5f);
    ASSERT_EQ(data->PlayerGold(), 0);
    EXPECT_EQ(floor.Data()->value, 600);
    const size_t commits = prefs.commits.size() - before;
    EXPECT_GE(commits, 2u);
    EXPECT_LE(commits, 8u) << "at most a few commits a second, not one or two a frame";
    for (size_t i = before; i < prefs.commits.size(); ++i) {
        const int32_t gold = Data::ReadPlayerData(prefs.TextAt(i, "PlayerData")).Gold;
        const std::string castle = prefs.TextAt(i, "CastleData");
        const size_t at = castle.find(R"({"id":"9","isLock":true,"value":)");
        ASSERT_NE(at, std::string::npos);
        const int32_t paid = std::stoi(castle.substr(at + 32));
        EXPECT_EQ(gold + paid, 600) << "commit " << i << ": gold and floor move together";
    }
}

TEST_F(CastleFloorPrice, AFloorPaidInFullIsOneCommitOfGoldAndFloor) {
    ShowWithPaid(40, 70);
    const size_t before = prefs.commits.size();
    Floor(0, 1).CheckUnlockFloor();
    ASSERT_EQ(prefs.commits.size(), before + 1);
    EXPECT_EQ(Data::ReadPlayerData(prefs.TextAt(before, "PlayerData")).Gold, 10);
    EXPECT_NE(prefs.TextAt(before, "CastleData").find(R"({"id":"1","isLock":false)"), std::string::npos);
}

TEST_F(CastleFloorPrice, TheAdvertisementBarFillsInOneSecondAndDrainsWhenTheHeroLeaves) {
    ShowWithPaid(0, 0);
    CastleFloor& floor = Floor(0, 2);
    FillBar& bar = *floor.moneyUI->processWatchAds;
    ASSERT_TRUE(floor.moneyUI->adsContent->activeSelf());
    floor.CheckUnlockFloor();
    runner.RunFor(0.5f);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.03f);
    floor.StopUnlockFloor();
    floor.CheckUnlockFloor();  // ignored while the bar falls
    runner.RunFor(0.25f);
    EXPECT_NEAR(bar.fillAmount(), 0.25f, 0.03f);
    runner.RunFor(0.3f);
    EXPECT_EQ(bar.fillAmount(), 0);
    EXPECT_FALSE(floor.moneyUI->IsProcessing());
    EXPECT_TRUE(floor.Data()->isLock);

    floor.CheckUnlockFloor();
    runner.RunFor(1.1f);
    // Full: the advertisement is asked for (none in this scene unlocks at once; without a network the
    // floor stays locked and the no-ads notice opens).
    EXPECT_EQ(bar.fillAmount(), 1);
    EXPECT_FALSE(floor.moneyUI->IsProcessing());
}

}  // namespace
}  // namespace ps::test
