#pragma once
// Small option enums shared by the tween headers.
#include <cstdint>

namespace ps {

/// How a looping tween starts its next loop.
enum class LoopType : uint8_t {
    Restart,  // jump back to the start and play forward again
    Yoyo,     // play backward, then forward, and so on
};

/// Which clock drives a tween.
enum class TweenTime : uint8_t {
    Scaled,    // game time: slows down and stops with Time.timeScale
    Unscaled,  // real frame time: keeps running while the game is paused (interfaces)
};

/// How a rotation tween reaches its end angles.
enum class RotateMode : uint8_t {
    Shortest,  // the shortest way between the two orientations (at most 180 degrees)
    Full,      // each Euler angle runs from its start to its end value, turning 360 and more
};

}  // namespace ps
