#pragma once
// The shop catalog.
#include <string>
#include <tuple>
#include <vector>

#include "model/game_money.h"
#include "platform/json/json_record.h"

namespace ps {

namespace Data::Config {

/// The three fields every shop item has.
template <class Item>
constexpr auto ShopItemFields() {
    return std::tuple{ps::json::Field{"Id", &Item::Id}, ps::json::Field{"Cost", &Item::Cost},
                      ps::json::Field{"Unlocked", &Item::Unlocked}};
}

struct ShopSkinItem {
    std::string Id;  ///< key of ownership, selection and watched ads (exact comparison)
    GameMoney Cost;
    bool Unlocked = false;  ///< owned on the first unlock request, without payment

    static constexpr auto Fields() { return ShopItemFields<ShopSkinItem>(); }
};

struct ShopArmorItem {
    std::string Id;
    GameMoney Cost;
    bool Unlocked = false;

    static constexpr auto Fields() { return ShopItemFields<ShopArmorItem>(); }
};

struct ShopWeaponItem {
    std::string Id;
    GameMoney Cost;
    bool Unlocked = false;

    static constexpr auto Fields() { return ShopItemFields<ShopWeaponItem>(); }
};

struct ShopData {
    std::vector<ShopSkinItem> Skins;
    std::vector<ShopArmorItem> Armors;
    std::vector<ShopWeaponItem> Weapons;
    std::string VersionId;  ///< compared with the level catalog's VersionId

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Skins", &ShopData::Skins},
                          ps::json::Field{"Armors", &ShopData::Armors},
                          ps::json::Field{"Weapons", &ShopData::Weapons},
                          ps::json::Field{"VersionId", &ShopData::VersionId}};
    }
};

}  // namespace Data::Config

}  // namespace ps
