#pragma once
// Small icons drawn from the toolkit's shapes (circles, squares, rounded bars), so buttons and
// counters show a picture without image files: coin, diamond, home, retry, skip, settings, sword,
// the page arrows, the close cross and the video of an advertisement.
#include "platform/base/math.h"
#include "platform/ui/rect_layout.h"

namespace ps {

class GameObject;
class AnimatedUIButton;

enum class IconKind { Coin, Diamond, Home, Retry, Skip, Settings, Sword, Left, Right, Close, Video, Pause };

/// An icon of `kind` filling `rectSpec` under `parent` (square, side = the rect's height).
/// `ground` is the colour the icon stands on, used for its holes (the ring of retry, the gear's hub,
/// the play mark of the video).
ps::GameObject& AddIcon(ps::GameObject& parent, IconKind kind, const ps::ui::RectSpec& rectSpec,
                        ps::Color ground = ps::Color::Clear());

/// Puts an icon of `kind` in the upper part of `button` and its caption, smaller, under it.
void AddButtonIcon(AnimatedUIButton& button, IconKind kind, ps::Color ground);

}  // namespace ps
