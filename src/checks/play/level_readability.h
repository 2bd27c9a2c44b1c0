#pragma once
// Checks that the numbers of the loaded level can be read at every camera stop. The view is the
// 540x960 design scaled to the phone; on a 6-inch phone that is about 0.12 mm a pixel. A power or an
// operation (what a player reads to choose a floor) needs a cap height of at least 14 px there:
// 1.7 mm, about 16 minutes of arc at arm's length (35 cm), the smallest character height the
// ergonomics standards (ISO 9241-303) give for legible text, and a little above the platforms'
// smallest text (11 pt on iOS, 12 sp on Android, about 11 px of cap height here). A chest's worth is
// a reward, not read to play: it needs the platforms' caption size, 10 px.
#include <vector>

#include "checks/catalog/level_check.h"

namespace ps {

/// Cap height, in pixels of the 540x960 design, below which a number cannot be read.
inline constexpr float kReadableCapPixels = 14;
/// The same for a chest's worth.
inline constexpr float kReadableGoldCapPixels = 10;
/// Cap height of the label font's digits (DejaVu Sans Bold), in em.
inline constexpr float kDigitCapHeight = 0.729f;
/// Height of the design the sizes are given in.
inline constexpr float kDesignHeight = 960;

/// One problem for each camera stop of the loaded level at which a number label is smaller than
/// readable, naming the stop, the smallest label and how many are too small; empty without a
/// loaded level.
std::vector<CatalogProblem> CheckLoadedLevelReadability(int index);

}  // namespace ps
