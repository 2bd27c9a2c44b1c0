#pragma once
// A button that is on offer for a limited time: its fill image runs from empty to full over
// `lifeTime` seconds of game time, it says when half the time is gone, and at the end it shrinks
// away and deactivates its object. Main thread only.
#include "platform/base/event.h"
#include "platform/core/component.h"

namespace ps {

namespace ui {
class Image;
}

class TimeButton : public ps::Component {
  public:
    /// Seconds on offer; a value that is not positive times out on the first frame.
    float lifeTime = 5;
    /// Share of `lifeTime` after which onHalfwayEvent is raised.
    float halfWayPercent = 0.5f;
    /// The radial or bar image showing the time gone (may be null).
    ps::ui::Image* fillImage = nullptr;

    /// Raised first thing whenever the object is enabled.
    ps::Event<> onEnableEvent;
    /// Raised once per showing, when the time gone first passes `halfWayPercent`.
    ps::Event<> onHalfwayEvent;
    /// Raised once per showing, after the shrink has started.
    ps::Event<> onTimeOutEvent;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Stops the transform's tweens and shrinks to nothing in 0.3 s; then deactivates the object and
    /// sets its scale to (1, 1, 0).
    void ShrinkButton();

    float timer() const { return timer_; }
    bool hasTimeOut() const { return hasTimeOut_; }
    bool hasReachedHalfWay() const { return hasReachedHalfWay_; }

  private:
    void Restart();
    void TimeOut();

    float timer_ = 0;
    bool hasTimeOut_ = false;
    bool hasReachedHalfWay_ = false;
    bool warnedLifeTime_ = false;
};

}  // namespace ps
