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
/// lucky wheel of the level catalog it goes with).
RemoteCatalogRead<Data::Config::ShopData> ReadRemoteShopCatalog(
    const std::optional<std::string>& text, const std::string& versionId,
    const std::vector<ConfigLuckyWheelData>& wheel);

}  // namespace ps
