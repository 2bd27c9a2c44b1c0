#include "data/catalog_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

TEST(CatalogFiles, ReadsTheAuthoredCatalogs) {
    GameDataAssets assets;
    ps::log::Capture capture;
    const bool all = LoadCatalogFiles(assets, ps::ResolveAssetsDir() / "catalog");
    EXPECT_FALSE(assets.shopData.Skins.empty());
    EXPECT_EQ(assets.castleData.castles.size(), 2u);
    EXPECT_FALSE(assets.challengeData.items.empty());
    EXPECT_FALSE(assets.gameData.VersionId.empty());
    // The level catalog is authored separately; until it exists its absence is the only error.
    EXPECT_EQ(all, capture.Count(ps::log::Level::Error, "cannot be read") == 0);
}

TEST(CatalogFiles, BadOrMissingFilesAreNamedAndLeaveTheirCatalog) {
    const test::TempDir temp;
    const auto& dir = temp.Path();
    std::ofstream(dir / "shop.json") << R"({"Skins":[{"Id":"A","Cost":{"Type":7}}]})";
    std::ofstream(dir / "castles.json") << R"({"castles":[{"Id":"c"}]})";
    GameDataAssets assets;
    assets.shopData.VersionId = "kept";
    ps::log::Capture capture;
    EXPECT_FALSE(LoadCatalogFiles(assets, dir));
    EXPECT_EQ(assets.shopData.VersionId, "kept");
    EXPECT_EQ(assets.castleData.castles.size(), 1u);
    EXPECT_TRUE(capture.Contains("shop.json cannot be read: Skins[0].Cost.Type"));
    EXPECT_TRUE(capture.Contains("levels.json cannot be read: cannot open"));
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "cannot be read"), 3);  // levels, shop, challenges
}

}  // namespace
