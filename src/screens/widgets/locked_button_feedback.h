#pragma once
// A locked button still answers the finger: while its AnimatedUIButton is not interactable a press
// dips it as a live button would and a click plays "Click" and runs onLockedClick (which says why it
// is locked). Once the button is interactable this does nothing and the button behaves as usual.
// Lives on the button's object. Main thread only.
#include <functional>

#include "platform/core/component.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/pointer_events.h"

namespace ps {

class AnimatedUIButton;

class LockedButtonFeedback : public Component,
                             public ui::IPointerDownHandler,
                             public ui::IPointerUpHandler,
                             public ui::IPointerExitHandler,
                             public ui::IPointerClickHandler {
  public:
    /// Runs on a click while the button is locked.
    std::function<void()> onLockedClick;

    void Awake() override;
    /// A press cut short by hiding the button puts its scale back.
    void OnDisable() override;

    void OnPointerDown(ui::PointerEventData& data) override;
    void OnPointerUp(ui::PointerEventData& data) override;
    void OnPointerExit(ui::PointerEventData& data) override;
    void OnPointerClick(ui::PointerEventData& data) override;

  private:
    bool Locked() const;
    void Release();

    AnimatedUIButton* button_ = nullptr;
    TweenHandle scale_;
    bool pressed_ = false;
};

}  // namespace ps
