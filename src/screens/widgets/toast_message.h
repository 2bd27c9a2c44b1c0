#pragma once
// A short line that tells the player why a press did nothing it could ("You need 300 more gold"): a
// dark pill over the screen, shown for a few seconds and gone; a new message replaces the one shown.
// It takes no presses. Main thread only.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_layout.h"

namespace ps {

class GameObject;
namespace ui {
class Text;
}

class ToastMessage : public Component {
  public:
    /// Seconds a message stays.
    static constexpr float kSeconds = 2.5f;

    /// The pill shown and hidden, and its line; set by BuildToast.
    GameObject* pill = nullptr;
    ui::Text* text = nullptr;

    /// Shows the string-table text `message` for kSeconds (of real time: a paused game still reads it).
    void Show(ui::TextKey message);
    /// The message on show, or "" when none is.
    std::string_view Shown() const;
    /// Hidden with its screen: it never waits for a later showing.
    void OnDisable() override;

  private:
    Routine HideLater();
};

/// A toast under `parent` at `placement` (its width and height are the pill's), hidden.
ToastMessage& BuildToast(GameObject& parent, const ui::RectSpec& placement);

}  // namespace ps
