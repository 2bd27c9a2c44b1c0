#pragma once
// The settings panel: music, sound effects, vibration and reduced motion switches (each a pair of
// buttons of which the one matching the setting is shown), the text size, the language, and the
// privacy and credits panels it opens; the program's version at its foot. Main thread only.
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "screens/widgets/switch_row.h"

namespace ps {

namespace ui {
class Text;
}
class AccessibilityOptions;
class Container;
class Device;
class GameDataManager;
class LanguageSetting;
class Transform;

class SettingsScreen : public ps::Component {
  public:
    ps::ObjectRef buttonMusicOn, buttonMusicOff;
    ps::ObjectRef buttonSFXOn, buttonSFXOff;
    ps::ObjectRef buttonVibrateOn, buttonVibrateOff;
    SwitchButtons reducedMotion;
    ps::ui::Text* textSizeValue = nullptr;  // "125%" on the text size button
    ps::ui::Text* languageName = nullptr;   // the language shown, in its own name
    ps::ObjectRef privacyPanel, creditsPanel, languagePanel;

    /// Takes the text size and motion choices, the language setting and the device (vibration).
    void Inject(ps::Container& container);
    /// Listens to the setting changes of the data service and the comfort choices.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Music off when `flag` (the data service stores and saves the inverse).
    void MuteMusic(bool flag);
    void MuteSFX(bool flag);
    /// Vibration off when `flag`; switched on, the device gives a short buzz to feel it by.
    void DisableVibration(bool flag);
    void SetReducedMotion(bool on);
    /// The next text size: 100, 125, 150 and round again.
    void NextTextSize();
    /// Opens one of the panels over the settings.
    void OpenPanel(const ps::ObjectRef& panel);
    /// Shows each on-button exactly when its setting is allowed, the off-button when it is not, and
    /// the text size and language as they are.
    void Refresh();

  private:
    GameDataManager* data_ = nullptr;
    ps::ObjectRef dataObject_;
    AccessibilityOptions* accessibility_ = nullptr;
    LanguageSetting* language_ = nullptr;
    Device* device_ = nullptr;
    ps::ScopedSubscription music_, sfx_, vibration_, comfort_;
};

/// The panel under `parent` with its panels and its close button, switched off.
SettingsScreen& BuildSettingsScreen(ps::Transform& parent);

}  // namespace ps
