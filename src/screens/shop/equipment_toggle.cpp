#include "screens/shop/equipment_toggle.h"

#include <stdexcept>

#include "data/game_data_manager.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "screens/appearance/character_appearance.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/celebration.h"
#include "screens/widgets/item_name.h"
#include "screens/widgets/missing_gold_text.h"

namespace ps {

namespace {

using Data::Config::GameCurrencyType;
using Data::Config::GameMoney;

void SetPartActive(const ObjectRef& object, bool value) {
    if (GameObject* target = object.Get()) target->SetActive(value);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    for (const std::string& item : list)
        if (item == id) return true;
    return false;
}

}  // namespace

void EquipmentToggle::Awake() {
    toggle_ = GetComponent<AnimatedUIButton>();
    if (toggle_) onToggleClick_ = toggle_->onClick.Subscribe([this] { OnToggle(); });
    gameData_ = GameDataManager::Instance();
    if (!gameData_) return;
    gameDataObject_ = gameData_->gameObject().Ref();
    onSelectSkin_ = gameData_->onSelectSkin.Subscribe([this] { Refresh(); });
    onSelectArmor_ = gameData_->onSelectArmor.Subscribe([this] { Refresh(); });
    onSelectWeapon_ = gameData_->onSelectWeapon.Subscribe([this] { Refresh(); });
    onUpdateShopData_ = gameData_->onUpdateShopData.Subscribe([this] { Refresh(); });
    onUpdateAdsWatched_ = gameData_->onUpdateAdsWatched.Subscribe([this](const std::string& id, int32_t) {
        if (id == equipmentId) Refresh();
    });
    Refresh();
}

void EquipmentToggle::OnEnable() {
    Refresh();
}

void EquipmentToggle::OnDestroy() {
    for (ScopedSubscription* s : {&onToggleClick_, &onSelectSkin_, &onSelectArmor_, &onSelectWeapon_,
                                  &onUpdateShopData_, &onUpdateAdsWatched_})
        s->Reset();
}

void EquipmentToggle::Refresh() {
    try {
        InitToggle();
    } catch (const std::out_of_range& e) {
        // When InitToggle throws for a currency, the buttons have already been switched, so a
        // locked item with such a price ends with none of its five buttons shown.
        log::Error(std::string("Shop item \"") + equipmentId + "\": " + e.what());
    }
}

void EquipmentToggle::InitToggle() {
    if (!gameData_ || !gameDataObject_.IsAlive()) return;
    const GameMoney* cost = nullptr;
    bool catalogUnlocked = false;
    const std::vector<std::string>* owned = nullptr;
    const std::string* selected = nullptr;
    switch (equipmentType) {
        case EquipmentType::Skin:
            if (const auto* item = gameData_->GetShopSkinItem(equipmentId))
                cost = &item->Cost, catalogUnlocked = item->Unlocked;
            owned = &gameData_->PlayerSkinsOwned();
            selected = &gameData_->PlayerSelectedSkin();
            break;
        case EquipmentType::Armor:
            if (const auto* item = gameData_->GetShopArmorItem(equipmentId))
                cost = &item->Cost, catalogUnlocked = item->Unlocked;
            owned = &gameData_->PlayerArmorsOwned();
            selected = &gameData_->PlayerSelectedArmor();
            break;
        case EquipmentType::Weapon:
            if (const auto* item = gameData_->GetShopWeaponItem(equipmentId))
                cost = &item->Cost, catalogUnlocked = item->Unlocked;
            owned = &gameData_->PlayerWeaponsOwned();
            selected = &gameData_->PlayerSelectedWeapon();
            break;
    }
    if (!cost) {
        log::Warning("Shop item \"" + equipmentId + "\" is not in the catalog");
        return;
    }
    hasUnlocked_ = Contains(*owned, equipmentId) || catalogUnlocked;
    SetPartActive(buttonUnlockWithGold, !hasUnlocked_ && cost->Type == GameCurrencyType::Gold);
    SetPartActive(buttonUnlockWithAds, !hasUnlocked_ && cost->Type == GameCurrencyType::RewardedAds);
    SetPartActive(buttonUnlockBySpin, !hasUnlocked_ && cost->Type == GameCurrencyType::Spin);
    SetPartActive(buttonUse, false);
    SetPartActive(buttonRemove, false);
    const bool isSelected = *selected == equipmentId;
    SetPartActive(activePanel, isSelected);
    if (hasUnlocked_) {
        SetPartActive(buttonRemove, isSelected);
        SetPartActive(buttonUse, !isSelected);
        return;
    }
    switch (cost->Type) {
        case GameCurrencyType::Spin:
            break;
        case GameCurrencyType::RewardedAds:
            if (adsText)
                adsText->SetText(std::to_string(gameData_->GetAdsWatchedCount(equipmentId)) + "/" +
                                 std::to_string(cost->Amount));
            break;
        case GameCurrencyType::Gold:
            if (goldText) goldText->SetText(std::to_string(cost->Amount));
            break;
        default:
            throw std::out_of_range("a locked shop item cannot be priced in currency " +
                                    std::to_string(static_cast<int32_t>(cost->Type)));
    }
}

void EquipmentToggle::OnToggle() {
    if (!appearance) return;
    switch (equipmentType) {
        case EquipmentType::Skin:
            appearance->TrySkinByString(equipmentId);
            break;
        case EquipmentType::Armor:
            appearance->TryArmor(equipmentId);
            break;
        case EquipmentType::Weapon:
            appearance->TryWeapon(equipmentId);
            break;
    }
}

const GameMoney* EquipmentToggle::Cost() const {
    switch (equipmentType) {
        case EquipmentType::Skin:
            if (const auto* item = gameData_->GetShopSkinItem(equipmentId)) return &item->Cost;
            break;
        case EquipmentType::Armor:
            if (const auto* item = gameData_->GetShopArmorItem(equipmentId)) return &item->Cost;
            break;
        case EquipmentType::Weapon:
            if (const auto* item = gameData_->GetShopWeaponItem(equipmentId)) return &item->Cost;
            break;
    }
    return nullptr;
}

void EquipmentToggle::UseEquipment() {
    if (!gameData_ || !gameDataObject_.IsAlive()) return;
    // The data service refuses a purchase it cannot take the gold for without a word; the player is
    // told how far off it is.
    if (const GameMoney* cost = Cost(); cost && lobby && !hasUnlocked_ &&
                                        cost->Type == GameCurrencyType::Gold &&
                                        gameData_->PlayerGold() < cost->Amount)
        lobby->ShowNotice(MissingGoldText(cost->Amount, gameData_->PlayerGold()));
    const bool buying = !hasUnlocked_;
    auto onUnlocked = [self = gameObject().Ref(), this, buying] {
        if (!self.IsAlive()) return;
        if (buying) CelebratePurchase();
        if (appearance) {
            switch (equipmentType) {
                case EquipmentType::Skin:
                    appearance->SetSkinByString(equipmentId);
                    break;
                case EquipmentType::Armor:
                    appearance->SetArmor(equipmentId);
                    break;
                case EquipmentType::Weapon:
                    appearance->SetWeapon(equipmentId);
                    break;
            }
            // A try-on of another kind ends with the purchase: the model wears what is recorded.
            appearance->SetSelectedEquipment();
        }
        SetPartActive(buttonRemove, true);
        SetPartActive(buttonUse, false);
    };
    switch (equipmentType) {
        case EquipmentType::Skin:
            gameData_->UnlockSkin(equipmentId, onUnlocked);
            break;
        case EquipmentType::Armor:
            gameData_->UnlockArmor(equipmentId, onUnlocked);
            break;
        case EquipmentType::Weapon:
            gameData_->UnlockWeapon(equipmentId, onUnlocked);
            break;
    }
}

void EquipmentToggle::CelebratePurchase() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->celebration) return;
    const EquipmentKind kind = equipmentType == EquipmentType::Skin    ? EquipmentKind::Skin
                               : equipmentType == EquipmentType::Armor ? EquipmentKind::Armor
                                                                       : EquipmentKind::Weapon;
    ui->celebration->Play({.heading = {"celebrate.new"}, .detail = ItemName(kind, equipmentId)});
}

// The payment name is not passed on: the service's unlock call receives only the item id and the
// callback.
void EquipmentToggle::UnlockEquipment(const std::string&) {
    UseEquipment();
}

void EquipmentToggle::RemoveEquipment() {
    if (appearance) {
        switch (equipmentType) {
            case EquipmentType::Skin:
                appearance->SetDefaultSkin();
                break;
            case EquipmentType::Armor:
                appearance->RemoveArmor();
                break;
            case EquipmentType::Weapon:
                appearance->RemoveWeapon();
                break;
        }
    }
    if (equipmentId == "Default") return;
    SetPartActive(buttonRemove, false);
    SetPartActive(buttonUse, true);
}

void EquipmentToggle::ShowLuckySpinUI() {
    if (UIManager* ui = UIManager::Instance())
        if (ui->mainScreen) ui->mainScreen->ShowLuckySpinScreen();
}

}  // namespace ps
