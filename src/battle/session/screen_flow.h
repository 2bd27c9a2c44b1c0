#pragma once
// What the level session asks of the screens around it: the unlock and start-weapon dialogs, the
// in-game HUD, the victory and lose screens, the moves between lobby, level and castle, and the
// victory wheel. UIManager implements it and registers itself as Current<ScreenFlow>(); without one
// the session still plays (tests, tools) and simply shows nothing.
#include <functional>

#include "model/game_money.h"
#include "model/game_point.h"
#include "platform/base/current.h"
#include "platform/ui/sprite.h"

namespace ps {

/// One weapon offered by the start-weapon dialog: its picture and what taking it does to the power.
struct StartWeaponChoice {
    ps::ui::Sprite icon;
    ps::GamePoint point;
};

class ScreenFlow {
  public:
    static constexpr bool kReachedAsCurrent = true;
    virtual ~ScreenFlow() = default;

    /// Opens the unlock dialog for a level priced `cost`; `onUnlockLevelDecide(true)` when the player
    /// wants to pay, `(false)` when they skip the level. The handler may be called more than once.
    virtual void ShowUnlockLevel(const Data::Config::GameMoney& cost,
                                 std::function<void(bool)> onUnlockLevelDecide) = 0;
    virtual void HideUnlockLevel() = 0;
    /// Opens the start-weapon dialog; `onWeaponSelect(0 or 1)` takes that weapon, any other index none.
    virtual void ShowStartWeapon(const StartWeaponChoice& weapon1, const StartWeaponChoice& weapon2,
                                 std::function<void(int)> onWeaponSelect) = 0;
    virtual void HideStartWeapon() = 0;
    /// Shows the in-game HUD with the level's objective.
    virtual void ShowInGameHUD() = 0;
    virtual void HideInGameHUD() = 0;
    /// Shows the victory screen (its wheel turns); `selectRewardMultiplyCallback(true)` asks for the
    /// multiplier, `(false)` goes on. The screen keeps the callback and may call it again.
    virtual void ShowVictoryScreen(std::function<void(bool)> selectRewardMultiplyCallback) = 0;
    /// Shows the lose screen of a normal play (`isChallenge` false) or of challenge `challengeLevel`.
    virtual void ShowLoseScreen(bool isChallenge, int challengeLevel) = 0;
    /// Plays the player's current level (under a fade).
    virtual void StartGame() = 0;
    /// Back to the lobby, after an interstitial when `withInterstitial`.
    virtual void BackToStart(bool withInterstitial) = 0;
    /// Opens the castle screen.
    virtual void ShowCastleMap() = 0;
    /// Stops the victory wheel; `onWheelStop` gets the multiplier it rests on (the one on display).
    virtual void StopVictoryWheel(std::function<void(int)> onWheelStop) = 0;
    /// Runs `then` once the player has seen the reward just paid counted into their gold (at once by
    /// default: nothing on screen to wait for).
    // By value for the overrides, which keep `then`; this default only calls it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void AfterRewardShown(std::function<void()> then) {
        if (then) then();
    }
};

}  // namespace ps
