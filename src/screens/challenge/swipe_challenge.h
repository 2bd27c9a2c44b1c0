#pragma once
// The swipe area of the challenge screen: a drag longer than `distance` steps the page (units of the
// 1080-wide reference canvas, which are screen pixels on a 1080-pixel-wide screen).
// Which way depends on where the drag began against the area's own position: begun left of it, the
// previous page; begun right of it, the next page. A drag that never got past the distance does
// nothing, and the buttons' guards apply.
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace ps {

class ChallengeScreen;

class SwipeChallenge : public ps::Component,
                       public ps::ui::IBeginDragHandler,
                       public ps::ui::IDragHandler,
                       public ps::ui::IEndDragHandler {
  public:
    ps::Vector3 startPoint{};
    /// Reference units beyond which a drag is a swipe.
    const float distance = 300;
    bool isLeft = false;
    bool isRight = false;
    /// Found among the area's parents at creation.
    ChallengeScreen* challengeScreen = nullptr;

    void Awake() override;
    void OnBeginDrag(ps::ui::PointerEventData& data) override;
    void OnDrag(ps::ui::PointerEventData& data) override;
    void OnEndDrag(ps::ui::PointerEventData& data) override;
};

}  // namespace ps
