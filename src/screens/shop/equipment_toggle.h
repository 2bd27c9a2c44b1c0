#pragma once
// One shop item: shows its state (locked with a gold price, locked with an advertisement counter,
// locked for the lucky spin, or unlocked with the equip or take-off button), previews the item on
// the character when tapped, and asks the data service to unlock and equip it. It refreshes when
// enabled, on every selection change and shop catalog change, and on a watched advertisement for
// its own item. Set the fields in the object's build step. Main thread only.
#include <cstdint>
#include <string>

#include "model/game_money.h"
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class AnimatedUIButton;
class GameDataManager;

namespace ui {
class Text;
}  // namespace ui

class CharacterAppearance;
class MainScreen;

class EquipmentToggle : public Component {
  public:
    enum class EquipmentType { Skin = 0, Armor = 1, Weapon = 2 };

    EquipmentType equipmentType = EquipmentType::Skin;
    /// Id of the item in the catalog list of its kind.
    std::string equipmentId;
    /// Shown while the item is the equipped one.
    ObjectRef activePanel;
    /// The character that previews and wears the item.
    CharacterAppearance* appearance = nullptr;
    ObjectRef buttonUnlockWithGold;
    ObjectRef buttonUnlockWithAds;
    ObjectRef buttonUnlockBySpin;
    ObjectRef buttonUse;
    ObjectRef buttonRemove;
    /// Gold price.
    ui::Text* goldText = nullptr;
    /// Watched advertisements over the price ("2/5").
    ui::Text* adsText = nullptr;
    /// Where a purchase that cannot be paid says why (none: it says nothing).
    MainScreen* lobby = nullptr;

    /// Takes the data service and the own button (a tap previews), and subscribes to the refreshes.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Recomputes the state and the buttons. Throws std::out_of_range for a locked item priced in a
    /// currency the shop does not sell for (Free, Diamond, InterstitialAds).
    void InitToggle();

    /// Preview only: the item on the character; the player record is unchanged.
    void OnToggle();
    /// Unlocks the item when needed (gold, one advertisement, or the spin's grant), then equips it and
    /// shows the player's whole selection again (any try-on ends). Too little gold for its price: the
    /// lobby's notice says how much more is needed.
    void UseEquipment();
    /// The unlock buttons: "gold", "ads" or "spin"; does what UseEquipment does.
    void UnlockEquipment(const std::string& unlockType);
    /// Takes the item off (back to "Default").
    void RemoveEquipment();
    /// Opens the lucky spin.
    void ShowLuckySpinUI();

    bool hasUnlocked() const { return hasUnlocked_; }
    AnimatedUIButton* toggle() const { return toggle_; }

  private:
    /// The card, burst and fanfare of an item just bought.
    void CelebratePurchase();
    /// InitToggle for event and lifecycle calls: a bad price is logged, not thrown on.
    void Refresh();
    /// The item's catalog price; nullptr when it is not in the catalog of its kind.
    const Data::Config::GameMoney* Cost() const;

    GameDataManager* gameData_ = nullptr;
    ObjectRef gameDataObject_;
    AnimatedUIButton* toggle_ = nullptr;
    bool hasUnlocked_ = false;
    ScopedSubscription onToggleClick_;
    ScopedSubscription onSelectSkin_, onSelectArmor_, onSelectWeapon_, onUpdateShopData_, onUpdateAdsWatched_;
};

}  // namespace ps
