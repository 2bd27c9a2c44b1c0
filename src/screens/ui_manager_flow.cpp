// UIManager's moves between the lobby, a level and the castle, and the restart, skip and power-up
// buttons.
#include "analytics/tracking_manager.h"
#include "audio/music_manager.h"
#include "battle/controllers/character.h"
#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "model/ad_placements.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"
#include "screens/ui_manager_parts.h"

namespace ps {

using ui_manager_parts::ByMode;
using ui_manager_parts::DataService;
using ui_manager_parts::PlayerLevel;
using ui_manager_parts::Session;
using ui_manager_parts::SetActive;

namespace {

// Takes the track as a pointer to a MusicManager method, so the check for a missing manager stands
// in one place. Without a manager the call does nothing.
void PlayMusic(void (MusicManager::*play)()) {
    if (MusicManager* music = MusicManager::Instance()) (music->*play)();
}

}  // namespace

// Clears the lobby and both end screens away and shows the ground. It leaves the HUD and the
// castle screen as they are, so ShowCastleMap sets those two itself.
void UIManager::ShowLevelScreens() {
    SetActive(ground, true);
    if (mainScreen) mainScreen->gameObject().SetActive(false);
    SetActive(victoryScreen, false);
    SetActive(loseScreen, false);
}

void UIManager::StartGame() {
    leftLobby = true;
    PlayMusic(&MusicManager::PlayBattleMusic);
    UnderCover([this] {
        ShowLevelScreens();
        if (GameManager* session = Session(scene())) session->LoadLevel(PlayerLevel(scene()), false);
    });
}

void UIManager::StartGameWithChallenge(int challenge) {
    leftLobby = true;
    PlayMusic(&MusicManager::PlayBattleMusic);
    UnderCover([this, challenge] {
        ShowLevelScreens();
        if (GameManager* session = Session(scene())) session->LoadLevel(challenge, true);
    });
}

void UIManager::ShowCastleMap() {
    leftLobby = true;
    PlayMusic(&MusicManager::PlayCastleMusic);
    UnderCover([this] {
        ShowLevelScreens();
        SetActive(ingameHUD, false);
        SetActive(castleScreen, true);
    });
}

void UIManager::ShowChallengeScreen() {
    leftLobby = true;
    SetActive(challengeScreen, true);
}

// The music changes at once, while the change of screens waits for the advertisement if one is
// asked for. Both paths run the same closure, so the lobby is reached by the same steps either
// way.
void UIManager::BackToStart(bool withInterstitial) {
    PlayMusic(&MusicManager::PlayLobbyMusic);
    auto back = [this] {
        HideUnlockLevel();
        UnderCover([this] {
            // The level is unloaded before the lobby appears, and the castle check comes last,
            // when the lobby is already switched on.
            if (GameManager* session = Session(scene())) session->UnloadLevel(false);
            if (mainScreen) mainScreen->gameObject().SetActive(true);
            // The list holds pointers because an initializer list of ObjectRef values would copy
            // each reference.
            for (const ps::ObjectRef* screen :
                 {&ground, &victoryScreen, &loseScreen, &ingameHUD, &castleScreen})
                SetActive(*screen, false);
            UnlockCastleIfReached();
        });
    };
    if (withInterstitial)
        RequestInterstitial(ByMode(AdPlacements::BackToHome, AdPlacements::ChallengeBackToHome), back);
    else
        back();
}

// The shared restart of the lose screen and the HUD. It leaves the music alone, since the player
// stays in battle.
void UIManager::ReloadLevel(int levelIndex, bool isChallenge) {
    UnderCover([this, levelIndex, isChallenge] {
        SetActive(ingameHUD, false);
        SetActive(ground, true);
        SetActive(victoryScreen, false);
        SetActive(loseScreen, false);
        if (GameManager* session = Session(scene())) session->LoadLevel(levelIndex, isChallenge);
    });
}

void UIManager::ResetLevel() {
    RequestInterstitial(ByMode(AdPlacements::LoseRestart, AdPlacements::ChallengeLoseRestart), [this] {
        // The lose screen's own flag picks the level to reload, while the advertisement's
        // placement follows the session's mode. The flag is read when the closure runs, not when
        // the button is pressed.
        if (showingChalengeLose)
            ReloadLevel(challengeLevel, true);
        else
            ReloadLevel(PlayerLevel(scene()), false);
    });
}

void UIManager::ResetLevelFromHUD() {
    // Level and mode are both read when the restart runs, so it repeats whatever play the session
    // reports at that moment.
    auto restart = [this] { ReloadLevel(GameManager::CurrentLevel(), GameManager::IsChallenge()); };
    if (GameManager::IsNoAdsLevel()) {
        restart();
        return;
    }
    RequestRewarded(ByMode(AdPlacements::GameRestart, AdPlacements::ChallengeGameRestart), restart, false);
}

void UIManager::SkipLevel() {
    const std::optional<bool> won = GameManager::GameWin();
    const bool lost = won.has_value() && !*won;
    auto skip = [this] {
        if (TrackingManager* tracking = scene().FindObjectOfType<TrackingManager>())
            tracking->LogMissionSkip.Invoke(GameManager::IsChallenge() ? "Challenge" : "Main",
                                            GameManager::CurrentLevel());
        if (GameManager* session = Session(scene())) session->UnloadLevel(false);
        GameDataManager* data = DataService(scene());
        if (!data) return;
        data->ReachNextLevel();
        if (data->GetLevel() == GameManager::kCastleMapLevel)
            ShowCastleMap();
        else
            StartGame();
    };
    if (GameManager::IsNoAdsLevel()) {
        skip();
        return;
    }
    RequestRewarded(lost ? AdPlacements::LoseSkip : AdPlacements::GameSkip, skip, true);
}

void UIManager::PowerUp() {
    ps::Character* hero = GameManager::Character();
    // This check comes before the request, so no advertisement is offered when there is no hero or
    // the hero is interacting.
    if (!hero || hero->Interacting()) return;
    if (GameManager::IsNoAdsLevel()) {
        hero->PowerUp();
        return;
    }
    RequestRewarded(
        ByMode(AdPlacements::GamePowerUp, AdPlacements::ChallengeGamePowerUp),
        [] {
            // The hero is looked up again instead of captured, since the one found above may be
            // gone by the time the reward arrives.
            if (ps::Character* current = GameManager::Character()) current->PowerUp();
        },
        false);
}

}  // namespace ps
