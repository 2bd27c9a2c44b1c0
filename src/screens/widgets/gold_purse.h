#pragma once
// The gold counter of the lobby pages: a dark pill with a coin and the player's gold, kept current.
#include "platform/ui/rect_layout.h"

namespace ps {

class GameObject;

/// Builds the counter under `parent`, placed by `rectSpec`.
GameObject& BuildGoldPurse(GameObject& parent, const ui::RectSpec& rectSpec);

}  // namespace ps
