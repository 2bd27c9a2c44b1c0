#pragma once
// A key: opens every closed gate of its tower when the hero takes it.
#include "battle/controllers/interact_obj_controller.h"

namespace ps {

class KeyGateController : public InteractObjController {
  public:
    /// Opens the closed gates of the key's tower, the hero takes the key, then the base step.
    void StartInteract(Character* character) override;
};

}  // namespace ps
