#pragma once
// A weapon pickup: hands its weapon to the hero when met, then goes back to the pool.
#include <cstdint>
#include <string>

#include "battle/controllers/interact_obj_controller.h"
#include "platform/ui/sprite.h"

namespace ps {

class WeaponObjController : public InteractObjController {
  public:
    // Set by the template.
    ps::ui::Sprite icon;               ///< the picture on the start-weapon buttons
    int32_t weaponType = 1;            ///< 0 melee, 1 light, 2 heavy
    std::string weaponId = "sword05";  ///< the hero's weapon model to show
    int32_t maxAttack = 3;             ///< attack variants of the weapon

    const ps::ui::Sprite& Icon() const { return icon; }
    int32_t WeaponType() const { return weaponType; }
    const std::string& WeaponId() const { return weaponId; }
    int32_t MaxAttack() const { return maxAttack; }

    /// Base Init, keeping the label's authored colour.
    void Init(InteractObj* data) override;
    /// The hero collects the weapon, then the base step.
    void StartInteract(Character* character) override;
};

}  // namespace ps
