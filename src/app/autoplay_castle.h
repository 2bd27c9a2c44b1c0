#pragma once
// Autoplay's visit to the castle map: what the tutorial asks (the hero onto the first floor it can
// pay for, an ally onto an unlocked floor with a free slot, and a collector beside it), one gold
// tick, and a line saying what happened.
#include <string>

namespace ps {

class HeadlessRunner;

/// Plays the castle on screen once; returns the report line (without a line break).
std::string PlayCastleVisit(ps::HeadlessRunner& runner);

}  // namespace ps
