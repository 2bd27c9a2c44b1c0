#pragma once
// Reading a stored remote level or shop document apart from the catalogs in use, so that it may run
// on a worker: nothing here touches the data service.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/game_data.h"
#include "model/shop_data.h"

namespace ps {

/// The first problem of a level catalog against the templates ("" when it is sound).
using LevelCatalogCheck = std::function<std::string(const Data::Config::GameData&)>;

/// A document read and checked: `catalog` when it may replace the one in use, `error` the message to
/// log when it is refused ("" when there is nothing to say, as for another version or no document).
template <class Catalog>
struct RemoteCatalogRead {
    std::shared_ptr<Catalog> catalog;
    std::string error;
    std::string warning;  // a document of another version: kept, not used, said once per reading
};

/// The level document, when it has `versionId`, links and can be played, has sound prices and a
/// sound lucky wheel (and passes `check` when there is one); the catalog comes back linked.
RemoteCatalogRead<Data::Config::GameData> ReadRemoteLevelCatalog(const std::optional<std::string>& text,
                                                                 const std::string& versionId,
                                                                 const LevelCatalogCheck& check);
/// The shop document, when it has `versionId` and passes the shop's checks against `wheel` (the
/// lucky wheel of the level catalog it goes with), and `wheel` passes against it: every skin the wheel
/// gives is priced Spin there, so winning one never asks its price.
RemoteCatalogRead<Data::Config::ShopData> ReadRemoteShopCatalog(
    const std::optional<std::string>& text, const std::string& versionId,
    const std::vector<ConfigLuckyWheelData>& wheel);

/// Both documents, read as they will be used together: the shop against the wheel of the levels that
/// will be in use, and, when the shop document is not taken, the level document's wheel against
/// `shopInUse` (the document is refused when its wheel would sell a prize). `wheelInUse` is the wheel
/// of the levels in use, for a shop document that comes without a level document.
struct RemoteCatalogPair {
    RemoteCatalogRead<Data::Config::GameData> levels;
    RemoteCatalogRead<Data::Config::ShopData> shop;
};
RemoteCatalogPair ReadRemoteCatalogs(const std::optional<std::string>& levelsText,
                                     const std::optional<std::string>& shopText, const std::string& versionId,
                                     const LevelCatalogCheck& check,
                                     const std::vector<ConfigLuckyWheelData>& wheelInUse,
                                     const Data::Config::ShopData& shopInUse);

}  // namespace ps
