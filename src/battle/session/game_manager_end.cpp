// The end of a play: loss, win, the tower change between, and the reward choice.
#include "analytics/tracking_manager.h"
#include "audio/audio_manager.h"
#include "battle/controllers/character.h"
#include "battle/controllers/character_animator.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/game_manager.h"
#include "battle/session/screen_flow.h"
#include "battle/session/session_camera.h"
#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "model/ad_placements.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

namespace ps {

namespace {

ScreenFlow* CurrentScreens() {
    return ps::Current<ScreenFlow>();
}

void PlaySFX(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name, 1);
}

}  // namespace

void GameManager::OnCharacterInteractionCompleted(ps::Character& hero) {
    if (!loadedLevel || gameWin) return;  // nothing in play, or the end is already on its way
    if (hero.Point() <= 0) {
        ps::log::Info("Game Over");
        const InteractObj* last = hero.CurrentObj();
        const InteractObjType killer = last ? last->Type : InteractObjType::Supplement;
        lastLoseCause = killer == InteractObjType::Enemy || killer == InteractObjType::Boss
                            ? LoseCause::StrongerEnemy
                        : killer == InteractObjType::Trap ? LoseCause::Trap
                                                          : LoseCause::PowerRanOut;
        gameWin = false;
        onGameEnd.Invoke(false);
        endRoutine = StartRoutine(WaitForGameOver());
        return;
    }
    if (loadedLevel->Cleared()) {
        ps::log::Info("Game Won");
        gameWin = true;
        hero.SetDragable(false);
        onGameEnd.Invoke(true);
        endRoutine = StartRoutine(WaitForGameWin());
        return;
    }
    NextTower();
}

void GameManager::NextTower() {
    LevelController* level = ControllerOf(*loadedLevel);
    TowerController* tower = level ? level->GetCurrentTower() : nullptr;
    // No current tower: the boss fight is on, its end is the win above.
    if (!tower || !tower->Data() || !tower->Data()->Cleared()) return;
    level->NextTowerIndex();
    SessionCamera* camera = CameraOf(engine());
    TowerController* next = level->GetCurrentTower();
    if (!next) {
        if (ScreenFlow* flow = CurrentScreens()) flow->HideInGameHUD();
        TowerController* last = ControllerOf(loadedLevel->Towers.back());
        if (!camera || !last || !character) return;
        ps::Transform* marker = last->cameraHasFightWithBossPosition;
        if (!marker)
            ps::log::Warning("Tower \"" + last->Id() + "\" has no cameraHasFightWithBossPosition marker");
        camera->CameraTranslateToBossPosition(marker ? marker->position() : last->transform().position(),
                                              last->transform(), *character);
        return;
    }
    if (!camera) return;
    ps::Transform* marker = next->cameraPointNext;
    if (!marker) ps::log::Warning("Tower \"" + next->Id() + "\" has no cameraPointNext marker");
    camera->CameraTranslateNextTower(marker ? marker->position() : next->transform().position());
}

void GameManager::ReportMissionStart() {
    if (TrackingManager* tracking = scene().FindObjectOfType<TrackingManager>())
        tracking->LogMissionStart.Invoke(isChallenge ? "Challenge" : "Main", CurrentLevel());
}

void GameManager::ReportMissionSkip() {
    if (TrackingManager* tracking = scene().FindObjectOfType<TrackingManager>())
        tracking->LogMissionSkip.Invoke(isChallenge ? "Challenge" : "Main", CurrentLevel());
}

// Has to run before UnloadLevel, which clears gameStartTime and the loadedLevel that CurrentLevel
// looks at; the duration would otherwise be 0.
void GameManager::ReportMissionEnd(bool won) {
    TrackingManager* tracking = scene().FindObjectOfType<TrackingManager>();
    if (!tracking) return;
    tracking->LogMissionEnd.Invoke(isChallenge ? "Challenge" : "Main", won, CurrentLevel(),
                                   MissionSeconds(gameStartTime, time().realtimeSinceStartup));
}

ps::Routine GameManager::WaitForGameOver() {
    if (ScreenFlow* flow = CurrentScreens()) flow->HideInGameHUD();
    PlaySFX("Lose");
    PlaySFX("Die");
    ReportMissionEnd(false);
    const int32_t challengeIndex = isChallenge ? challengeLevelIndex : -1;
    co_await ps::WaitSeconds(kEndPauseSeconds);
    endRoutine = {};
    UnloadLevel(true);
    if (ScreenFlow* flow = CurrentScreens()) flow->ShowLoseScreen(challengeIndex >= 0, challengeIndex);
}

