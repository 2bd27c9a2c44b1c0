#pragma once
// Widths of the number labels over figures, from the advances of the bold label font's glyphs, so
// that layout and checks can tell how much room a number takes without drawing it.
#include <string_view>

namespace ps {

/// Room kept between two number labels side by side (world units): closer, they read as one number.
inline constexpr float kLabelGap = 0.25f;
/// Room kept between two labels one above the other.
inline constexpr float kLabelLineGap = 0.1f;

/// Width of `text` in em heights.
float LabelWidthEm(std::string_view text);

/// The em height at which `text` is at most `maxWidth` wide: `size`, or smaller for a long number.
float FitLabelSize(std::string_view text, float size, float maxWidth);

}  // namespace ps
