#pragma once
// The pause screen of a level: the fight clock stands still (game time at 0) and so does the sound,
// until Resume; from it the player can also restart the level, go home, and switch the music and the
// sound. The game pauses by itself when the window loses the focus or goes to the background while a
// level is played. Main thread only.
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "screens/widgets/switch_row.h"

namespace ps {

class GameDataManager;
class GameObject;
class Transform;
class UIManager;

class PauseScreen : public ps::Component {
  public:
    SwitchButtons music, sound;
    UIManager* flow = nullptr;  // whose HUD tells that a level is played, and which restarts or goes home

    /// Listens to the window's focus and background changes and to the sound switches.
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

    /// Whether a level is in play now: its HUD is up and no advertisement is on screen.
    bool CanPause() const;
    bool IsPaused() const { return paused; }
    /// Stops the fight clock and the sound and shows the screen (nothing when no level is in play or
    /// the game is paused already).
    void Pause();
    /// The clock and the sound go on, the screen goes.
    void Resume();
    /// Resume, then the HUD's restart or home.
    void Restart();
    void Home();

  private:
    void RefreshSwitches();

    GameDataManager* data = nullptr;
    float timeScaleBefore = 1;
    bool paused = false;
    ps::ScopedSubscription focus, background, musicChanged, soundChanged;
};

/// Builds the screen under `parent` (switched off), wired to `flow`.
PauseScreen& BuildPauseScreen(ps::Transform& parent, UIManager& flow);

}  // namespace ps
