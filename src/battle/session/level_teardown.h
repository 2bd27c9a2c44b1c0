#pragma once
// Returns a built level's scene instances to the object pool and clears the records' GO links:
// every floor's objects, side floors, floors and towers, then the boss and the tower-explosion
// effect, then the level instance itself. The hero and the camera's effects are left to the caller.
#include "model/level.h"

namespace ps {

/// Tears down the instances built by LevelController::Init for `level`; nothing when it is not built.
void ReturnLevelToPool(Level& level);

}  // namespace ps
