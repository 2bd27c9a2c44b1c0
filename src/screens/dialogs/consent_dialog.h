#pragma once
// The privacy question of the first start: a short plain text, a link to the privacy page shipped
// with the game, and two buttons of the same size and look, Accept and Decline. It stands over every
// screen of the game (the game plays behind it once answered) and shows itself while the player's
// PrivacyConsent has no answer. Main thread only.
#include "platform/core/component.h"

namespace ps {

class Container;
class Device;
class GameObject;
class PrivacyConsent;
class Scene;
class Transform;

/// Above the game's screens and their notices, below the advertisement overlays and the console.
inline constexpr int kConsentDialogSortingOrder = 21000;

class ConsentDialog : public ps::Component {
  public:
    /// The player's answer and the device that opens the privacy page.
    void Inject(ps::Container& container);
    /// Shows the question when there is no answer yet, else hides it.
    void AskIfUnanswered();

    /// The two answers (the buttons): kept, then the question goes.
    void Accept();
    void Decline();
    /// Whether the question was put to the player in this run.
    bool Asked() const { return asked; }
    /// What opens the privacy page (the bound device; null without one).
    Device* PageOpener() const { return device; }

  private:
    void AnswerWith(bool granted);

    Device* device = nullptr;
    PrivacyConsent* consent = nullptr;
    bool asked = false;
};

/// Builds the question under `parent` (nullptr: a root object), shown when there is no answer yet.
ConsentDialog& BuildConsentDialog(ps::Scene& scene, ps::Transform* parent);

}  // namespace ps
