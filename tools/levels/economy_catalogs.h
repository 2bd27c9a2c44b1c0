#pragma once
// The prices and prizes around a level catalog: the shop, the lucky wheel the catalog carries, the
// castles and the levels' own unlock prices and rewards (see model/economy_check.h).
#include <filesystem>

#include "model/game_data.h"

namespace ps {

struct EconomyCatalogFiles {
    std::filesystem::path shop;     ///< a ShopData document
    std::filesystem::path castles;  ///< a CastleSOData document
    std::filesystem::path wheel;    ///< a ConfigLuckyWheel document: the same slots as the levels' wheel
};

/// Prints each problem as "  FILE: PATH: what"; false when there is any (a file that does not read
/// is one).
bool CheckEconomyCatalogs(const Data::Config::GameData& levels, const std::filesystem::path& levelsFile,
                          const EconomyCatalogFiles& files);

}  // namespace ps
