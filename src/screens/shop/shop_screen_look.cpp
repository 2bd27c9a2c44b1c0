#include "screens/shop/shop_screen_look.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/game_data_manager.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/appearance/character_appearance.h"
#include "screens/lobby/main_screen.h"
#include "screens/shop/equipment_toggle.h"
#include "screens/shop/tab.h"
#include "screens/shop/tab_group.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/equipment_picture.h"
#include "screens/widgets/gold_purse.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/item_name.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

using EquipmentType = EquipmentToggle::EquipmentType;

constexpr ps::Color kShopBackground = ps::Color::Hex(0x2d2f6b);
constexpr ps::Color kSpotlight{1, 1, 1, 0.10f};
constexpr ps::Color kPodium = ps::Color::Hex(0x5c61c9);
constexpr ps::Color kPodiumRim = ps::Color::Hex(0x3b3f96);
constexpr ps::Color kCardColour = ps::Color::Hex(0x1f2150);
constexpr ps::Color kItemColour = ps::Color::Hex(0x373b85);
constexpr ps::Color kTabIdle = ps::Color::Hex(0x3b3f8f);
constexpr ps::Color kEquipped = ps::Color::Hex(0x2ec27e);
constexpr ps::Color kAdsColour = ps::Color::Hex(0x8338ec);
constexpr ps::Color kSpinColour = ps::Color::Hex(0xf15bb5);
constexpr ps::Color kWornTag = ps::Color::Hex(0x1b6e4a);  // the equipped marker's green, darker

// Shop card: from just above the banner strip up to under the character's podium.
constexpr float kCardBottom = 170;
// With the bottom edge at 170, the card's top edge lies at 1020. BuildPage fits its rows into this
// height.
constexpr float kCardHeight = 850;
constexpr float kTabHeight = 96;
// The tabs begin 20 below the card's top and are 96 high, so they end at 116 and leave 16 units
// above the first row. This value is not derived from kTabHeight, so change the two together.
constexpr float kGridTop = 132;  // from the card's top edge
constexpr int kColumns = 3;

// Finds the text by the child name "Caption", so it depends on the button having a child of that
// name. Returns null otherwise, and callers must check.
ui::Text* CaptionOf(AnimatedUIButton& button) {
    Transform* caption = button.transform().Find("Caption");
    return caption ? caption->gameObject().GetComponent<ui::Text>() : nullptr;
}

std::vector<std::string> CatalogIds(EquipmentType type) {
    std::vector<std::string> ids;
    GameDataManager* data = GameDataManager::Instance();
    // Without the data service the list is empty, and the page is built with no cards.
    if (!data) return ids;
    switch (type) {
        case EquipmentType::Skin:
            for (const auto& item : data->ShopSkins()) ids.push_back(item.Id);
            break;
        case EquipmentType::Armor:
            for (const auto& item : data->ShopArmors()) ids.push_back(item.Id);
            break;
        case EquipmentType::Weapon:
            for (const auto& item : data->ShopWeapons()) ids.push_back(item.Id);
            break;
    }
    return ids;
}

// One item card: the picture, the name, the equipped marker and the five action buttons (only
// the ones of its state are shown). Built in one step so the toggle wakes with every part in place.
EquipmentKind KindOf(EquipmentType type) {
    switch (type) {
        case EquipmentType::Skin:
            return EquipmentKind::Skin;
        case EquipmentType::Armor:
            return EquipmentKind::Armor;
        case EquipmentType::Weapon:
            break;
    }
    // Weapon leaves the switch and is returned here, which gives the function a result on every
    // path.
    return EquipmentKind::Weapon;
}

// What "Default" shows where another item shows its take-off button: it is what the hero wears with
// nothing else, so there is nothing to take off; a flat tag, not a button.
GameObject& BuildWornTag(GameObject& card, const ui::RectSpec& placement) {
    ui::Image& tag = AddShape(card, "Remove", placement, ui::ImageShape::RoundedRect, kWornTag, 34);
    AddCaption(tag.gameObject(), "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
               {"shop.worn"}, 38, ps::Color::White());
    return tag.gameObject();
}

