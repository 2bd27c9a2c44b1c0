#pragma once
// The settings panel: music, sound effects and vibration switches. Each switch is a pair of buttons
// of which the one matching the player's setting is shown. Main thread only.
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class Transform;
class GameDataManager;

class SettingsScreen : public ps::Component {
  public:
    ps::ObjectRef buttonMusicOn, buttonMusicOff;
    ps::ObjectRef buttonSFXOn, buttonSFXOff;
    ps::ObjectRef buttonVibrateOn, buttonVibrateOff;

    /// Listens to the three setting changes of the data service.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Music off when `flag` (the data service stores and saves the inverse).
    void MuteMusic(bool flag);
    void MuteSFX(bool flag);
    void DisableVibration(bool flag);
    /// Shows each on-button exactly when its setting is allowed, the off-button when it is not.
    void Refresh();

  private:
    GameDataManager* data_ = nullptr;
    ps::ObjectRef dataObject_;
    ps::ScopedSubscription music_, sfx_, vibration_;
};

/// The panel under `parent` with its close button, switched off.
SettingsScreen& BuildSettingsScreen(ps::Transform& parent);

}  // namespace ps
