#pragma once
// What the player must see at one camera stop of the loaded level: the floors shown there, their
// objects and number labels, the hero's power at the start, the boss. The fit and readability
// checks walk the same list.
#include <string>
#include <vector>

#include "battle/controllers/camera_framing.h"

namespace ps {

struct Level;
class TextLabel;

struct StopItem {
    std::string path;  ///< "Levels[3].Towers[1].Floors[2]", "... .Objs[0] label \"12\""
    WorldRect rect;
    const TextLabel* label = nullptr;  ///< the number label, for a label item
    bool gold = false;                 ///< a chest's worth
};

/// The items of `stop` of the built `level`, named from `levelPath` ("Levels[3]").
std::vector<StopItem> StopItems(const Level& level, const std::string& levelPath, const CameraStop& stop);

}  // namespace ps
