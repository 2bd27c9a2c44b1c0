// The authored catalogs read through the same readers as the stored documents and hold together.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "model/documents.h"
#include "support/assets_dir.h"
#include "support/read_all.h"

using namespace ps;

using namespace Data::Config;

namespace {

std::string Catalog(const std::string& name) {
    const auto path = ps::test::AssetsDir() / "catalog" / name;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "cannot open " << path;
    return ps::test::ReadAll(path);
}

template <class Item>
bool HasId(const std::vector<Item>& items, const std::string& id) {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.Id == id; });
}

TEST(CatalogAssets, ShopOffersTheDefaultsAndEveryKindOfPrice) {
    const auto shop = ReadShopData(Catalog("shop.json"));
    EXPECT_TRUE(HasId(shop.Skins, "Default"));
    EXPECT_TRUE(HasId(shop.Armors, "Default"));
    EXPECT_TRUE(HasId(shop.Weapons, "Default"));
    std::set<GameCurrencyType> prices;
    int unlocked = 0;
    const auto look = [&](const auto& items) {
        std::set<std::string> ids;
        for (const auto& item : items) {
            EXPECT_TRUE(ids.insert(item.Id).second) << "repeated id " << item.Id;
            prices.insert(item.Cost.Type);
            unlocked += item.Unlocked ? 1 : 0;
            // Unlocked means owned for nothing: only what has no price.
            EXPECT_TRUE(!item.Unlocked || item.Cost.Type == GameCurrencyType::Free) << item.Id;
        }
    };
    look(shop.Skins);
    look(shop.Armors);
    look(shop.Weapons);
    EXPECT_TRUE(prices.count(GameCurrencyType::Gold) && prices.count(GameCurrencyType::RewardedAds) &&
                prices.count(GameCurrencyType::Spin));
    EXPECT_EQ(unlocked, 3);  // the three defaults
}

TEST(CatalogAssets, EverySkinHasAnAppearanceAndTheWheelGrantsShopSkins) {
    const auto shop = ReadShopData(Catalog("shop.json"));
    const auto skins = ReadSkinDictionary(Catalog("skins.json"));
    // A skin sold without a material would have nothing to show on the figure.
    for (const auto& skin : shop.Skins) EXPECT_NE(skins.GetSkinMaterial(skin.Id), nullptr) << skin.Id;

    const auto wheel = ReadConfigLuckyWheel(Catalog("lucky_wheel.json"));
    // Fatal, because the next line reads the last slot and an empty wheel has none.
    ASSERT_EQ(wheel.collections.size(), 8u);
    EXPECT_EQ(wheel.collections.back().slotType, LuckyWheelSlotType::Gold);  // stands in for owned skins
    for (const auto& slot : wheel.collections) {
        // A slot of weight zero could never be drawn.
        EXPECT_GT(slot.weight, 0);
        // A skin slot must name a skin the shop knows; the other slots must pay a positive amount
        // of gold.
        if (slot.slotType == LuckyWheelSlotType::Skin)
            EXPECT_TRUE(HasId(shop.Skins, slot.skinId)) << slot.skinId;
        else
            EXPECT_GT(slot.goldAmount, 0);
    }
}

TEST(CatalogAssets, TwoCastlesOfElevenFloorsWithTheGroundFloorFree) {
    const auto castles = ReadCastleSOData(Catalog("castles.json"));
    // Fatal, since both castles are indexed below.
    ASSERT_EQ(castles.castles.size(), 2u);
    EXPECT_NE(castles.castles[0].Id, castles.castles[1].Id);
    for (const auto& castle : castles.castles) {
        ASSERT_EQ(castle.floorData.size(), 11u);
        for (size_t n = 0; n < castle.floorData.size(); ++n) {
            const auto& floor = castle.floorData[n];
            // A floor's id is its position written as text, from "0" to "10", so reordering floors
            // in the catalog breaks this.
            EXPECT_EQ(floor.Id, std::to_string(n));
            // The ground floor has no price to check; the floors above it need a currency and a
            // positive amount.
            if (n == 0) continue;
            EXPECT_TRUE(floor.floorType == FloorType::Gold || floor.floorType == FloorType::Ads) << floor.Id;
            EXPECT_GT(floor.amount, 0);
        }
    }
}

TEST(CatalogAssets, ChallengesNameLevels) {
    const auto challenges = ReadChallengeData(Catalog("challenges.json"));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(challenges.items.empty());
    for (const auto& item : challenges.items) {
        // Levels count from zero, so 0 is a valid first level.
        EXPECT_GE(item.level, 0);
        EXPECT_TRUE(item.star >= 1 && item.star <= 5);
    }
}

}  // namespace
