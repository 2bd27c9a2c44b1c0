// The screen flow without a level session: screen states under the fade, the ad requests of the
// flow's buttons, and the lobby's small dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/tracking_manager.h"
#include "data/economy_ads.h"
#include "model/ad_placements.h"
#include "platform/i18n/strings.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/dialogs/select_start_weapon_screen.h"
#include "screens/dialogs/ui_unlock_level.h"
#include "screens/hud/auto_hide_ui.h"
#include "screens/hud/objective_key.h"
#include "screens/lobby/main_screen.h"
#include "screens/lobby/settings_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/transition_screen.h"
#include "support/assets_dir.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

// The ad policy as the flow sees it: notes every request and completes it when `fill` is set.
class RecordingAds : public EconomyAds {
  public:
    void ShowInterstitialAds(const std::string& adPlacement, std::function<void()> onCompleted, bool,
                             const std::string& adsType) override {
        // The entry is the kind, the placement and the ad type joined by spaces, as in
        // "interstitial LoseRestart Continue". Completion happens inside the call and does not
        // depend on fill, so the flow has moved on by the time the caller gets control back.
        requests.push_back("interstitial " + adPlacement + " " + adsType);
        onCompleted();
    }
    void ShowRewardedAds(const std::string& adPlacement, std::function<void()> onAdsCompletedEvent,
                         std::function<void()> onErrorEvent, const std::string&, bool) override {
        // The request is noted before its outcome is decided, so refused requests are counted too.
        // One callback at most runs: completion when fill is set, otherwise the error callback,
        // which may be empty and is therefore checked first.
        requests.push_back("rewarded " + adPlacement);
        if (fill)
            onAdsCompletedEvent();
        else if (onErrorEvent)
            onErrorEvent();
    }
    void LogBuyShopItem(const std::string&) override {}
    void LogEquipShopItem(const std::string&) override {}

    std::vector<std::string> requests;
    bool fill = true;

  private:
    ps::CurrentInstance<EconomyAds> asCurrent{*this};
};

class ScreenFlowTest : public ps::test::WidgetScene {
  protected:
    ScreenFlowTest() {
        runner.scene().CreateObject("Tracking", nullptr, [this](ps::GameObject& o) {
            tracking = &o.AddComponent<TrackingManager>();
            tracking->SetPreferences(prefs);
        });
        tracking->LogAdPromote.Add(
            [this](const std::string& placement, const std::string&, int) { promotes.push_back(placement); });
        tracking->LogMissionSkip.Add([this](const std::string& mode, int) { skips.push_back(mode); });
    }

    UIManager& MakeUI(int playerLevel = 0) {
        // The level is set before the UIManager is created, so the lobby comes up in the state for
        // that level. The frame that follows lets the screens get built before a test looks at
        // them.
        data->ReachLevel(playerLevel);
        ui = &runner.scene().CreateObject("UIManager").AddComponent<UIManager>();
        Step();
        return *ui;
    }
    // A reference whose object is gone counts as switched off, so a false result does not prove
    // that the object still exists.
    bool On(const ps::ObjectRef& object) const { return object.Get() && object.Get()->activeSelf(); }
    bool LobbyOn() const { return ui->mainScreen->gameObject().activeSelf(); }
    /// Runs until the fade has covered the screen and gone again.
    void PassTransition() {
        // A fatal assertion leaves just this helper and not the calling test, so after a timeout
        // the test goes on and its own checks fail as well.
        ASSERT_TRUE(runner.RunUntil([&] { return !ui->transitionScreen->IsTransitioning(); }, 5));
    }

    RecordingAds ads;
    TrackingManager* tracking = nullptr;
    std::vector<std::string> promotes;
    std::vector<std::string> skips;
    UIManager* ui = nullptr;
};

