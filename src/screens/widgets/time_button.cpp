#include "screens/widgets/time_button.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/image.h"

namespace ps {

namespace {
constexpr float kShrinkSeconds = 0.3f;
}

void TimeButton::OnEnable() {
    onEnableEvent.Invoke();
    // Cleared here and not in Restart, which Start also calls, so the halfway event stays tied to
    // one enabling.
    hasReachedHalfWay_ = false;
    Restart();
}

void TimeButton::Start() {
    Restart();
}

void TimeButton::Restart() {
    transform().SetLocalScale(ps::Vector3::One());
    timer_ = 0;
    if (fillImage) fillImage->SetFillAmount(0);
    hasTimeOut_ = false;
}

void TimeButton::Update() {
    if (hasTimeOut_) return;
    // Written as a negated comparison so that NaN is caught as well; infinity fails the second
    // test.
    if (!(lifeTime > 0) || !std::isfinite(lifeTime)) {
        if (!warnedLifeTime_) {
            ps::log::Warning("TimeButton \"" + gameObject().name + "\": lifeTime " +
                             std::to_string(lifeTime) +
                             " is not a positive number of seconds; it times out at once");
            warnedLifeTime_ = true;
        }
        TimeOut();
        return;
    }
    if (timer_ >= lifeTime) return;
    timer_ += time().deltaTime;
    const float share = timer_ / lifeTime;
    if (fillImage) fillImage->SetFillAmount(share);
    // With the defaults this fires on the first frame past 2.5 seconds. It comes before the
    // time-out check, so one long frame that crosses both raises the two events in order.
    if (!hasReachedHalfWay_ && share > halfWayPercent) {
        hasReachedHalfWay_ = true;
        onHalfwayEvent.Invoke();
    }
    if (timer_ >= lifeTime) TimeOut();
}

void TimeButton::TimeOut() {
    // Set before the event is raised, so listeners already see the button as timed out and Update
    // does not time it out again.
    hasTimeOut_ = true;
    if (fillImage) fillImage->SetFillAmount(0);
    ShrinkButton();
    onTimeOutEvent.Invoke();
}

void TimeButton::ShrinkButton() {
    if (ps::TweenManager* tweens = engine().tweens()) tweens->KillTarget(transform());
    ps::GameObject* object = &gameObject();
    ps::tween::ScaleTo(transform(), ps::Vector3::Zero(), kShrinkSeconds).OnComplete([object] {
        object->SetActive(false);
        object->transform().SetLocalScale({1, 1, 0});
    });
}

}  // namespace ps