void BuildToggle(GameObject& page, EquipmentType type, const std::string& id, CharacterAppearance* appearance,
                 MainScreen* lobby, const ui::RectSpec& placement) {
    const float w = placement.sizeDelta.x, h = placement.sizeDelta.y;
    page.scene().CreateObject("Item " + id, &page.transform(), [&](GameObject& card) {
        ui::EnsureRectTransform(card).SetSpec(placement);
        auto& image = card.AddComponent<ui::Image>();
        image.SetShape(ui::ImageShape::RoundedRect);
        image.SetCornerRadius(32);
        image.SetColor(kItemColour);
        card.AddComponent<AnimatedUIButton>().transition = CustomTransitionType::Color;

        ui::Image& marker =
            AddShape(card, "ActivePanel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                     ui::ImageShape::RoundedRect, kEquipped.WithAlpha(0.35f), 32);
        const ui::RectSpec tagSpec{
            .anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-34, -34}, .sizeDelta = {48, 48}};
        AddShape(marker.gameObject(), "Tag", tagSpec, ui::ImageShape::Circle, kEquipped);
        AddCaption(marker.gameObject(), "Check", tagSpec, {}, 34).SetText("\u2713");

        const float pictureSize = std::min(w * 0.5f, h - 128);
        const ui::RectSpec pictureSpec{.anchorMin = {0.5f, 1},
                                       .anchorMax = {0.5f, 1},
                                       .anchoredPosition = {0, -6 - pictureSize * 0.5f},
                                       .sizeDelta = {pictureSize, pictureSize}};
        ui::RectSpec glowSpec = pictureSpec;
        glowSpec.sizeDelta = pictureSpec.sizeDelta * 1.15f;
        AddShape(card, "Glow", glowSpec, ui::ImageShape::Circle, {1, 1, 1, 0.08f});
        card.scene().CreateObject("Picture", &card.transform(), [&](GameObject& picture) {
            ui::EnsureRectTransform(picture).SetSpec(pictureSpec);
            AddEquipmentPicture(picture, id, KindOf(type)).SetRaycastTarget(false);
        });
        AddCaption(
            card, "Name",
            {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .anchoredPosition = {0, 100}, .sizeDelta = {-20, 36}},
            ItemName(KindOf(type), id), 30);

        const ui::RectSpec buttonSpec{.anchorMin = {0.5f, 0},
                                      .anchorMax = {0.5f, 0},
                                      .pivot = {0.5f, 0},
                                      .anchoredPosition = {0, 12},
                                      .sizeDelta = {w - 36, 68}};
        const ui::RectSpec besideIcon{
            .anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {24, 0}, .sizeDelta = {-48, 0}};
        const ui::RectSpec iconSpec{.anchorMin = {0, 0.5f},
                                    .anchorMax = {0, 0.5f},
                                    .anchoredPosition = {44, 0},
                                    .sizeDelta = {44, 44}};
        AnimatedUIButton& gold =
            AddGameButton(card, "UnlockWithGold", buttonSpec, {}, screen_look::kOrange, {}, 40);
        ui::Text* goldText = CaptionOf(gold);
        if (goldText) goldText->rectTransform().SetSpec(besideIcon);
        AddIcon(gold.gameObject(), IconKind::Coin, iconSpec);

        AnimatedUIButton& ads = AddGameButton(card, "UnlockWithAds", buttonSpec, {}, kAdsColour, {}, 40);
        ui::Text* adsText = CaptionOf(ads);
        if (adsText) adsText->rectTransform().SetSpec(besideIcon);
        ui::RectSpec videoSpec = iconSpec;
        videoSpec.sizeDelta = {52, 52};
        AddIcon(ads.gameObject(), IconKind::Video, videoSpec, kAdsColour);

        AnimatedUIButton& spin =
            AddGameButton(card, "UnlockBySpin", buttonSpec, {"shop.spin"}, kSpinColour, {}, 40);
        AnimatedUIButton& use =
            AddGameButton(card, "Use", buttonSpec, {"shop.equip"}, screen_look::kGreen, {}, 40);
        GameObject& remove = id == "Default" ? BuildWornTag(card, buttonSpec)
                                             : AddGameButton(card, "Remove", buttonSpec, {"shop.remove"},
                                                             screen_look::kGrey, {}, 40)
                                                   .gameObject();

        EquipmentToggle& toggle = card.AddComponent<EquipmentToggle>();
        toggle.equipmentType = type;
        toggle.equipmentId = id;
        toggle.appearance = appearance;
        toggle.activePanel = marker.gameObject().Ref();
        toggle.buttonUnlockWithGold = gold.gameObject().Ref();
        toggle.buttonUnlockWithAds = ads.gameObject().Ref();
        toggle.buttonUnlockBySpin = spin.gameObject().Ref();
        toggle.buttonUse = use.gameObject().Ref();
        toggle.buttonRemove = remove.Ref();
        toggle.lobby = lobby;
        toggle.goldText = goldText;
        toggle.adsText = adsText;
        EquipmentToggle* self = &toggle;
        gold.onClick.Add([self] { self->UnlockEquipment("gold"); });
        ads.onClick.Add([self] { self->UnlockEquipment("ads"); });
        spin.onClick.Add([self] { self->ShowLuckySpinUI(); });
        use.onClick.Add([self] { self->UseEquipment(); });
        if (auto* takeOff = remove.GetComponent<AnimatedUIButton>())
            takeOff->onClick.Add([self] { self->RemoveEquipment(); });
    });
}

