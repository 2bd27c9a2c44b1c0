/*
 * Hands a pickup's weapon to the hero and keeps the label's own colour through the base set-up.
 */
#include "battle/controllers/weapon_obj_controller.h"

#include "battle/controllers/character.h"
#include "platform/render/text_label.h"

namespace ps {

void WeaponObjController::Init(InteractObj* record) {
    const ps::Color authored = hpText ? hpText->color() : ps::Color::White();
    InteractObjController::Init(record);
    if (hpText) hpText->SetColor(authored);
}

void WeaponObjController::StartInteract(Character* hero) {
    // Tested before the base step, so a pickup already marked as taken gives nothing more.
    if (hero && !interacted) hero->CollectWeapon(weaponType, weaponId, maxAttack);
    InteractObjController::StartInteract(hero);
}

}  // namespace ps
