#pragma once
// Builds the game's usual button: a rounded, coloured panel with a bold centred caption and an
// AnimatedUIButton (press scale and the click sound).
#include <string>

#include "platform/base/math.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_layout.h"

namespace ps {

class Transform;

class AnimatedUIButton;

struct AnimatedButtonLookDef {
    ps::Color colour = ps::Color::Hex(0x3a86ff);
    ps::Color captionColour = ps::Color::White();
    float fontSize = 56;      // reference pixels
    float cornerRadius = 36;  // reference pixels
};

/// A button named `name` under `parent` placed by `rectSpec`, showing the string-table text
/// `caption` (nothing for an empty key). Subscribe to the returned button's onClick. The caption
/// lives on a child named "Caption"; a longer text than the button was made for wraps at spaces and
/// shrinks, down to 0.6 of the size.
AnimatedUIButton& BuildAnimatedButton(ps::Transform& parent, const std::string& name,
                                      const ps::ui::RectSpec& rectSpec, ps::ui::TextKey caption,
                                      const AnimatedButtonLookDef& look = {});

}  // namespace ps