// The page of one kind: its items in rows of three, filling the card under the tabs.
void BuildPage(GameObject& pages, EquipmentType type, CharacterAppearance* appearance, MainScreen* lobby) {
    GameObject& page =
        pages.scene().CreateObject(type == EquipmentType::Skin    ? "SkinPage"
                                   : type == EquipmentType::Armor ? "ArmorPage"
                                                                  : "WeaponPage",
                                   &pages.transform(), [](GameObject& o) {
                                       ui::EnsureRectTransform(o).SetSpec(
                                           {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
                                   });
    const std::vector<std::string> ids = CatalogIds(type);
    const int rows = std::max(1, (static_cast<int>(ids.size()) + kColumns - 1) / kColumns);
    constexpr float kSpacing = 18, kSide = 30, kBottom = 24;
    const float width = (1080 - 40 - 2 * kSide - (kColumns - 1) * kSpacing) / kColumns;
    const float height =
        std::min(260.0f, (kCardHeight - kGridTop - kBottom - static_cast<float>(rows - 1) * kSpacing) /
                             static_cast<float>(rows));
    for (size_t i = 0; i < ids.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        BuildToggle(page, type, ids[i], appearance, lobby,
                    {.anchorMin = {0, 1},
                     .anchorMax = {0, 1},
                     .pivot = {0, 1},
                     .anchoredPosition = {kSide + static_cast<float>(column) * (width + kSpacing),
                                          -kGridTop - static_cast<float>(row) * (height + kSpacing)},
                     .sizeDelta = {width, height}});
    }
}

void BuildTab(GameObject& tabs, const char* name, const char* caption, const char* tabId, float x,
              CharacterAppearance* appearance) {
    tabs.scene().CreateObject(name, &tabs.transform(), [&](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0.5f, 1},
                                            .anchorMax = {0.5f, 1},
                                            .pivot = {0.5f, 1},
                                            .anchoredPosition = {x, -20},
                                            .sizeDelta = {300, kTabHeight}});
        auto& image = o.AddComponent<ui::Image>();
        image.SetShape(ui::ImageShape::RoundedRect);
        image.SetCornerRadius(36);
        image.SetColor(kTabIdle);
        AddCaption(o, "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-24, 0}}, {caption},
                   48);
        Tab& tab = o.AddComponent<Tab>();
        tab.type = Tab::TabTransitionType::Color;
        tab.tabName = caption;
        tab.tabIdleColor = kTabIdle;
        tab.tabSelectedColor = screen_look::kOrange;
        tab.tabHoverColor = kTabIdle;
        tab.tabLockedColor = screen_look::kGrey;
        const std::string id = tabId;
        tab.onTabSelected.Add([id] {
            if (UIManager* ui = UIManager::Instance()) ui->SelectShopTab(id);
        });
        // Another page ends a try-on: the model wears what the player has chosen.
        tab.onTabSelected.Add([appearance] {
            if (appearance) appearance->SetSelectedEquipment();
        });
    });
}

