#include "checks/catalog/challenge_check.h"

#include <string>

#include "model/level.h"

namespace ps {

std::vector<CatalogProblem> CheckChallengeCatalog(const Data::Config::ChallengeData& challenges,
                                                  const Data::Config::GameData& levels) {
    std::vector<CatalogProblem> problems;
    const int count = static_cast<int>(levels.Levels.size());
    for (size_t i = 0; i < challenges.items.size(); ++i) {
        const int level = challenges.items[i].level;
        const std::string path = "items[" + std::to_string(i) + "].level";
        if (level < 0 || level >= count) {
            problems.push_back({-1, path,
                                "level " + std::to_string(level) + " is not in the catalog of " +
                                    std::to_string(count) + " levels"});
        } else if (!levels.Levels[static_cast<size_t>(level)].boss.hasBoss) {
            problems.push_back({-1, path, "level " + std::to_string(level) + " has no boss to face"});
        }
    }
    return problems;
}

}  // namespace ps
