#include "model/level_generator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/generator_random.h"
#include "model/level_draft.h"
#include "model/level_features.h"

namespace ps {

std::string PlanMismatch(const LevelPlan& plan, const Level& level, const LevelSolution& solution) {
    const LevelFeatures features = FeaturesOf(level);
    for (int m = 0; m < kMechanicCount; ++m) {
        const auto bit = static_cast<size_t>(m);
        const std::string name(MechanicName(static_cast<Mechanic>(m)));
        if (plan.mechanics.test(bit) && !features.mechanics.test(bit)) return "lacks " + name;
        if (!plan.allowed.test(bit) && features.mechanics.test(bit))
            return "uses " + name + " before it is taught";
    }
    if (plan.teach) {
        const PlayResult played = PlayLevel(level, solution.startWeapon, solution.drops);
        if (!MechanicsMet(level, solution.drops, played.met).test(static_cast<size_t>(*plan.teach)))
            return "its shortest win does not meet " + std::string(MechanicName(*plan.teach));
    }
    return "";
}

std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, const GeneratorKit& kit,
                                            const GenerateOptions& options) {
    GeneratorRandom random(MixSeed(options.seed * 0x100000001B3ull + static_cast<uint64_t>(plan.index)));
    std::optional<GeneratedLevel> best;
    float bestDistance = 0;
    auto refuse = [&](const std::string& why) {
        if (options.rejections) ++(*options.rejections)[why];
    };
    for (int attempt = 1; attempt <= options.maxAttempts; ++attempt) {
        Level level = DraftLevel(plan, kit, random);
        LevelSolution solution = SolveLevel(level, {.maxStates = options.maxStates});
        if (!solution.solvable || solution.gaveUp) {
            refuse(solution.gaveUp ? "too many states for the solver" : "not won by the rules");
            continue;
        }
        if (solution.stuckStates > 0) {
            refuse("some drop order leaves the game unable to go on");
            continue;
        }
        if (!solution.winsWithoutPick) {
            refuse("only a start weapon (an advertisement) wins it");
            continue;
        }
        if (static_cast<int>(solution.drops.size()) > options.maxDrops) {
            refuse("a shortest win longer than " + std::to_string(options.maxDrops) + " drops");
            continue;
        }
        const LevelDifficulty difficulty = RateSolution(level, solution);
        const float distance = std::abs(difficulty.rating - plan.rating);
        if (best && distance >= bestDistance) continue;
        if (const std::string why = PlanMismatch(plan, level, solution); !why.empty()) {
            refuse(why);
            continue;
        }
        if (options.accept)
            if (const std::string why = options.accept(level, solution); !why.empty()) {
                refuse(why);
                continue;
            }
        best = GeneratedLevel{std::move(level), difficulty, std::move(solution), attempt};
        bestDistance = distance;
        if (distance <= options.tolerance) break;
    }
    return best;
}

}  // namespace ps
