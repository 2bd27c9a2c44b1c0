#pragma once
// A tween's choice of ease: a named Ease, any ease function, or an AnimationCurve evaluated on
// normalised time. Copying is cheap (a curve is shared, never copied).
#include <memory>
#include <type_traits>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace ps {

class Easing {
  public:
    using Function = float (*)(float);

    /// The default ease (kDefaultEase).
    Easing() = default;
    Easing(Ease ease) : ease_(ease) {}
    Easing(Function function) : function_(function) {}
    /// A captureless lambda `[](float t) { ... }`.
    template <class F>
    requires(std::is_convertible_v<F, Function> && !std::is_same_v<std::decay_t<F>, Function>)
        Easing(F function)
        : function_(static_cast<Function>(function)) {}
    Easing(std::shared_ptr<const AnimationCurve> curve) : curve_(std::move(curve)) {}

    /// Eased progress at normalised time t. Eases give exactly 0 at t <= 0 and 1 at t >= 1; a curve
    /// gives its own values everywhere (it may end elsewhere on purpose).
    float Apply(float t) const noexcept {
        if (curve_) return curve_->EvaluateNormalized(t);
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return function_ ? function_(t) : Evaluate(ease_, t);
    }

  private:
    Ease ease_ = kDefaultEase;
    Function function_ = nullptr;
    std::shared_ptr<const AnimationCurve> curve_;
};

}  // namespace ps
