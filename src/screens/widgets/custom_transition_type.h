#pragma once
// How an animated button shows that it is pressed.
#include <cstdint>

namespace ps {

enum class CustomTransitionType : int32_t {
    None = 0,        // no change of look
    Color = 1,       // tinted with the highlight colour
    SpriteSwap = 2,  // shows the highlight sprite
};

}  // namespace ps
