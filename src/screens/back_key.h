#pragma once
// Escape, or a phone's back key: closes the advertisement or the dialog on top, as its own back,
// close or cancel button would, or, in a level with nothing over it, pauses the game. The privacy question
// stays until it is answered, and the debug console keeps the Escape that closes it. Main thread only.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

namespace ui {
class DebugConsoleOverlay;
}

class BackKey : public ps::Component {
  public:
    /// A panel the key closes when it is the first shown one of the list, by pressing `button` in it.
    struct Closable {
        std::function<ps::GameObject*()> panel;
        const char* button;
    };
    /// Topmost first.
    std::vector<Closable> closables;
    /// While shown, the key does nothing.
    ps::ObjectRef blocking;
    /// Whether a level is in play, and how it pauses.
    std::function<bool()> inLevel;
    std::function<void()> pause;

    void Start() override;
    void LateUpdate() override;
    /// What the key does now; false when it did nothing.
    bool Press();

  private:
    ps::ui::DebugConsoleOverlay* console = nullptr;
};

}  // namespace ps
