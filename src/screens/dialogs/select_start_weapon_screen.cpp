#include "screens/dialogs/select_start_weapon_screen.h"

#include <utility>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/equipment_picture.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

void SelectStartWeaponScreen::Init(const StartWeaponChoice& weapon1, const StartWeaponChoice& weapon2,
                                   std::function<void(int)> select) {
    // Each weapon as the shop and the hero's hand draw it; a plain sword only for one the art lacks.
    for (auto [picture, choice] : {std::pair{imageWeapon1, &weapon1}, std::pair{imageWeapon2, &weapon2}}) {
        if (!picture) continue;
        picture->SetItem(choice->icon.name, ps::EquipmentKind::Weapon);
        if (ps::Transform* fallback = picture->transform().Find("Fallback"))
            fallback->gameObject().SetActive(!picture->kind());
    }
    if (txtWeapon1) txtWeapon1->SetText(weapon1.point.ToRawString());
    if (txtWeapon2) txtWeapon2->SetText(weapon2.point.ToRawString());
    onWeaponSelect = std::move(select);
}

void SelectStartWeaponScreen::SelectStartWeapon(int weaponIndex) {
    if (onWeaponSelect) onWeaponSelect(weaponIndex);
}

namespace {

// One offer: a tappable card with the weapon's picture, its operation and an advertisement badge.
void AddWeaponCard(ps::GameObject& card, SelectStartWeaponScreen& dialog, int index, float x) {
    AnimatedUIButton& button = AddGameButton(
        card, index == 0 ? "Weapon1" : "Weapon2", {.anchoredPosition = {x, 20}, .sizeDelta = {340, 440}}, {},
        screen_look::kBlue, [&dialog, index] { dialog.SelectStartWeapon(index); });
    ps::GameObject& holder = button.gameObject();
    ps::EquipmentPicture* icon = nullptr;
    holder.scene().CreateObject("Icon", &holder.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {0, 60}, .sizeDelta = {220, 220}});
        icon = &ps::AddEquipmentPicture(o, {});
    });
    // Drawn in place of a weapon the art has no model of.
    AddIcon(icon->gameObject(), IconKind::Sword, {.sizeDelta = {170, 170}}).name = "Fallback";
    ps::ui::Text& text =
        AddCaption(holder, "Operation", {.anchoredPosition = {0, -130}, .sizeDelta = {320, 110}}, {}, 80,
                   screen_look::kGold);
    text.SetOutline(screen_look::kTextOutline, 7);  // gold on the blue card
    AddAdBadge(button);
    (index == 0 ? dialog.imageWeapon1 : dialog.imageWeapon2) = icon;
    (index == 0 ? dialog.txtWeapon1 : dialog.txtWeapon2) = &text;
}

}  // namespace

SelectStartWeaponScreen& BuildSelectStartWeaponScreen(ps::Transform& parent) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "SelectStartWeapon", screen_look::kPanelShade);
    SelectStartWeaponScreen& dialog = root.AddComponent<SelectStartWeaponScreen>();
    ps::GameObject& card = BuildCard(root, "Card", {960, 940});
    AddCaption(card, "Heading", CardHeading(), {"weapon.title"}, 70, screen_look::kGold);
    AddWeaponCard(card, dialog, 0, -200);
    AddWeaponCard(card, dialog, 1, 200);
    SelectStartWeaponScreen* self = &dialog;
    AddGameButton(
        card, "NoThanks", {.anchoredPosition = {0, -360}, .sizeDelta = {400, 120}}, {"common.no_thanks"},
        screen_look::kGrey, [self] { self->SelectStartWeapon(-1); }, 46);
    root.SetActive(false);
    return dialog;
}

}  // namespace ps
