#include "screens/ui_manager.h"

#include "analytics/tracking_manager.h"
#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "battle/controllers/character.h"
#include "battle/session/game_manager.h"
#include "data/accessibility_options.h"
#include "data/game_data_manager.h"
#include "model/ad_placements.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "screens/dialogs/select_start_weapon_screen.h"
#include "screens/dialogs/ui_unlock_level.h"
#include "screens/hud/objective_key.h"
#include "screens/hud/pause_screen.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager_parts.h"
#include "screens/victory_wheel/victory_wheel.h"
#include "screens/widgets/transition_screen.h"

namespace ps {

using ui_manager_parts::IsActive;
using ui_manager_parts::PlayerLevel;
using ui_manager_parts::SetActive;

namespace {
// The design's "Your power ran out!" where an operation took the power; the cause itself otherwise.
const char* LoseMessageKey(LoseCause cause) {
    switch (cause) {
        case LoseCause::StrongerEnemy:
            return "lose.message_enemy";
        case LoseCause::Trap:
            return "lose.message_trap";
        case LoseCause::PowerRanOut:
            break;
    }
    return "lose.message";
}
}  // namespace

void UIManager::Awake() {
    if (!slot.TakeIfFree(*this)) {
        scene().Destroy(gameObject());
        return;
    }
    BuildMissingScreens();
    SetActive(noAdsPanel, false);
    SetActive(touchBlocker, false);
    asAdsScreenControls.Set(*this);
    asScreenFlow.Set(*this);
    asLaunchLobby.Set(*this);

    if (mainScreen) mainScreen->gameObject().SetActive(true);
    for (const ps::ObjectRef* screen :
         {&ingameHUD, &victoryScreen, &loseScreen, &ground, &castleScreen, &challengeScreen})
        SetActive(*screen, false);
    if (uiUnlockLevel) uiUnlockLevel->gameObject().SetActive(false);
    if (startWeapon) startWeapon->gameObject().SetActive(false);
    if (MusicManager* music = MusicManager::Instance()) music->PlayLobbyMusic();
    UnlockCastleIfReached();
    if (GameDataManager* data = GameDataManager::Instance())
        progressReset = data->onProgressReset.Subscribe([this] { AfterProgressReset(); });
    gameLoaded = GameManager::OnGameLoaded().Subscribe([this] {
        leftLobby = true;
        if (mainScreen && mainScreen->gameObject().activeSelf()) ShowLevelScreens();
        // The HUD of the last level must not stand behind this one's dialogs and preview; the level
        // start shows it again.
        HideInGameHUD();
    });
}

void UIManager::OnDestroy() {
    gameLoaded.Reset();
    progressReset.Reset();
    asAdsScreenControls.Reset();
    asScreenFlow.Reset();
    asLaunchLobby.Reset();
    slot.Reset();
}

bool UIManager::LaunchStillAtLobby() const {
    return !leftLobby && !(mainScreen && mainScreen->OpenedAnotherScreen());
}

// The returned function holds a reference that can be tested after the object is gone, and it also
// accepts an empty `step`.
std::function<void()> UIManager::WhileAlive(std::function<void()> step) {
    return [self = gameObject().Ref(), step = std::move(step)] {
        if (self.IsAlive() && step) step();
    };
}

void UIManager::UnderCover(std::function<void()> action) {
    // The fade is used only when this manager's transition screen is the registered one. Otherwise
    // the action runs before this call returns, so it needs no WhileAlive guard.
    if (transitionScreen && TransitionScreen::Instance() == transitionScreen)
        transitionScreen->StartTransition(WhileAlive(std::move(action)));
    else
        action();
}

// Prefers the session's ad policy and falls back to the registered one. `onCompleted` must not be
// empty, since the path without a policy calls it unchecked, and on that path it runs before this
// method returns.
void UIManager::RequestRewarded(const char* placement, std::function<void()> onCompleted,
                                bool checkForNoAdsLevel) {
    EconomyAds* ads = GameManager::AdsTriggerManager();
    if (!ads) ads = ps::Current<EconomyAds>();
    if (!ads) {
        onCompleted();  // no ad policy in this build: nothing to watch
        return;
    }
    ads->ShowRewardedAds(
        placement, WhileAlive(std::move(onCompleted)), [] {}, "", checkForNoAdsLevel);
}

void UIManager::RequestInterstitial(const char* placement, std::function<void()> onCompleted) {
    EconomyAds* ads = GameManager::AdsTriggerManager();
    if (!ads) ads = ps::Current<EconomyAds>();
    if (!ads) {
        onCompleted();
        return;
    }
    ads->ShowInterstitialAds(placement, WhileAlive(std::move(onCompleted)), true, "Continue");
}

void UIManager::ReportAdPromote(const char* placement) {
    // Looked up again for each report; without a tracking manager in the scene nothing is
    // reported.
    if (TrackingManager* tracking = scene().FindObjectOfType<TrackingManager>())
        tracking->LogAdPromote.Invoke(placement, TrackingManager::SessionText(), GameManager::CurrentLevel());
}

void UIManager::PauseGame() {
    ps::GameObject* screen = pauseScreen.Get();
    if (PauseScreen* pause = screen ? screen->GetComponent<PauseScreen>() : nullptr) pause->Pause();
}

void UIManager::AfterProgressReset() {
    if (mainScreen && int64_t{PlayerLevel(scene())} + 1 <= GameManager::kCastleMapLevel)
        mainScreen->LockCastleScreen();
    ps::GameObject* castle = castleScreen.Get();
    if (!castle || !buildCastleScreen || !screensCanvas) return;
    const int place = castle->transform().GetSiblingIndex();
    scene().Destroy(*castle);
    ps::GameObject& built = buildCastleScreen(*screensCanvas);
    built.transform().SetSiblingIndex(place);
    built.SetActive(false);
    castleScreen = built.Ref();
}

void UIManager::UnlockCastleIfReached() {
    // Widened to 64 bits so that adding 1 cannot overflow. With a castle level of 5, player level
    // 4 gives 5 > 5 and stays locked, while 5 gives 6 > 5 and unlocks.
    if (mainScreen && int64_t{PlayerLevel(scene())} + 1 > GameManager::kCastleMapLevel)
        mainScreen->UnlockCastleScreen();
}

// ---- Dialogs and end screens asked for by the session ----

void UIManager::ShowUnlockLevel(const Data::Config::GameMoney& cost,
                                std::function<void(bool)> onUnlockLevelDecide) {
    if (!uiUnlockLevel) return;
    uiUnlockLevel->gameObject().SetActive(true);
    uiUnlockLevel->Init(cost, std::move(onUnlockLevelDecide));
}

void UIManager::HideUnlockLevel() {
    if (uiUnlockLevel) uiUnlockLevel->gameObject().SetActive(false);
}

void UIManager::ShowStartWeapon(const StartWeaponChoice& weapon1, const StartWeaponChoice& weapon2,
                                std::function<void(int)> onWeaponSelect) {
    // Fixed when the dialog opens, so the reported offer and the advertisement requested later
    // share one placement.
    const char* placement =
        ui_manager_parts::ByMode(AdPlacements::StartWeapon, AdPlacements::ChallengeStartWeapon);
    if (!GameManager::IsNoAdsLevel()) ReportAdPromote(placement);
    if (!startWeapon) return;
    startWeapon->gameObject().SetActive(true);
    if (ps::Character* hero = GameManager::Character()) hero->SetDragable(false);
    startWeapon->Init(weapon1, weapon2,
                      [this, placement, onWeaponSelect = std::move(onWeaponSelect)](int index) {
                          // A negative index means the player declined. That choice, like any
                          // choice on a level without ads, is passed on at once; otherwise
                          // onWeaponSelect waits for the advertisement to complete.
                          if (index < 0 || GameManager::IsNoAdsLevel())
                              onWeaponSelect(index);
                          else
                              RequestRewarded(
                                  placement, [onWeaponSelect, index] { onWeaponSelect(index); }, true);
                          // Runs right after the request, without waiting for the advertisement to
                          // end.
                          if (ps::Character* hero = GameManager::Character()) hero->SetDragable(true);
                      });
}

void UIManager::HideStartWeapon() {
    if (startWeapon) startWeapon->gameObject().SetActive(false);
}

void UIManager::ShowInGameHUD() {
    if (!GameManager::IsNoAdsLevel())
        ReportAdPromote(ui_manager_parts::ByMode(AdPlacements::GameStart, AdPlacements::ChallengeGameStart));
    SetActive(ingameHUD, true);
    const Level* level = GameManager::LoadedLevel();
    if (gameObjectiveText)
        ps::ui::Localize(*gameObjectiveText, level ? ObjectiveKey(level->Target, level->boss.hasBoss) : "");
}

void UIManager::HideInGameHUD() {
    SetActive(ingameHUD, false);
}

void UIManager::ShowVictoryScreen(std::function<void(bool)> callback) {
    selectRewardMultiplyCallback = std::move(callback);
    SetActive(ground, false);
    SetActive(ingameHUD, false);
    SetActive(victoryScreen, true);
    // Hides the multiplier left from an earlier victory until the wheel stops again.
    if (victoryWonText) victoryWonText->gameObject().SetActive(false);
    if (!GameManager::IsNoAdsLevel())
        ReportAdPromote(
            ui_manager_parts::ByMode(AdPlacements::WinMultiply, AdPlacements::ChallengeWinMultiply));
}

void UIManager::ShowLoseScreen(bool isChallenge, int lostChallengeLevel) {
    showingChalengeLose = isChallenge;
    challengeLevel = lostChallengeLevel;
    SetActive(ground, false);
    SetActive(ingameHUD, false);
    SetActive(loseScreen, true);
    // The message says what ended the play.
    if (ps::GameObject* screen = loseScreen.Get())
        if (ps::Transform* message = screen->transform().Find("Message"))
            if (auto* text = message->gameObject().GetComponent<ps::ui::Text>())
                ps::ui::Localize(*text, LoseMessageKey(GameManager::LastLoseCause()));
    if (!GameManager::IsNoAdsLevel()) ReportAdPromote(AdPlacements::LoseSkip);
}

void UIManager::StopVictoryWheel(std::function<void(int)> onWheelStop) {
    if (!victoryWheel) {
        if (onWheelStop) onWheelStop(VictoryWheel::kFallbackMultiplier);
        return;
    }
    if (showingWonMultiplier) return;  // the multiplier is on show; the next level follows
    victoryWheel->StopWheel([this, onWheelStop](int multiplier) {
        if (!onWheelStop) return;
        showingWonMultiplier = true;
        StartRoutine(ShowWonMultiplier(multiplier, onWheelStop));
    });
}

ps::Routine UIManager::ShowWonMultiplier(int multiplier, std::function<void(int)> onWheelStop) {
    // The player sees what was won: not behind the advertisement that paid for it.
    co_await ps::WaitUntil([this] { return !IsActive(touchBlocker); });
    if (victoryWonText) {
        ps::ui::Localize(*victoryWonText, "victory.won", {i18n::Arg("multiplier", multiplier)});
        ps::GameObject& won = victoryWonText->gameObject();
        won.SetActive(true);
        if (!ReducedMotion(engine())) {
            won.transform().SetLocalScale(ps::Vector3::One() * 0.3f);
            ps::tween::ScaleTo(won.transform(), 1.0f, 0.35f).SetEase(ps::Ease::OutBack);
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("LuckySpinGold", 0.8f);
    co_await ps::WaitRealSeconds(kWonMultiplierSeconds);
    showingWonMultiplier = false;
    onWheelStop(multiplier);
}

void UIManager::AfterRewardShown(std::function<void()> then) {
    if (!then) return;
    if (!IsActive(victoryScreen)) {
        then();
        return;
    }
    ps::tween::DelayedCall(engine().tweens(), kRewardShownSeconds, WhileAlive(std::move(then)));
}

void UIManager::MultiplyReward() {
    // Calls a copy, because the callback may lead to ShowVictoryScreen, which replaces the member
    // while it would still be running.
    if (auto callback = selectRewardMultiplyCallback) callback(true);
}

void UIManager::StandardReward() {
    if (auto callback = selectRewardMultiplyCallback) callback(false);
}

// Only reports the offer; the visible tab is not changed here.
void UIManager::SelectShopTab(const std::string& tabId) {
    if (tabId == "skin")
        ReportAdPromote(AdPlacements::ShopSkin);
    else if (tabId == "armor")
        ReportAdPromote(AdPlacements::ShopArmor);
    else if (tabId == "head")
        ReportAdPromote(AdPlacements::ShopHead);
    else if (tabId == "weapon")
        ReportAdPromote(AdPlacements::ShopWeapon);
}

void UIManager::ShowNoAdsPanel() {
    SetActive(noAdsPanel, true);
}

// Calls are not counted: one UnblockTouch lifts the blocker however many times it was raised.
void UIManager::BlockTouch() {
    SetActive(touchBlocker, true);
}

void UIManager::UnblockTouch() {
    SetActive(touchBlocker, false);
}

}  // namespace ps
