#pragma once
// Headless drivers press what a player sees: the shown object of a name, tapped in its middle.
#include <string>

#include "platform/core/find_shown.h"

namespace ps {
class GameObject;
class HeadlessRunner;
class Transform;

/// Taps the middle of the shown object `name` below `panel` and runs two frames; false when there
/// is none.
bool TapShown(HeadlessRunner& runner, GameObject* panel, const std::string& name);

}  // namespace ps
