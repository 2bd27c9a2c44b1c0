#include "data/catalog_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/data_dir.h"
#include "platform/json/json_record.h"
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

// Each reading is remembered by its whole text: an edited file reads anew, a text that fails fails again
// with the same path, and a copy handed out is the caller's own.
TEST(CatalogFiles, ARememberedReadingFollowsTheTextAndItsErrors) {
    const std::string one = R"({"VersionId":"v1","Levels":[]})", two = R"({"VersionId":"v2","Levels":[]})";
    Data::Config::GameData first = ReadGameDataRemembered(one);
    EXPECT_EQ(first.VersionId, "v1");
    first.VersionId = "changed by its caller";
    EXPECT_EQ(ReadGameDataRemembered(one).VersionId, "v1");
    EXPECT_EQ(ReadGameDataRemembered(two).VersionId, "v2");
    const std::string bad = R"({"VersionId":"v3","Levels":[{"Towers":7}]})";
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            ReadGameDataRemembered(bad);
            ADD_FAILURE() << "a bad catalog was read";
        } catch (const ps::json::JsonReadError& e) {
            EXPECT_EQ(e.Path(), "Levels[0].Towers") << "attempt " << attempt;
        }
    }
}

}  // namespace
