#pragma once
// A supplement: its operation is applied to the hero's power; it goes back to the pool after.
#include "battle/controllers/interact_obj_controller.h"

namespace ps {

namespace Core::Controller {

class SupplementController : public InteractObjController {};

}  // namespace Core::Controller

}  // namespace ps
