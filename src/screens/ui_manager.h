#pragma once
// The owner of which top-level screen is visible: the lobby, the start-weapon and unlock dialogs,
// the in-game HUD, the victory and lose screens, the castle and the challenge list. It turns the
// session's events into screen changes and the screens' buttons into requests to the session, the
// data service and the ad policy. Every move between the lobby, a level and the castle happens under
// the transition screen's cover.
// A scene singleton: the first instance registers as Instance(), a later one destroys its own
// object. Screens not set before Awake are built. Ads go through the session's ad policy (or the
// registered one); without any, an ad step completes at once. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/ads_trigger_manager.h"
#include "ads/launch_lobby.h"
#include "battle/session/screen_flow.h"
#include "foundation/instance_slot.h"
#include "platform/base/current.h"
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "screens/victory_wheel/victory_wheel_slot.h"

namespace ps {

namespace ui {
class Text;
}
class Celebration;
class MainScreen;
class SelectStartWeaponScreen;
class TransitionScreen;
class UIUnlockLevel;
class VictoryWheel;

/// Sorting order of the canvas that holds the game's screens (below the fade and the ad overlays).
inline constexpr int kScreensSortingOrder = 100;

class UIManager : public ps::Component, public AdsScreenControls, public ScreenFlow, public LaunchLobby {
  public:
    /// The registered instance, or nullptr.
    static UIManager* Instance() { return foundation::InstanceSlot<UIManager>::Get(); }

    // Set before Awake, or built.
    TransitionScreen* transitionScreen = nullptr;
    MainScreen* mainScreen = nullptr;
    SelectStartWeaponScreen* startWeapon = nullptr;
    ps::ObjectRef ingameHUD;
    /// Holds the victory wheel and the multiply / continue buttons.
    ps::ObjectRef victoryScreen;
    /// Holds the restart and skip buttons.
    ps::ObjectRef loseScreen;
    /// On while a level or the castle is shown.
    ps::ObjectRef ground;
    /// The notice shown when an advertisement was not available.
    ps::ObjectRef noAdsPanel;
    ps::ObjectRef saveFailedNotice;  // shown while progress cannot be saved
    ps::ObjectRef consentDialog;     // the privacy question, over everything while unanswered
    ps::ObjectRef pauseScreen;       // over a level while it is paused
    /// Full-screen catcher that swallows every touch while an advertisement is shown.
    ps::ObjectRef touchBlocker;
    UIUnlockLevel* uiUnlockLevel = nullptr;
    ps::ui::Text* gameObjectiveText = nullptr;
    VictoryWheel* victoryWheel = nullptr;
    ps::ui::Text* victoryWonText = nullptr;  ///< "x3!" once the wheel has stopped
    /// The burst, card and fanfare of a purchase or a prize, over every screen.
    Celebration* celebration = nullptr;
    /// How long the won multiplier stays on show before it is paid, and how long the paid gold is
    /// watched counting up before the session goes on.
    static constexpr float kWonMultiplierSeconds = 0.9f;
    static constexpr float kRewardShownSeconds = 1.5f;
    ps::ObjectRef castleScreen;
    ps::ObjectRef challengeScreen;
    /// Where the built victory wheel reads its slot table (empty: the assets folder's catalog).
    std::filesystem::path catalogDir;
    /// Builds the castle screen under the screens' canvas when the scene sets none; without it a titled
    /// panel with a back button stands in.
    std::function<ps::GameObject&(ps::Transform&)> buildCastleScreen;

    /// Registers the singleton (or destroys a duplicate's object), builds what was not set, shows
    /// the lobby with its music and unlocks the castle button from level index 5 on. A level loaded
    /// while the lobby is up (started without the play button) takes the lobby away.
    void Awake() override;
    void OnDestroy() override;

    /// The victory wheel the session stops and reads.
    ps::VictoryWheel* GetVictoryWheel() const { return victoryWheel; }

