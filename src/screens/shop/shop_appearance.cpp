/*
 * Dresses the shop's figure by tinting Image shapes and switching them on or off. The Try methods
 * store the shown id and repaint; the Set methods go through them and also hand the choice to the
 * data service, and the Remove methods end in a Set call with "Default". Without a data service
 * nothing is recorded.
 */
#include "screens/shop/shop_appearance.h"

#include <array>
#include <functional>

#include "data/game_data_manager.h"
#include "platform/base/log.h"
#include "platform/ui/image.h"

namespace ps {

namespace {

GameDataManager* Data() {
    return GameDataManager::Instance();
}

}  // namespace

ps::Color ItemColour(const std::string& id) {
    static constexpr std::array<ps::Color, 8> kColours = {ps::Color::Hex(0x8d6e63), ps::Color::Hex(0x90a4ae),
                                                          ps::Color::Hex(0xb0bec5), ps::Color::Hex(0xffc107),
                                                          ps::Color::Hex(0xd32f2f), ps::Color::Hex(0x7e57c2),
                                                          ps::Color::Hex(0x26a69a), ps::Color::Hex(0x5d4037)};
    // A hash of 13 picks entry 5, 0x7e57c2. With eight entries, two ids can share a colour.
    return kColours[std::hash<std::string>{}(id) % kColours.size()];
}

void ShopAppearance::OnEnable() {
    SetSelectedEquipment();
}

void ShopAppearance::SetSelectedEquipment() {
    GameDataManager* data = Data();
    if (!data) return;
    // Only Try methods are used here, so showing the recorded selection does not record it again.
    TryWeapon(data->PlayerSelectedWeapon());
    log::Info("set weapon " + data->PlayerSelectedWeapon());
    TrySkinByString(data->PlayerSelectedSkin());
    TryArmor(data->PlayerSelectedArmor());
}

void ShopAppearance::TrySkinByString(const std::string& skinId) {
    shownSkin_ = skinId;
    const ps::Color colour = skinDic.GetPrimaryColor(skinId);
    for (ui::Image* part : bodyParts)
        if (part) part->SetColor(colour);
}

void ShopAppearance::SetSkinByString(const std::string& skinId) {
    TrySkinByString(skinId);
    if (GameDataManager* data = Data()) data->ChangeSkin(skinId);
}

void ShopAppearance::SetDefaultSkin() {
    SetSkinByString("Default");
}

void ShopAppearance::TryArmor(const std::string& armorId) {
    shownArmor_ = armorId;
    // An empty id and "Default" both mean no armor; the pieces are then hidden and keep their last
    // colour.
    const bool worn = !armorId.empty() && armorId != "Default";
    for (ui::Image* piece : armorPieces) {
        if (!piece) continue;
        piece->gameObject().SetActive(worn);
        if (worn) piece->SetColor(ItemColour(armorId));
    }
}

void ShopAppearance::SetArmor(const std::string& armorId) {
    TryArmor(armorId);
    if (GameDataManager* data = Data()) data->ChangeArmor(armorId);
}

void ShopAppearance::RemoveArmor() {
    TryArmor("");
    SetArmor("Default");
}

void ShopAppearance::TryWeapon(const std::string& weaponId) {
    shownWeapon_ = weaponId;
    if (!weapon) return;
    const bool held = !weaponId.empty() && weaponId != "Default";
    weapon->gameObject().SetActive(held);
    if (held) weapon->SetColor(ItemColour(weaponId));
}

void ShopAppearance::SetWeapon(const std::string& weaponId) {
    GameDataManager* data = Data();
    // The conditional yields a copy of the list, empty without a service, so data is not null
    // inside the loop and ChangeWeapon cannot alter the list being walked.
    const auto& weapons = data ? data->ShopWeapons() : std::vector<Data::Config::ShopWeaponItem>{};
    for (size_t i = 0; i < weapons.size(); ++i) {
        if (weapons[i].Id != weaponId) continue;
        TryWeapon(weaponId);
        data->ChangeWeapon(weaponId, static_cast<int32_t>(i));
        return;
    }
    // An id missing from the catalog hides the weapon and records nothing.
    TryWeapon("");
}

void ShopAppearance::RemoveWeapon() {
    TryWeapon("");
    SetWeapon("Default");
}

}  // namespace ps
