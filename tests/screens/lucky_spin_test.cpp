// The lucky wheel's weighted draw, its prizes and the free spin's countdown.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "data/economy_ads.h"
#include "platform/time/local_clock.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "screens/lobby/main_screen.h"
#include "screens/spin/lucky_spin_screen.h"
#include "screens/spin/lucky_spin_screen_look.h"
#include "screens/spin/lucky_wheel.h"
#include "screens/spin/lucky_wheel_slot.h"
#include "screens/widgets/animated_ui_button.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

using ps::LuckyWheel;
using Slot = LuckyWheelSlotType;

// Checks the wheel at two levels: first the plain functions that turn a draw into a slot and a
// slot into a prize, then the whole screen with its buttons, countdown, sounds and rewards. The
// screen tests replace the local clock and the ads, so that the countdown moves only when a test
// adds to its time and an advertisement counts as watched only when the test says so. The wheel's
// turning follows the runner's stepped frames instead. Prize weights are chosen to keep the skin
// out of the draw or to make it nearly certain.
TEST(LuckyWheelDraw, AtMostWalksTheWeights) {
    using W = std::array<int32_t, 8>;
    const W ones{1, 1, 1, 1, 1, 1, 1, 1};
    const W zeros{};
    // The running sums are 30, 35, 55, 60, 70, 75, 80 and 100, and a draw takes the first slot
    // whose sum is not below it. So 30 still belongs to slot 0 and 31 to slot 1, while 80 gives
    // slot 6 and 81 slot 7. With all weights zero the first sum already matches draw 0.
    const W table{30, 5, 20, 5, 10, 5, 5, 20};  // the game's prize table, 100 in all
    const struct {
        W weights;
        int32_t draw;
        int slot;
    } cases[] = {
        {ones, 0, 0},   {ones, 1, 0},   {ones, 2, 1},   {ones, 3, 2},   {ones, 6, 5},
        {ones, 7, 6},   {zeros, 0, 0},  {table, 0, 0},  {table, 30, 0}, {table, 31, 1},
        {table, 35, 1}, {table, 36, 2}, {table, 80, 6}, {table, 81, 7}, {table, 99, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LuckyWheel::SlotForDraw(c.weights, c.draw), c.slot) << "draw " << c.draw;
}

TEST(LuckyWheelDraw, OwnedSkinsGiveWayToTheLastPrize) {
    const std::vector<ConfigLuckyWheelData> table{
        {0, Slot::Gold, 1, 100, ""}, {1, Slot::Skin, 1, 0, "Viking"}, {2, Slot::Gold, 1, 50, ""}};
    EXPECT_EQ(LuckyWheel::PrizeFor(table, 1, {})->skinId, "Viking");
    // Compares addresses, which shows that the result points into the table passed in. An owned
    // skin is replaced by the last entry, a gold prize is not affected by owned skins, and an
    // empty table gives null.
    EXPECT_EQ(LuckyWheel::PrizeFor(table, 1, {"Default", "Viking"}), &table[2]);
    EXPECT_EQ(LuckyWheel::PrizeFor(table, 0, {"Viking"}), &table[0]);
    EXPECT_EQ(LuckyWheel::PrizeFor({}, 0, {}), nullptr);
}

struct HeldAds : EconomyAds {
    void ShowInterstitialAds(const std::string&, std::function<void()>, bool, const std::string&) override {}
    void ShowRewardedAds(const std::string& placement, std::function<void()> done, std::function<void()>,
                         const std::string&, bool check) override {
        placements.push_back(placement);
        checks.push_back(check);
        pending.push_back(std::move(done));
    }
    void LogBuyShopItem(const std::string&) override {}
    void LogEquipShopItem(const std::string&) override {}
    std::vector<std::string> placements;
    std::vector<bool> checks;
    std::vector<std::function<void()>> pending;

  private:
    ps::CurrentInstance<EconomyAds> asCurrent{*this};
};

// Eight prizes with the skin at slot 3 and 10 to 80 gold in the others. With weight 0 the gold
// slots weigh 1 each and the running sums are 1, 2, 3, 3, 4, 5, 6, 7, so draw 3 stops at slot 2
// and the skin is never reached. With a positive weight the gold slots weigh nothing.
GameDataAssets Prizes(int32_t skinWeight) {
    GameDataAssets a;
    a.gameData.VersionId = "1";
    a.shopData.Skins = {{"Default", {}, true}, {"Viking", {Data::Config::GameCurrencyType::Spin, 0}, false}};
    for (int i = 0; i < 8; ++i)
        a.gameData.luckyWheelData.push_back(
            i == 3 ? ConfigLuckyWheelData{i, Slot::Skin, skinWeight, 0, "Viking"}
                   : ConfigLuckyWheelData{i, Slot::Gold, skinWeight ? 0 : 1, 10 * (i + 1), ""});
    return a;
}

// Members are initialized before the constructor body runs, so the fixed clock and the held ads
// are in place by the time the screen is built. The clock reads now on every call, and a test
// moves the countdown by adding to it.
class LuckySpinTest : public ps::test::WidgetScene {
  protected:
    explicit LuckySpinTest(int32_t skinWeight = 0) : WidgetScene(Prizes(skinWeight)) {
        ::MainScreen* lobby = &Element("Lobby", {}, {10, 10}).AddComponent<MainScreen>();
        screen = &ps::BuildLuckySpinScreen(canvas->transform(), *lobby, skins);
        screen->gameObject().SetActive(true);
        wheel = screen->luckyWheel;
        Step();
    }
    bool Shown(AnimatedUIButton* button) { return button->gameObject().activeInHierarchy(); }
    bool TimerShown() { return screen->freeSpinTimer.Get()->activeInHierarchy(); }
    // Presses the middle of the button through the real input path, so a covered or disabled
    // button does not react, then steps twice to let the press take effect.
    void Tap(AnimatedUIButton& button) {
        runner.TapAt(ps::ui::RectTransformUtility::LocalPointToScreenPoint(
            ps::ui::EnsureRectTransform(button.gameObject()), {0, 0}));
        Step(2);
    }
    float RestAngle() { return wheel->transform().localEulerAngles().z; }

    int64_t now = ps::LocalClock::FromSeconds(63'900'000'000);  // a day in the year 2025
    ps::ScopedLocalClock clock{[this] { return now; }};
    HeldAds ads;
    SkinDictionary skins{{{"Viking", "skin_viking", ps::Color::Hex(0x8d6e63)}}};
    ps::LuckySpinScreen* screen = nullptr;
    LuckyWheel* wheel = nullptr;
};

TEST_F(LuckySpinTest, AFreeSpinPaysItsSlotAndCountsDownThirtyMinutes) {
    ASSERT_TRUE(Shown(wheel->buttonFreeSpin)) << "a new player has a free spin at once";
    EXPECT_FALSE(TimerShown());
    const int gold = data->PlayerGold();
    Tap(*wheel->buttonFreeSpin);

    EXPECT_FALSE(Shown(wheel->buttonFreeSpin));
    EXPECT_TRUE(TimerShown());
    const int64_t next = now + ps::LocalClock::FromSeconds(int64_t{30} * 60);
    EXPECT_EQ(screen->timeEnd(), next);
    EXPECT_EQ(data->FreeSpinTime(), 0) << "the record takes the spin with its prize";
    EXPECT_FALSE(wheel->buttonAdsSpin->interactable()) << "the other button is dimmed while the wheel turns";
    EXPECT_TRUE(wheel->IsSpinning());
    now += ps::LocalClock::FromSeconds(1);
    Step();
    EXPECT_EQ(screen->lbTime->text(), "29m 59s");

    ASSERT_TRUE(runner.RunUntil([&] { return !wheel->IsSpinning(); }, 6));
    const int slot = wheel->intendedSlot();
    EXPECT_EQ(data->PlayerGold(), gold + 10 * (slot + 1));
    EXPECT_EQ(data->FreeSpinTime(), next);
    const Data::PlayerData saved = Data::ReadPlayerData(prefs.GetString("PlayerData"));
    EXPECT_EQ(saved.freeSpinTime, next);
    EXPECT_EQ(saved.Gold, data->PlayerGold());
    EXPECT_NEAR(std::fmod(RestAngle() + 0.5f, 45.0f) - 0.5f, 0, 0.05f)
        << "at rest on a slot: " << RestAngle();
    EXPECT_NEAR(RestAngle(), 45.0f * static_cast<float>(slot), 0.05f);
    RunFor(0.4f);
    EXPECT_TRUE(wheel->buttonAdsSpin->interactable());
    EXPECT_EQ(wheel->buttonAdsSpin->image()->color(), ps::Color::White());

    // A free-spin request while the countdown runs is not possible from the screen; once the moment
    // comes the button is back.
    now += ps::LocalClock::FromSeconds(int64_t{30} * 60);
    Step();
    EXPECT_TRUE(Shown(wheel->buttonFreeSpin));
    EXPECT_FALSE(TimerShown());
}

TEST_F(LuckySpinTest, TheAdvertisementSpinStartsOnlyWhenWatched) {
    Tap(*wheel->buttonAdsSpin);
    EXPECT_EQ(ads.placements, std::vector<std::string>{"LuckySpin"});
    EXPECT_EQ(ads.checks, std::vector<bool>{false});
    // Time passes with the advertisement still unwatched. The wheel must stand still, and the free
    // spin must stay on offer.
    RunFor(0.5f);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(wheel->buttonFreeSpin->interactable());
    // Plays the part of an advertisement watched to its end.
    ads.pending.front()();
    Step();
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_FALSE(wheel->buttonFreeSpin->interactable());
    EXPECT_EQ(data->FreeSpinTime(), 0) << "an advertisement spin leaves the free spin alone";
    wheel->StartSpin();  // ignored while turning
    ASSERT_TRUE(runner.RunUntil([&] { return !wheel->IsSpinning(); }, 6));
    EXPECT_TRUE(wheel->buttonFreeSpin->interactable());
}

TEST_F(LuckySpinTest, TheTicksSpreadOutAsTheWheelSlows) {
    // A clip made for this test, so that its entries in the backend's log can be told from other
    // sounds. Fifty samples at 1000 per second keep it short.
    wheel->spinWheelSFX = ps::AudioClip::FromFloat("tick", std::vector<float>(50, 0.3f), 1000);  // 0.05 s
    wheel->StartSpin();
    // The moments (stepped real time) at which ticks were played, over the spin and a second after.
    std::vector<double> times;
    size_t heard = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        // The log holds all sounds since the start, so the ticks are counted afresh in each frame
        // and only those beyond heard get a time. The times are therefore exact to one frame.
        size_t ticks = 0;
        for (const auto& e : backend.Entries(ps::SilentBackend::Action::Play))
            if (e.clip == wheel->spinWheelSFX) {
                ++ticks;
                EXPECT_FLOAT_EQ(e.volume, LuckyWheel::kTickVolume);
            }
        for (; heard < ticks; ++heard) times.push_back(runner.engine().time().realtimeSinceStartup);
        Step();
    }
    ASSERT_GE(times.size(), 10u);
    // The ten ticks demanded above make both gaps meaningful: the first is from the fast start,
    // the last from just before the wheel stops.
    const double first = times[1] - times[0], last = times.back() - times[times.size() - 2];
    EXPECT_GT(last, 4 * first) << "the ticks slow down with the wheel";
    EXPECT_LT(times.back() - times.front(), wheel->rotateTime) << "and stop with it";
}

class LuckySpinSkinTest : public LuckySpinTest {
  protected:
    // A weight of 1000 on the skin takes the weight off every gold slot.
    LuckySpinSkinTest() : LuckySpinTest(1000) {}
};

TEST_F(LuckySpinSkinTest, AWonSkinIsGrantedAnnouncedAndThenLeavesTheWheel) {
    auto* skinSlot = wheel->slots[3];
    // Before it is won, the slot shows the skin's picture in the skin's colour and hides its gold
    // text. The end of the test expects the reverse.
    EXPECT_EQ(skinSlot->slotType, Slot::Skin);
    EXPECT_TRUE(skinSlot->iconSkin->gameObject().activeSelf());
    EXPECT_FALSE(skinSlot->goldText->gameObject().activeSelf());
    EXPECT_EQ(skinSlot->iconSkin->color(), ps::Color::Hex(0x8d6e63));

    wheel->FreeSpin();  // slot 3 takes 999 of the 1000 draws (slot 0 keeps draw 0)
    Step();
    ASSERT_TRUE(runner.RunUntil([&] { return !wheel->IsSpinning(); }, 6));
    EXPECT_EQ(wheel->intendedSlot(), 3);
    // Winning adds the skin to the owned ones but does not select it, so the hero still wears
    // Default.
    EXPECT_EQ(data->PlayerSkinsOwned(), (std::vector<std::string>{"Default", "Viking"}));
    EXPECT_EQ(data->PlayerSelectedSkin(), "Default") << "won, not worn";
    ASSERT_TRUE(screen->claimRewardScreen.Get()->activeSelf());
    EXPECT_EQ(screen->labelSkinName->text(), "Viking");
    EXPECT_EQ(screen->labelSkinName->color(), ps::Color::Hex(0x8d6e63));

    // Shown again, the wheel offers the last prize in place of the owned skin.
    screen->gameObject().SetActive(false);
    screen->gameObject().SetActive(true);
    EXPECT_EQ(skinSlot->slotType, Slot::Gold);
    EXPECT_EQ(skinSlot->gold, 80);
    EXPECT_EQ(skinSlot->goldText->text(), "80");
    EXPECT_FALSE(skinSlot->iconSkin->gameObject().activeSelf());
}

}  // namespace
