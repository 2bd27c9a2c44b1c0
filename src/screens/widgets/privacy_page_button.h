#pragma once
// The button that opens the privacy page shipped with the game, as the privacy question and the
// privacy settings show it.
#include "platform/ui/rect_layout.h"

namespace ps {

class AnimatedUIButton;
class Device;
class GameObject;

/// A plain button "Privacy policy" under `parent`, placed by `rectSpec`, that opens the page with
/// `device` (nothing happens without one).
AnimatedUIButton& AddPrivacyPageButton(ps::GameObject& parent, const ps::ui::RectSpec& rectSpec,
                                       ps::Device* device);

}  // namespace ps