    // Asked by the session.
    void ShowUnlockLevel(const Data::Config::GameMoney& cost,
                         std::function<void(bool)> onUnlockLevelDecide) override;
    void HideUnlockLevel() override;
    /// Opens the weapon dialog and holds the hero; a taken weapon costs a rewarded ad (not on no-ads
    /// levels), a declined one nothing. The hero can be dragged again as soon as a button is pressed.
    void ShowStartWeapon(const StartWeaponChoice& weapon1, const StartWeaponChoice& weapon2,
                         std::function<void(int)> onWeaponSelect) override;
    void HideStartWeapon() override;
    /// HUD on with the level's objective line; reports the HUD's ad offer.
    void ShowInGameHUD() override;
    void HideInGameHUD() override;
    /// Keeps the callback; ground and HUD off, victory screen on (its wheel turns).
    void ShowVictoryScreen(std::function<void(bool)> selectRewardMultiplyCallback) override;
    /// Keeps whose loss it is; ground and HUD off, lose screen on.
    void ShowLoseScreen(bool isChallenge, int challengeLevel) override;
    /// The multiplier pops up once no advertisement covers the screen; a moment later the session
    /// pays it (the gold counts up).
    void StopVictoryWheel(std::function<void(int)> onWheelStop) override;
    /// Waits while the victory screen's gold counts up, then a beat more.
    void AfterRewardShown(std::function<void()> then) override;

    // Moves between scenes (also bound to buttons).
    /// Battle music; under cover: the level screens and the player's current level.
    void StartGame() override;
    /// The same for challenge `challengeLevel` (an index into the challenge list).
    void StartGameWithChallenge(int challengeLevel);
    /// Castle music; under cover: the castle screen.
    void ShowCastleMap() override;
    void ShowChallengeScreen();
    /// Lobby music; after an interstitial when asked; under cover: the level goes, the lobby comes.
    void BackToStart(bool withInterstitial) override;

    // Button handlers.
    /// Victory screen: asks the session for the multiplier; nothing before a victory screen.
    void MultiplyReward();
    /// Victory screen: goes on without the multiplier; nothing before a victory screen.
    void StandardReward();
    /// Lose screen: an interstitial, then the lost level (or challenge) again.
    void ResetLevel();
    /// HUD: the level again, after a rewarded ad unless the level has no ads.
    void ResetLevelFromHUD();
    /// Lose screen and HUD: on to the next level (the castle at level index 5), after a rewarded ad
    /// unless the level has no ads.
    void SkipLevel();
    /// HUD: the hero's power-up, after a rewarded ad unless the level has no ads; nothing mid-encounter.
    void PowerUp();
    /// HUD: the pause screen, with the fight clock and the sound stopped.
    void PauseGame();
    /// Shop tabs "skin", "armor", "head", "weapon" report their ad offer; other ids nothing.
    void SelectShopTab(const std::string& tabId);

    // Asked by the ad policy.
    void ShowNoAdsPanel() override;
    /// Nothing but the lobby since the start: no level, castle map, challenge or lobby screen yet.
    bool LaunchStillAtLobby() const override;
    void BlockTouch() override;
    void UnblockTouch() override;

    bool showingChallengeLose() const { return showingChalengeLose; }
    int lostChallengeLevel() const { return challengeLevel; }

  private:
    void BuildMissingScreens();
    /// Escape and the back key: what closes, in order, and the pause in a level.
    void BuildBackKey();
    /// Runs `action` once the fade has covered the screen (at once without a transition screen).
    void UnderCover(std::function<void()> action);
    /// `step` that does nothing once this manager is gone.
    std::function<void()> WhileAlive(std::function<void()> step);
    void RequestRewarded(const char* placement, std::function<void()> onCompleted, bool checkForNoAdsLevel);
    void RequestInterstitial(const char* placement, std::function<void()> onCompleted);
    void ReportAdPromote(const char* placement);
    void ShowLevelScreens();
    void ReloadLevel(int levelIndex, bool isChallenge);
    void UnlockCastleIfReached();
    ps::Routine ShowWonMultiplier(int multiplier, std::function<void(int)> onWheelStop);

    std::function<void(bool)> selectRewardMultiplyCallback;
    /// The progress was reset: the castle button locks again and a castle screen already played is
    /// built afresh (its castles come from the new, empty save).
    void AfterProgressReset();

    ps::ScopedSubscription gameLoaded;
    ps::ScopedSubscription progressReset;
    ps::Transform* screensCanvas = nullptr;  // where the screens were built
    ps::CurrentInstance<AdsScreenControls> asAdsScreenControls;
    ps::CurrentInstance<ScreenFlow> asScreenFlow;
    ps::CurrentInstance<LaunchLobby> asLaunchLobby;
    bool leftLobby = false;  // a level, the castle map or the challenges have begun since the start
    bool showingChalengeLose = false;
    bool showingWonMultiplier = false;  // between the wheel's stop and the session going on
    int challengeLevel = 0;
    foundation::InstanceSlot<UIManager> slot;
};

}  // namespace ps
