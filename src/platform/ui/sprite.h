#pragma once
// A picture an image can show. There are no sprite files: a sprite is a named built-in shape with a
// base colour and a native size (what aspect keepers read as the texture rectangle).
#include <string>

#include "platform/base/math.h"
#include "platform/ui/shape_geometry.h"

namespace ps::ui {

struct Sprite {
    std::string name;
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0;        // RoundedRect only, in the image's local units
    Vector2 size{100, 100};        // native size in pixels; width / height is the sprite's aspect ratio
    Color color = Color::White();  // multiplied with the image's colour
};

}  // namespace ps::ui