TEST(ObjectiveKey, EveryTargetReadsAsOneSentenceInEnglishAsDesigned) {
    const i18n::Strings strings(ps::test::AssetsDir() / "i18n");
    using T = LevelTarget;
    const struct {
        LevelTarget target;
        bool boss;
        const char* text;
    } cases[] = {
        {T::Enemy | T::Treasure, false, "Kill All Enemies And Find All Treasures"},
        {T::Enemy | T::Ally | T::Treasure, true, "Kill The Boss And Seduce girls And Find All Treasures"},
        {T::Treasure, false, "Find All Treasures"},
        {T::Ally, true, "Seduce girls"},
    };
    for (const auto& c : cases) EXPECT_EQ(strings.Text(ObjectiveKey(c.target, c.boss)), c.text);
    EXPECT_EQ(ObjectiveKey(LevelTarget{}, true), "");
    // Every combination of flags has its own sentence (the table check holds every language to English).
    for (int flags = 1; flags < 8; ++flags)
        for (bool boss : {false, true}) {
            const std::string key = ObjectiveKey(static_cast<LevelTarget>(flags), boss);
            EXPECT_TRUE(strings.Has(key)) << key;
            EXPECT_EQ(strings.Text(key).find(" And ") == std::string::npos, (flags & (flags - 1)) == 0)
                << key;
        }
}

// The first argument tells whether the level is one without ads, the second whether it is a
// challenge. By default an object hides on levels without ads, and a challenge makes no
// difference. A reverse flag turns its rule round, so the object appears in the very case where it
// would have been hidden and is hidden in the others.
TEST(AutoHideUI, ShowsByLevelKind) {
    AutoHideUI defaults;
    EXPECT_FALSE(defaults.ShouldShow(true, false));
    EXPECT_TRUE(defaults.ShouldShow(false, false));
    EXPECT_TRUE(defaults.ShouldShow(false, true));
    AutoHideUI challengeOnly;
    challengeOnly.hideOnNoAdsLevel = false;
    challengeOnly.hideOnChallenge = true;
    challengeOnly.reverseHideOnChallenge = true;
    EXPECT_TRUE(challengeOnly.ShouldShow(true, true));
    EXPECT_FALSE(challengeOnly.ShouldShow(false, false));
    AutoHideUI onlyNoAds;
    onlyNoAds.reverseHideOnNoAdsLevel = true;
    EXPECT_TRUE(onlyNoAds.ShouldShow(true, false));
    EXPECT_FALSE(onlyNoAds.ShouldShow(false, false));
}

TEST_F(ScreenFlowTest, StartsInTheLobbyWithTheCastleLockedBelowLevelIndexFive) {
    MakeUI(4);
    // The concrete singleton and the ScreenFlow interface must lead to the same object, since
    // callers may use either one.
    EXPECT_EQ(UIManager::Instance(), ui);
    EXPECT_EQ(ps::Current<ScreenFlow>(), ui);
    EXPECT_TRUE(LobbyOn());
    for (const ps::ObjectRef* off : {&ui->ingameHUD, &ui->victoryScreen, &ui->loseScreen, &ui->ground,
                                     &ui->noAdsPanel, &ui->castleScreen})
        EXPECT_FALSE(On(*off));
    EXPECT_FALSE(ui->mainScreen->castleUnlocked());
    EXPECT_TRUE(ui->mainScreen->textUnlockCastle->gameObject().activeSelf());
}

TEST_F(ScreenFlowTest, FromLevelIndexFiveTheCastleButtonIsUnlockedAndOpensTheCastleUnderTheFade) {
    // Level index 5 is the first one with the castle open; the test before this one checks index
    // 4, the last locked one, so the two together pin the border.
    MakeUI(5);
    ASSERT_TRUE(ui->mainScreen->castleUnlocked());
    EXPECT_FALSE(ui->mainScreen->textUnlockCastle->gameObject().activeSelf());
    // The call starts the fade and changes no screen yet. The swap happens while the picture is
    // covered, so the lobby is checked once right after the call and once after the fade has
    // passed.
    ui->ShowCastleMap();
    EXPECT_TRUE(LobbyOn()) << "the lobby stays until the screen is covered";
    PassTransition();
    EXPECT_FALSE(LobbyOn());
    EXPECT_TRUE(On(ui->castleScreen));
    EXPECT_TRUE(On(ui->ground));

    ui->BackToStart(false);
    PassTransition();
    EXPECT_TRUE(LobbyOn());
    EXPECT_FALSE(On(ui->ground));
}

