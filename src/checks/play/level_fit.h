#pragma once
// Checks that the level loaded in the running game can be seen and read: at every stop the camera
// makes (the start, the preview, each further tower, the boss) every floor the hero can be dropped
// on, every object and every number label lies inside the 9:16 view and, while the HUD is up, clear
// of its title, objective, buttons and the banner; and on every floor no two number labels overlap,
// whichever slot the hero stands on.
#include <string>
#include <vector>

#include "checks/catalog/level_check.h"

namespace ps {

/// The problems of the loaded level, named "Levels[index]...."; empty without a loaded level.
std::vector<CatalogProblem> CheckLoadedLevelFit(int index);

class FloorController;
/// Why the hero or `floor` (about to be dropped on) is out of view or under the HUD now; empty
/// when both can be seen and reached.
std::string CheckDropInView(const FloorController& floor);

}  // namespace ps
