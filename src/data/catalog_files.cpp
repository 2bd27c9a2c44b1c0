#include "data/catalog_files.h"
#include "build_info.h"

#include <stdexcept>
#include <utility>

#include "model/documents.h"
#include "platform/files/regular_file.h"
#include "platform/log/log.h"

namespace ps {

#ifndef POWERSPIRE_LEVELS_VERSION
#define POWERSPIRE_LEVELS_VERSION "1"
#endif

namespace {

template <class Record, class Reader>
bool LoadOne(Record& into, const std::filesystem::path& dir, std::string_view name, Reader read) {
    try {
        into = read(ReadCatalogText(dir, name));
        return true;
    } catch (const std::exception& e) {
        ps::log::Error("The catalog " + (dir / name).string() + " cannot be read: " + e.what());
        return false;
    }
}

}  // namespace

std::string ReadCatalogText(const std::filesystem::path& catalogDir, std::string_view name) {
    const auto path = catalogDir / name;
    FileText read = ReadRegularFile(path, kMaxCatalogBytes);
    if (read.missing) throw std::runtime_error("cannot open " + path.string());
    if (!read) throw std::runtime_error("cannot read " + read.error);
    return std::move(read.text);
}

bool LoadCatalogFiles(GameDataAssets& assets, const std::filesystem::path& catalogDir) {
    bool all = LoadOne(assets.gameData, catalogDir, kLevelCatalogFile, Data::Config::ReadGameData);
    if (assets.gameData.VersionId.empty()) assets.gameData.VersionId = POWERSPIRE_LEVELS_VERSION;
    all &= LoadOne(assets.shopData, catalogDir, kShopCatalogFile, Data::Config::ReadShopData);
    all &= LoadOne(assets.challengeData, catalogDir, kChallengeCatalogFile, Data::Config::ReadChallengeData);
    all &= LoadOne(assets.castleData, catalogDir, kCastleCatalogFile, ReadCastleSOData);
    return all;
}

}  // namespace ps
