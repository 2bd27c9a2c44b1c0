#pragma once
// The notice that no advertisement is available right now: a modal card over the game (above the
// touch blocker) with a button that closes it.
#include "platform/core/component.h"

namespace ps {

class Transform;
class Scene;
namespace ui {
class Button;
}

/// Above the touch blocker, so the notice can be closed while an advertisement request is pending.
inline constexpr int kNoAdsPanelSortingOrder = 20100;

class NoAdsPanel : public ps::Component {
  public:
    /// The button that closes the notice; set by BuildNoAdsPanel.
    ps::ui::Button* closeButton = nullptr;

    /// Listens to the close button.
    void Start() override;
    /// Switches the notice off.
    void Close();
};

/// Builds the notice under `parent` (nullptr: a root object), switched off.
NoAdsPanel& BuildNoAdsPanel(ps::Scene& scene, ps::Transform* parent);

}  // namespace ps
