#include "economy_catalogs.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "data/catalog_files.h"
#include "model/documents.h"
#include "model/economy_check.h"
#include "platform/json/json_record.h"

namespace ps {

namespace {

void Print(const std::filesystem::path& file, const std::vector<EconomyProblem>& problems) {
    for (const EconomyProblem& p : problems)
        std::printf("  %s: %s: %s\n", file.string().c_str(), p.path.c_str(), p.what.c_str());
}

// Reads one catalog through the game's readers; prints why not and gives none when it cannot.
template <class Catalog, class Reader>
std::optional<Catalog> ReadOne(const std::filesystem::path& file, Reader read) {
    try {
        return read(ReadCatalogText(file.parent_path(), file.filename().string()));
    } catch (const json::JsonReadError& e) {
        std::printf("  %s: %s: %s\n", file.string().c_str(), e.Path().c_str(), e.Reason().c_str());
    } catch (const std::exception& e) {
        std::printf("  %s: %s\n", file.string().c_str(), e.what());
    }
    return std::nullopt;
}

}  // namespace

bool CheckEconomyCatalogs(const Data::Config::GameData& levels, const std::filesystem::path& levelsFile,
                          const EconomyCatalogFiles& files) {
    const auto shop = ReadOne<Data::Config::ShopData>(
        files.shop, [](const std::string& text) { return Data::Config::ReadShopData(text); });
    const auto castles =
        ReadOne<CastleSOData>(files.castles, [](const std::string& text) { return ReadCastleSOData(text); });
    bool sound = shop && castles;
    const auto report = [&](const std::filesystem::path& file, const std::vector<EconomyProblem>& problems) {
        Print(file, problems);
        sound &= problems.empty();
    };
    report(levelsFile, CheckLevelPrices(levels));
    report(levelsFile, CheckLuckyWheel(levels.luckyWheelData, shop ? &*shop : nullptr));
    if (shop) report(files.shop, CheckShopCatalog(*shop, levels.luckyWheelData));
    if (castles) report(files.castles, CheckCastleCatalog(*castles));
    return sound;
}

}  // namespace ps
