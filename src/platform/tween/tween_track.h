#pragma once
// What a tween drives: a value read once when the tween starts and written on every step. The
// accessors are std::functions; the helpers capture one pointer so they fit its inline storage
// (no heap allocation per tween).
#include <cstdint>
#include <functional>

#include "platform/tween/tween_value.h"

namespace ps {

enum class TrackKind : uint8_t {
    None,   // drives nothing (sequences, intervals, delayed calls)
    Lerp,   // start to end, component by component
    Slerp,  // quaternion rotation the shortest way
    Punch,  // start + amount × a decaying oscillation, back to start at the end
    Shake,  // start + a random offset that shrinks to nothing at the end
};

struct TweenTrack {
    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    TrackKind kind = TrackKind::None;
    TweenValue start;      // read from `get` (or `from`) when the tween starts
    TweenValue end;        // absolute end, or an offset from start when relative
    TweenValue from;       // explicit start value when hasFrom
    TweenValue amount;     // punch direction or shake strength
    int vibrato = 10;      // punch oscillations or shake changes over the whole tween
    float elasticity = 1;  // punch: share of the swing that goes past the start (0..1)
    uint32_t seed = 0;     // shake: random stream
    bool relative = false;
    bool hasFrom = false;
    bool eulerInput = false;  // Slerp track whose end and from were given as Euler degrees

    /// Reads the start value and resolves a relative end. Call once, when the tween starts.
    void Begin();
    /// Writes the value at eased progress e (0 start, 1 end).
    void Apply(float e) const;
    bool drives() const { return kind != TrackKind::None; }
};

}  // namespace ps