// The two result screens are switched at once, without a fade, so the checks follow the calls
// directly and no frame is run in between.
TEST_F(ScreenFlowTest, VictoryAndLoseScreensSwitchTheGroundAndHudOffAndKeepTheirAnswers) {
    MakeUI(3);
    ui->MultiplyReward();  // no victory yet: nothing to call
    std::vector<bool> answers;
    ui->ShowInGameHUD();
    ui->ShowVictoryScreen([&](bool multiply) { answers.push_back(multiply); });
    EXPECT_TRUE(On(ui->victoryScreen));
    EXPECT_FALSE(On(ui->ingameHUD));
    EXPECT_FALSE(On(ui->ground));
    // The answer callback is kept after its first use: both reward calls reach it, the first with
    // true and the second with false.
    ui->MultiplyReward();
    ui->StandardReward();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    ui->ShowLoseScreen(true, 7);
    EXPECT_TRUE(On(ui->loseScreen));
    EXPECT_TRUE(ui->showingChallengeLose());
    EXPECT_EQ(ui->lostChallengeLevel(), 7);
    // The list holds one offer for each of the three screens in the order they were shown: the
    // HUD, the victory screen and the lose screen. Creating the UI adds none, as the start weapon
    // test shows with its single entry.
    EXPECT_EQ(promotes, (std::vector<std::string>{AdPlacements::GameStart, AdPlacements::WinMultiply,
                                                  AdPlacements::LoseSkip}));
}

TEST_F(ScreenFlowTest, SkippingToLevelIndexFiveOpensTheCastleAndLaterSkipsStartTheNextLevel) {
    MakeUI(4);
    ui->SkipLevel();
    EXPECT_EQ(ads.requests, (std::vector<std::string>{"rewarded GameSkip"}));
    EXPECT_EQ(data->GetLevel(), 5);
    PassTransition();
    EXPECT_TRUE(On(ui->castleScreen));

    ui->BackToStart(false);
    PassTransition();
    ui->SkipLevel();
    PassTransition();
    EXPECT_EQ(data->GetLevel(), 6);
    EXPECT_FALSE(LobbyOn());
    EXPECT_TRUE(On(ui->ground));
    EXPECT_EQ(skips.size(), 2u) << "each skip reaches the level funnel";
}

TEST_F(ScreenFlowTest, AnUnavailableRewardedAdLeavesEverythingAsItWas) {
    MakeUI(3);
    ads.fill = false;
    ui->SkipLevel();
    ui->ResetLevelFromHUD();
    // A wrongly started fade would need some frames to change the screens. Running 60 of them
    // makes sure that the unchanged state is final and not merely one that has yet to change.
    Step(60);
    EXPECT_EQ(data->GetLevel(), 3);
    EXPECT_TRUE(LobbyOn());
    EXPECT_FALSE(ui->transitionScreen->IsTransitioning());
    // Both requests are on record although neither was filled, which shows that the calls got as
    // far as asking for the ad. Restarting from the HUD asks for a rewarded ad, whereas restarting
    // from the lose screen asks for an interstitial.
    EXPECT_EQ(ads.requests, (std::vector<std::string>{"rewarded GameSkip", "rewarded GameRestart"}));
}

TEST_F(ScreenFlowTest, RestartFromTheLoseScreenGoesThroughAnInterstitialAndTheFade) {
    MakeUI(3);
    ui->ShowLoseScreen(false, 0);
    ui->ResetLevel();
    EXPECT_EQ(ads.requests, (std::vector<std::string>{"interstitial LoseRestart Continue"}));
    PassTransition();
    EXPECT_FALSE(On(ui->loseScreen));
    EXPECT_TRUE(On(ui->ground));

    // With true the way home requests an interstitial. The list still holds the restart request
    // from above, so just its last entry is compared.
    ui->BackToStart(true);
    EXPECT_EQ(ads.requests.back(), "interstitial BackToHome Continue");
    PassTransition();
    EXPECT_TRUE(LobbyOn());
}

