#pragma once
// Settings > Privacy: what sharing play data means, the switch for it (the answer to the privacy
// question), the privacy page, and "Delete my data" with its confirmation (where the player may also
// reset their progress) and the notice that it is done. Main thread only.
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "screens/widgets/switch_row.h"

namespace ps {

class Container;
class Device;
class GameObject;
class PersonalData;
class PrivacyConsent;

class PrivacyPanel : public ps::Component {
  public:
    SwitchButtons share;
    ps::ObjectRef deleteDialog;

    void Inject(ps::Container& container);
    void OnEnable() override;
    /// The player's answer, kept as the question's.
    void Share(bool on);
    void AskToDelete();
    Device* PageOpener() const { return device; }

  private:
    PrivacyConsent* consent = nullptr;
    Device* device = nullptr;
};

class DeleteDataDialog : public ps::Component {
  public:
    SwitchButtons resetProgress;
    ps::ObjectRef warning;       // shown while the progress is to be reset too
    ps::ObjectRef done;          // the notice after the deletion
    ps::ObjectRef progressLine;  // the notice's line about the progress

    void Inject(ps::Container& container);
    /// Starts with the progress kept.
    void OnEnable() override;
    void SetResetProgress(bool on);
    /// Deletes the data (and resets the progress when chosen), then shows that it is done.
    void Confirm();

  private:
    PersonalData* personal = nullptr;
    bool reset = false;
};

/// Builds the panel under `settings` (switched off).
ps::GameObject& BuildPrivacyPanel(ps::GameObject& settings);

}  // namespace ps
