#pragma once
// Checks of the catalogs that set prices and prizes: the shop, the lucky wheel, the castles and the
// levels' unlock prices and rewards. A catalog that passes can neither give gold through a price nor
// offer something that cannot be had the way it is priced. Used by the level tool on the authored
// catalogs and by the data service on remote documents.
#include <string>
#include <vector>

#include "model/castle_config.h"
#include "model/config_lucky_wheel.h"
#include "model/game_data.h"
#include "model/shop_data.h"

namespace ps {

/// One problem: the member path ("Skins[2].Cost.Amount") and what is wrong with it.
struct EconomyProblem {
    std::string path;
    std::string what;
};

/// Each list (Skins, Armors, Weapons) holds "Default"; Ids are set and not repeated in a list; no
/// price is negative; only a Free item is marked Unlocked; an item that is not marked Unlocked has a
/// price the shop sells (gold or rewarded advertisements) or is a skin priced Spin that a Skin slot
/// of `wheel` grants.
std::vector<EconomyProblem> CheckShopCatalog(const Data::Config::ShopData& shop,
                                             const std::vector<ConfigLuckyWheelData>& wheel);

/// At least one entry per wheel slot; no negative weight or gold prize; the last entry (which stands
/// in for an owned skin) is gold; every Skin slot names a shop skin priced Spin and not marked
/// Unlocked, when `shop` is given, so a won skin is given and never bought.
std::vector<EconomyProblem> CheckLuckyWheel(const std::vector<ConfigLuckyWheelData>& wheel,
                                            const Data::Config::ShopData* shop);
/// The part of CheckLuckyWheel that goes with a shop: every Skin slot names a skin of `shop` priced
/// Spin and not marked Unlocked.
std::vector<EconomyProblem> CheckWheelPrizesInShop(const std::vector<ConfigLuckyWheelData>& wheel,
                                                   const Data::Config::ShopData& shop);

/// Castle Ids set and not repeated; positive interstitial and collector times; floor Ids that are
/// floor numbers 0 to 10, each once, with a floor "0"; no negative floor price; only floor "0" unpriced.
std::vector<EconomyProblem> CheckCastleCatalog(const CastleSOData& castles);

/// Every level's unlock price is not negative and not Spin (a level cannot be won on the wheel), and
/// every reward is gold or diamonds and not negative.
std::vector<EconomyProblem> CheckLevelPrices(const Data::Config::GameData& levels);

/// "path: what" of the first problem, with how many more there are; "" for none.
std::string FirstEconomyProblem(const std::vector<EconomyProblem>& problems);

}  // namespace ps