void BuildHeader(GameObject& shop, MainScreen& lobby, CharacterAppearance* appearance) {
    MainScreen* main = &lobby;
    AddBackButton(shop, kBackCorner, [main, appearance] {
        // Leaving the shop ends any preview: the lobby shows what the player wears.
        if (appearance) appearance->SetSelectedEquipment();
        main->HideShopScreen(MainScreen::kShopMoveSeconds);
    });
    AddCaption(shop, "Title",
               {.anchorMin = {0.5f, 1},
                .anchorMax = {0.5f, 1},
                .anchoredPosition = {0, -110},
                .sizeDelta = {460, 120}},  // clear of the back button and the gold purse
               {"shop.title"}, 96, screen_look::kGold);
    BuildGoldPurse(shop, {.anchorMin = {1, 1},
                          .anchorMax = {1, 1},
                          .anchoredPosition = {-170, -110},
                          .sizeDelta = {280, 100}});
}

}  // namespace

ui::RectTransform& BuildShopScreen(Transform& parent, MainScreen& lobby, CharacterAppearance* appearance) {
    // Hidden from the start: the tabs and items set themselves up when the shop is first shown.
    GameObject& shop = parent.gameObject().scene().CreateObject("ShopScreen", &parent, [](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        o.SetActive(false);
        o.AddComponent<ui::Image>().SetColor(kShopBackground);
    });
    AddShape(shop, "Spotlight", {.anchoredPosition = {0, kShopCharacterY + 40}, .sizeDelta = {820, 820}},
             ui::ImageShape::Circle, kSpotlight);
    AddShape(shop, "PodiumRim", {.anchoredPosition = {0, kShopCharacterY - 318}, .sizeDelta = {520, 120}},
             ui::ImageShape::Circle, kPodiumRim);
    AddShape(shop, "Podium", {.anchoredPosition = {0, kShopCharacterY - 300}, .sizeDelta = {500, 110}},
             ui::ImageShape::Circle, kPodium);
    BuildHeader(shop, lobby, appearance);

    shop.scene().CreateObject("Items", &shop.transform(), [&](GameObject& card) {
        ui::EnsureRectTransform(card).SetSpec({.anchorMin = {0, 0},
                                               .anchorMax = {1, 0},
                                               .pivot = {0.5f, 0},
                                               .anchoredPosition = {0, kCardBottom},
                                               .sizeDelta = {-40, kCardHeight}});
        auto& image = card.AddComponent<ui::Image>();
        image.SetShape(ui::ImageShape::RoundedRect);
        image.SetCornerRadius(56);
        image.SetColor(kCardColour);
        GameObject& pages = card.scene().CreateObject("Pages", &card.transform(), [](GameObject& o) {
            ui::EnsureRectTransform(o).SetSpec(
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        });
        BuildPage(pages, EquipmentType::Skin, appearance, &lobby);
        BuildPage(pages, EquipmentType::Armor, appearance, &lobby);
        BuildPage(pages, EquipmentType::Weapon, appearance, &lobby);
        GameObject& tabs = card.scene().CreateObject("Tabs", &card.transform(), [](GameObject& o) {
            ui::EnsureRectTransform(o).SetSpec(
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        });
        BuildTab(tabs, "SkinTab", "shop.tab_skins", "skin", -320, appearance);
        BuildTab(tabs, "ArmorTab", "shop.tab_armor", "armor", 0, appearance);
        BuildTab(tabs, "WeaponTab", "shop.tab_weapons", "weapon", 320, appearance);
        card.AddComponent<TabGroup>();
    });
    return ui::EnsureRectTransform(shop);
}

}  // namespace ps