TEST_F(ScreenFlowTest, StartWeaponDeclineRequestsNoAdAndAPickWaitsForTheRewardedAd) {
    MakeUI(3);
    std::vector<int> picks;
    // A multiplying weapon is labelled with an x before its value, so Mul with 2 reads "x2".
    const StartWeaponChoice sword{.icon = {}, .point = {GamePointMath::Mul, 2}};
    const StartWeaponChoice bow{.icon = {}, .point = {GamePointMath::Add, 10}};
    ui->ShowStartWeapon(sword, bow, [&](int i) { picks.push_back(i); });
    ASSERT_TRUE(ui->startWeapon->gameObject().activeSelf());
    EXPECT_EQ(ui->startWeapon->txtWeapon1->text(), "x2");
    EXPECT_EQ(promotes, (std::vector<std::string>{AdPlacements::StartWeapon}));

    // An index of -1 means that no weapon is taken. It goes straight to the callback, without an
    // ad.
    ui->startWeapon->SelectStartWeapon(-1);
    EXPECT_TRUE(ads.requests.empty());
    ads.fill = false;
    ui->startWeapon->SelectStartWeapon(1);  // no ad ready: no weapon, the dialog stays
    ads.fill = true;
    ui->startWeapon->SelectStartWeapon(0);
    // Of the three calls the first gives -1 without an ad, the second asks and gets nothing, and
    // the third asks and gives 0. That makes two picks but two ad requests as well, from different
    // calls. The dialog does not close itself after a pick, as the last check shows.
    EXPECT_EQ(picks, (std::vector<int>{-1, 0}));
    EXPECT_EQ(ads.requests, (std::vector<std::string>{"rewarded StartWeapon", "rewarded StartWeapon"}));
    EXPECT_TRUE(ui->startWeapon->gameObject().activeSelf());
}

TEST_F(ScreenFlowTest, ShopTabsReportTheirOffersOnly) {
    MakeUI(3);
    // Four of the six names carry an offer. The name hat and the empty one report nothing, and
    // selecting them must not fail or leave the lobby.
    for (const char* tab : {"skin", "armor", "head", "weapon", "hat", ""}) ui->SelectShopTab(tab);
    EXPECT_EQ(promotes, (std::vector<std::string>{AdPlacements::ShopSkin, AdPlacements::ShopArmor,
                                                  AdPlacements::ShopHead, AdPlacements::ShopWeapon}));
    EXPECT_TRUE(LobbyOn());
}

