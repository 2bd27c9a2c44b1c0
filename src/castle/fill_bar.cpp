/*
 * Lays out a progress bar by scaling its centred fill and shifting it left, so the left edge stays
 * put.
 */
#include "castle/fill_bar.h"

#include "platform/core/transform.h"

namespace ps {

void FillBar::SetFillAmount(float value) {
    amount = value > 0 ? (value < 1 ? value : 1) : 0;
    if (!fill) return;
    const Vector3 scale = fill->localScale();
    fill->SetLocalScale({amount, scale.y, scale.z});
    const Vector3 at = fill->localPosition();
    // With width 2 and amount 0.25 the centre moves to -0.75, so the fill spans -1 to -0.5.
    fill->SetLocalPosition({-width * 0.5f * (1 - amount), at.y, at.z});
}

}  // namespace ps
