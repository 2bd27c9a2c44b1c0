#include "data/remote_catalog_read.h"

#include "model/documents.h"
#include "model/economy_check.h"
#include "model/level.h"

namespace ps {

namespace {

// The first hole in a catalog's shape that would leave a level unplayable; "" when there is none.
std::string ShapeProblem(const Data::Config::GameData& data) {
    if (data.Levels.empty()) return "the catalog has no levels";
    for (size_t i = 0; i < data.Levels.size(); ++i) {
        // Indices count from zero: a second level whose first tower is bare yields
        // "Levels[1].Towers[0] has no floors".
        const std::string path = "Levels[" + std::to_string(i) + "]";
        const Level& level = data.Levels[i];
        if (level.Towers.empty()) return path + " has no towers";
        for (size_t j = 0; j < level.Towers.size(); ++j)
            if (level.Towers[j].Floors.empty())
                return path + ".Towers[" + std::to_string(j) + "] has no floors";
    }
    return {};
}

std::string OtherVersion(const char* what, const std::string& found, const std::string& versionId) {
    return std::string("The stored remote ") + what + " document has VersionId \"" + found +
           "\", not the built-in levels' \"" + versionId + "\"; it is kept but not used";
}

}  // namespace

RemoteCatalogRead<Data::Config::GameData> ReadRemoteLevelCatalog(const std::optional<std::string>& text,
                                                                 const std::string& versionId,
                                                                 const LevelCatalogCheck& check) {
    RemoteCatalogRead<Data::Config::GameData> read;
    if (!text) return read;
    try {
        auto remote = std::make_shared<Data::Config::GameData>(Data::Config::ReadGameData(*text));
        if (remote->VersionId != versionId) {
            read.warning = OtherVersion("level", remote->VersionId, versionId);
            return read;
        }
        std::string problem = FindLinkProblem(remote->Levels);
        if (problem.empty()) problem = ShapeProblem(*remote);
        if (problem.empty()) problem = FirstEconomyProblem(CheckLevelPrices(*remote));
        if (problem.empty()) problem = FirstEconomyProblem(CheckLuckyWheel(remote->luckyWheelData, nullptr));
        if (problem.empty() && check) problem = check(*remote);
        if (!problem.empty()) {
            read.error =
                "The stored remote level document is ignored: " + problem + "; the built-in levels stay";
            return read;
        }
        LinkLevels(remote->Levels);
        read.catalog = std::move(remote);
    } catch (const ps::json::JsonReadError& e) {
        read.error = std::string("The stored remote level document is ignored: ") + e.what();
    }
    return read;
}

RemoteCatalogRead<Data::Config::ShopData> ReadRemoteShopCatalog(
    const std::optional<std::string>& text, const std::string& versionId,
    const std::vector<ConfigLuckyWheelData>& wheel) {
    RemoteCatalogRead<Data::Config::ShopData> read;
    if (!text) return read;
    try {
        auto remote = std::make_shared<Data::Config::ShopData>(Data::Config::ReadShopData(*text));
        if (remote->VersionId != versionId) {
            read.warning = OtherVersion("shop", remote->VersionId, versionId);
            return read;
        }
        std::string problem = FirstEconomyProblem(CheckShopCatalog(*remote, wheel));
        if (problem.empty()) problem = FirstEconomyProblem(CheckWheelPrizesInShop(wheel, *remote));
        if (!problem.empty()) {
            read.error = "The stored remote shop document is refused: " + problem + "; the shop in use stays";
            return read;
        }
        read.catalog = std::move(remote);
    } catch (const ps::json::JsonReadError& e) {
        read.error = std::string("The stored remote shop document is ignored: ") + e.what();
    }
    return read;
}

RemoteCatalogPair ReadRemoteCatalogs(const std::optional<std::string>& levelsText,
                                     const std::optional<std::string>& shopText, const std::string& versionId,
                                     const LevelCatalogCheck& check,
                                     const std::vector<ConfigLuckyWheelData>& wheelInUse,
                                     const Data::Config::ShopData& shopInUse) {
    RemoteCatalogPair pair;
    pair.levels = ReadRemoteLevelCatalog(levelsText, versionId, check);
    pair.shop = ReadRemoteShopCatalog(shopText, versionId,
                                      pair.levels.catalog ? pair.levels.catalog->luckyWheelData : wheelInUse);
    if (pair.levels.catalog && !pair.shop.catalog)
        if (const std::string problem =
                FirstEconomyProblem(CheckWheelPrizesInShop(pair.levels.catalog->luckyWheelData, shopInUse));
            !problem.empty()) {
            pair.levels.catalog.reset();
            pair.levels.error = "The stored remote level document is ignored: " + problem +
                                " (against the shop in use); the built-in levels stay";
        }
    return pair;
}

}  // namespace ps
