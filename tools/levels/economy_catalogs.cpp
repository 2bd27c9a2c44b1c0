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

// The wheel file must hold the slots the game spins (the level catalog's), or an edit of it is lost.
std::vector<EconomyProblem> CheckWheelCopy(const ConfigLuckyWheel& file,
                                           const std::vector<ConfigLuckyWheelData>& levels) {
    std::vector<EconomyProblem> out;
    if (file.collections.size() != levels.size())
        out.push_back({"collections", std::to_string(file.collections.size()) +
                                          " slots, the level catalog's luckyWheelData " +
                                          std::to_string(levels.size())});
    for (size_t i = 0; i < file.collections.size() && i < levels.size(); ++i)
        if (!(file.collections[i] == levels[i]))
            out.push_back({"collections[" + std::to_string(i) + "]",
                           "differs from the level catalog's luckyWheelData[" + std::to_string(i) +
                               "], the slot the game spins"});
    return out;
}

}  // namespace

bool CheckEconomyCatalogs(const Data::Config::GameData& levels, const std::filesystem::path& levelsFile,
                          const EconomyCatalogFiles& files) {
    const auto shop = ReadOne<Data::Config::ShopData>(
        files.shop, [](const std::string& text) { return Data::Config::ReadShopData(text); });
    const auto castles =
        ReadOne<CastleSOData>(files.castles, [](const std::string& text) { return ReadCastleSOData(text); });
    const auto wheel = ReadOne<ConfigLuckyWheel>(
        files.wheel, [](const std::string& text) { return ReadConfigLuckyWheel(text); });
    bool sound = shop && castles && wheel;
    const auto report = [&](const std::filesystem::path& file, const std::vector<EconomyProblem>& problems) {
        Print(file, problems);
        sound &= problems.empty();
    };
    report(levelsFile, CheckLevelPrices(levels));
    report(levelsFile, CheckLuckyWheel(levels.luckyWheelData, shop ? &*shop : nullptr));
    if (shop) report(files.shop, CheckShopCatalog(*shop, levels.luckyWheelData));
    if (castles) report(files.castles, CheckCastleCatalog(*castles));
    if (wheel) report(files.wheel, CheckWheelCopy(*wheel, levels.luckyWheelData));
    return sound;
}

}  // namespace ps