ps::Routine GameManager::WaitForGameWin() {
    if (ScreenFlow* flow = CurrentScreens()) flow->HideInGameHUD();
    PlaySFX("Win");
    ReportMissionEnd(true);
    if (character && character->animChar()) character->animChar()->Win();
    co_await ps::WaitSeconds(kEndPauseSeconds);

    DropRewardSelected();  // a fresh event: listeners of an unsettled earlier win go
    rewardSelectedExists = true;
    // A challenge entry's level record carries the rewards paid.
    const std::vector<Data::Config::GameMoney> rewards = loadedLevel->Rewards;
    GameDataManager* data = GameDataManager::Instance();
    {
        const GameDataManager::SaveGroup together = data->SaveTogether();  // the rewards with the level
        data->AddRewards(rewards, 1);
        if (!isChallenge) data->ReachNextLevel();
    }
    rewardChoiceOpen = true;
    if (ScreenFlow* flow = CurrentScreens())
        flow->ShowVictoryScreen(
            [this, rewards](bool isMultiply) { SelectRewardMultiply(isMultiply, rewards); });
    co_await ps::NextFrame();
    endRoutine = {};
    UnloadLevel(true);
}

// Going on settles the choice at once. Asking for the multiplier leaves it open until the wheel
// stops, so when the ad's success callback does not come the player can still answer again.
void GameManager::SelectRewardMultiply(bool isMultiply,
                                       const std::vector<Data::Config::GameMoney>& baseReward) {
    // The victory screen keeps its callback: a second tap must not pay or move on twice.
    if (!rewardChoiceOpen) return;
    EconomyAds* ads = AdsTriggerManager();
    if (isMultiply) {
        if (IsNoAdsLevel()) {
            StopWheel(baseReward);
            return;
        }
        if (!ads) {
            ps::log::Warning("No ad policy: no rewarded ad for the multiplier");
            return;
        }
        ads->ShowRewardedAds(
            isChallenge ? AdPlacements::ChallengeWinMultiply : AdPlacements::WinMultiply,
            [this, baseReward] { StopWheel(baseReward); }, [] {}, "", true);
        return;
    }
    rewardChoiceOpen = false;
    RaiseRewardSelected();
    // Copied because goOn may run later, after the ad. It clears isChallenge before the next
    // screen, so a level started from there keeps the value it sets.
    const bool challenge = isChallenge;
    auto goOn = [challenge] {
        isChallenge = false;
        GoOnAfterWin(challenge);
    };
    if (!ads) {
        goOn();
        return;
    }
    ads->ShowInterstitialAds(challenge ? AdPlacements::ChallengeWinNextLevel : AdPlacements::WinNextLevel,
                             goOn, true, "Continue");
}

void GameManager::StopWheel(const std::vector<Data::Config::GameMoney>& baseReward) {
    if (!rewardChoiceOpen) return;
    ScreenFlow* flow = CurrentScreens();
    if (!flow) {
        ps::log::Warning("No victory wheel to stop: the multiplier counts as 1");
        OnWheelStop(1, baseReward);
        return;
    }
    flow->StopVictoryWheel([this, baseReward](int multiplier) { OnWheelStop(multiplier, baseReward); });
}

void GameManager::OnWheelStop(int multiplier, const std::vector<Data::Config::GameMoney>& baseReward) {
    if (!rewardChoiceOpen) return;
    rewardChoiceOpen = false;
    // The base share was paid when the level was won.
    GameDataManager::Instance()->AddRewards(baseReward, multiplier - 1);
    RaiseRewardSelected();
    // The gold counts up to the multiplied reward before the next screen takes over.
    auto goOn = [challenge = isChallenge] {
        GoOnAfterWin(challenge);
        isChallenge = false;
    };
    if (ScreenFlow* flow = CurrentScreens())
        flow->AfterRewardShown(goOn);
    else
        goOn();
}

void GameManager::GoOnAfterWin(bool challenge) {
    ScreenFlow* flow = CurrentScreens();
    if (!flow) return;
    if (challenge) {
        flow->BackToStart(false);
        return;
    }
    GameDataManager* data = GameDataManager::Instance();
    if (data && data->GetLevel() == kCastleMapLevel)
        flow->ShowCastleMap();
    else
        flow->StartGame();
}

void GameManager::RaiseRewardSelected() {
    if (!rewardSelectedExists) return;
    // Raised before the drop, so the listeners hear of a settled win once; a second call finds the
    // flag lowered.
    rewardSelected.Invoke();
    DropRewardSelected();
}

// The event object is static and stays; the lowered flag is what makes OnGameRewardSelected return
// null.
void GameManager::DropRewardSelected() {
    rewardSelected.Clear();
    rewardSelectedExists = false;
}

}  // namespace ps