TEST_F(ScreenFlowTest, UnlockDialogShowsThePriceItAsksFor) {
    MakeUI(3);
    UIUnlockLevel& dialog = *ui->uiUnlockLevel;
    std::vector<bool> decisions;
    using Data::Config::GameCurrencyType;
    // A price in ads shows the ad button and hides the gold button with its amount; a gold price
    // does the reverse. The two groups are exclusive, so both sides are checked for each price.
    ui->ShowUnlockLevel({GameCurrencyType::RewardedAds, 1}, [&](bool d) { decisions.push_back(d); });
    EXPECT_TRUE(On(dialog.buttonUnlockWithAds));
    EXPECT_FALSE(On(dialog.buttonUnlockWithGold));
    EXPECT_FALSE(dialog.goldText->gameObject().activeSelf());
    EXPECT_EQ(promotes, (std::vector<std::string>{AdPlacements::UnlockLevel}));
    // Unlocking answers true and skipping answers false. The action survives the first answer, so
    // both calls reach the same callback.
    dialog.UnlockLevel();
    dialog.SkipLevel();
    EXPECT_EQ(decisions, (std::vector<bool>{true, false}));

    ui->ShowUnlockLevel({GameCurrencyType::Gold, 250}, [&](bool d) { decisions.push_back(d); });
    EXPECT_TRUE(On(dialog.buttonUnlockWithGold));
    EXPECT_FALSE(On(dialog.buttonUnlockWithAds));
    EXPECT_EQ(dialog.goldText->text(), "250");

    // The capture starts just before the call it watches, so the count of exactly one belongs to
    // the diamond price. That price is refused with a log entry, and the dialog keeps the look of
    // the gold price shown before it.
    ps::log::Capture log;
    ui->ShowUnlockLevel({GameCurrencyType::Diamond, 3}, [&](bool d) { decisions.push_back(d); });
    EXPECT_EQ(log.Count(ps::log::Level::Error, "not implemented"), 1);
    EXPECT_TRUE(On(dialog.buttonUnlockWithGold)) << "the buttons it had stay";

    ui->HideUnlockLevel();
    dialog.UnlockLevel();  // the dropped action is not called
    // The count is still 2 from the first price. The gold and diamond dialogs were opened but not
    // answered, and hiding the dialog has cleared the action, so the late press adds nothing.
    EXPECT_EQ(decisions.size(), 2u);
}

TEST_F(ScreenFlowTest, SettingsShowTheSwitchThatMatchesThePlayerAlsoAfterReopening) {
    MakeUI(0);
    MainScreen& lobby = *ui->mainScreen;
    lobby.ShowSettingsScreen();
    auto* settings = lobby.settingsScreen.Get()->GetComponent<SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(On(settings->buttonMusicOn));
    // The argument is the muted state, the opposite of what the player data keeps: muting with
    // true makes CanPlayMusic() false.
    settings->MuteMusic(true);
    settings->MuteSFX(true);
    EXPECT_FALSE(data->CanPlayMusic());
    EXPECT_FALSE(data->CanPlaySFX());
    // Closing and opening again makes the screen read the player data afresh, so a switch that had
    // merely changed its own buttons would show the wrong side here. Vibration was not touched and
    // must still be on.
    lobby.HideSettingsScreen();
    lobby.ShowSettingsScreen();
    EXPECT_TRUE(On(settings->buttonMusicOff));
    EXPECT_FALSE(On(settings->buttonMusicOn));
    EXPECT_TRUE(On(settings->buttonSFXOff));
    EXPECT_TRUE(On(settings->buttonVibrateOn));
    // The saved text is searched as well, because the checks above would also pass if the setting
    // lived in memory alone.
    EXPECT_TRUE(prefs.GetString("PlayerData", "").find("\"canPlayMusic\":false") != std::string::npos);
}

TEST_F(ScreenFlowTest, LuckySpinOverTheOpenShopClosesItAtOnceAndHidesTheHero) {
    MakeUI(0);
    MainScreen& lobby = *ui->mainScreen;
    // The resting position is taken before the shop moves the hero, to compare against later.
    const ps::Vector2 start = lobby.characterBase->anchoredPosition();
    lobby.ShowShopScreen();
    // A short run stops with the hero away from its resting place, so the next call has a
    // displacement to undo.
    RunFor(0.2f);
    EXPECT_NE(lobby.characterBase->anchoredPosition(), start);
    // No frame is run after this call, so the shop must close and the hero must be back in place
    // within the call itself. The hero is hidden as well, and leaving the lucky spin shows it
    // again.
    lobby.ShowLuckySpinScreen();
    EXPECT_FALSE(lobby.shopScreen->gameObject().activeSelf());
    EXPECT_EQ(lobby.characterBase->anchoredPosition(), start);
    EXPECT_FALSE(lobby.characterBase->gameObject().activeSelf());
    EXPECT_TRUE(lobby.luckySpinScreen.Get()->activeSelf());
    lobby.HideLuckySpinScreen();
    EXPECT_TRUE(lobby.characterBase->gameObject().activeSelf());
}

}  // namespace
