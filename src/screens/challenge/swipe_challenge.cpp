#include "screens/challenge/swipe_challenge.h"

#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "screens/challenge/challenge_screen.h"

namespace ps {

void SwipeChallenge::Awake() {
    challengeScreen = GetComponentInParent<ChallengeScreen>();
}

void SwipeChallenge::OnBeginDrag(ps::ui::PointerEventData& data) {
    startPoint = {data.position.x, data.position.y, 0};
    isLeft = isRight = false;
}

void SwipeChallenge::OnDrag(ps::ui::PointerEventData& data) {
    const ps::Vector3 now{data.position.x, data.position.y, 0};
    // Measured in the canvas' reference units, so a swipe is the same gesture in any window size.
    const ps::ui::Canvas* canvas = GetComponentInParent<ps::ui::Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    if ((now - startPoint).Length() / scale <= distance) return;
    if (transform().position().x > startPoint.x) {
        isRight = true;
        isLeft = false;
    } else {
        isLeft = true;
        isRight = false;
    }
}

void SwipeChallenge::OnEndDrag(ps::ui::PointerEventData&) {
    if (!challengeScreen) return;
    if (isRight)
        challengeScreen->OnButtonLeftClicked();
    else if (isLeft)
        challengeScreen->OnButtonRightClicked();
}

}  // namespace ps
