#pragma once
// A text label that shows the player's gold (abbreviated from a million on) and follows every change.
// With `delayAtGameWon`, while a won level's reward is still to be chosen, the label keeps the old
// amount and shows the new one once the choice is made. Main thread only.
#include <memory>

#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class GameDataManager;
namespace i18n {
class Strings;
}

namespace ui {
class Text;
}

class BindTextWithGold : public ps::Component {
  public:
    /// Wait for the reward choice of a won level before showing a change.
    bool delayAtGameWon = false;
    /// Seconds a rise of the balance takes to count up on the label (0: at once); a fall is shown at once.
    float countUpSeconds = 0;

    /// Takes the Text on this object and listens to the gold changes.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    ps::ui::Text* goldText() const { return goldText_; }

  private:
    /// Updates now, or once the pending reward choice is made.
    void Refresh();
    void UpdateText();
    void ShowGold(float value);

    ps::ui::Text* goldText_ = nullptr;
    const i18n::Strings* strings_ = nullptr;  // how the language writes amounts
    ps::ScopedSubscription goldChange_;
    ps::ScopedSubscription languageChanged_;
    // The one live wait for the reward choice; replacing it ends the earlier wait.
    ps::ScopedSubscription rewardWait_;
    float shown_ = 0;  // the amount on the label
    bool shownValid_ = false;
};

}  // namespace ps
