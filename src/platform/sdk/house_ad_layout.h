#pragma once
// Small builders for the ad network's own overlays (house advertisements, banner, debugger).
#include <string>

#include "platform/base/math.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_painter.h"

namespace ps {

class GameObject;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui

namespace house_ad_layout {

/// Spreads over the whole parent rectangle.
inline constexpr ui::RectSpec kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

/// Makes `object` a root canvas at `sortingOrder`.
ui::Canvas& MakeCanvas(GameObject& object, int sortingOrder);
/// A child of `parent` placed by `rectSpec`, carrying an image of `color`.
ui::Image& AddImage(GameObject& parent, std::string name, const ui::RectSpec& rectSpec, Color color);
/// A child text of `size` reference pixels (not a raycast target) showing the string-table text
/// `text` (nothing for an empty key: the code sets it); a longer text wraps at spaces and shrinks,
/// down to 0.6 of the size.
ui::Text& AddText(GameObject& parent, std::string name, const ui::RectSpec& rectSpec, ui::TextKey text,
                  float size, ui::TextAlignment alignment = ui::TextAlignment::MiddleCenter);
/// A child button: a rounded image of `color` with a centred label.
ui::Button& AddButton(GameObject& parent, std::string name, const ui::RectSpec& rectSpec, ui::TextKey label,
                      Color color);

}  // namespace house_ad_layout
}  // namespace ps
