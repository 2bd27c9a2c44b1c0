#pragma once
// The full-screen cover faded in and out around every scene switch. One per scene: a second
// instance destroys its own object. The cover blocks touches for the whole transition. Fades run on
// real time, so they also play while the game is paused. Main thread only.
#include <functional>

#include "foundation/instance_slot.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/tween/tween_handle.h"

namespace ps {

class Scene;
namespace ui {
class CanvasGroup;
}

class TransitionScreen : public ps::Component {
  public:
    /// The instance in use, or nullptr.
    static TransitionScreen* Instance() { return foundation::InstanceSlot<TransitionScreen>::Get(); }

    /// Alpha and touch blocking of the cover (the CanvasGroup on this object when not set).
    ps::ui::CanvasGroup* canvasGroup = nullptr;
    /// Seconds of each fade.
    float fadeDuration = 0.35f;

    /// Takes the instance role (or destroys its object when taken) and clears the cover.
    void Awake() override;
    void OnDestroy() override;

    /// Blocks touches, fades the cover in, calls `onFadeInCompleteEvent`, fades it out, calls
    /// `onFadeOutCompleteEvent` (when given) and stops blocking. A transition still running is first
    /// brought to its end, so its actions all run.
    void StartTransition(std::function<void()> onFadeInCompleteEvent,
                         std::function<void()> onFadeOutCompleteEvent = {});
    /// A transition is running.
    bool IsTransitioning() const { return sequence_.IsActive(); }

  private:
    foundation::InstanceSlot<TransitionScreen> slot;
    ps::Sequence sequence_;
};

/// A root canvas drawn over everything else (at `sortingOrder`) holding a full-screen cover of
/// `colour` with its canvas group and the TransitionScreen, named "Transition Screen".
TransitionScreen& BuildTransitionScreen(ps::Scene& scene, float fadeDuration = 0.35f, int sortingOrder = 1000,
                                        ps::Color colour = ps::Color::Black());

}  // namespace ps
