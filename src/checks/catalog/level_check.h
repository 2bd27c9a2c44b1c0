#pragma once
// Checks a level catalog against the battle templates before anyone plays it: every template
// identifier registered, objects that fit their floor's slots, required floors inside their tower
// and clearable, a start floor with room for the hero, and something to meet in every level.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/game_data.h"

namespace ps {

/// The template identifiers the data service registers, with each floor template's slot count.
struct CatalogTemplates {
    std::set<std::string> levels;
    std::set<std::string> towers;
    std::set<std::string> interactables;
    std::map<std::string, int> floorSlots;
};

/// The templates of `assetsDir` (templates/*.json); throws std::runtime_error naming the file and
/// member when one cannot be read.
CatalogTemplates ReadCatalogTemplates(const std::filesystem::path& assetsDir);

struct CatalogProblem {
    int level = -1;    ///< catalog index of the level concerned, -1 for the catalog as a whole
    std::string path;  ///< "Levels[3].Towers[1].Floors[2].Objs[0]"
    std::string what;
};

/// Every problem of `data` against `templates`, in catalog order; empty when the catalog is sound.
std::vector<CatalogProblem> CheckLevelCatalog(const Data::Config::GameData& data,
                                              const CatalogTemplates& templates);

}  // namespace ps
