#pragma once
// A text label that shows "Level " and the level number on show, counted from 1; or, on a screen
// shown after the level has gone (the lose screen), the number of the level just played. Main thread
// only.
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class GameDataManager;

namespace ui {
class Text;
}

class BindTextWithLevel : public ps::Component {
  public:
    /// Shows the level of the current or last play instead of the level on show.
    bool playedLevel = false;

    /// Takes the Text on this object and listens to the player reaching a new level and to level loads.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    ps::ui::Text* levelText() const { return levelText_; }

  private:
    void UpdateText();

    ps::ui::Text* levelText_ = nullptr;
    ps::ScopedSubscription reachNewLevel_;
    ps::ScopedSubscription gameLoaded_;
};

}  // namespace ps
