#pragma once
// Draws one candidate level for a plan from the kit's templates. The level is drawn along an
// intended way through it: the enemy towers left to right, each tower's floors in a shuffled order
// (a big tower's floor by floor from the bottom), and on each floor its objects from the last to the
// first, as the hero meets them. Every number is set from the hero's power at that point of the
// way, closer to it on harder levels, so the intended way wins; the solver then says how hard the
// level really is. The plan's mechanics are placed where they fit the power (a cube where the power
// is small, a root or a logarithm where it is large), a key before the gate it opens, a weapon bonus
// on a floor that collapses.
#include "model/generator_kit.h"
#include "model/generator_random.h"
#include "model/level.h"
#include "model/level_plan.h"

namespace ps {

/// One candidate for `plan` (not checked: the generator solves it and checks its features).
Level DraftLevel(const LevelPlan& plan, const GeneratorKit& kit, GeneratorRandom& random);

}  // namespace ps
