#pragma once
// Removes its object a set time after it starts; 0 keeps the object.
#include "platform/core/component.h"

namespace ps {

class SelfDestruct : public ps::Component {
  public:
    float selfdestruct_in = 4;  // seconds of game time

    void Start() override;

  private:
    ps::Routine DestroyLater(float seconds);
};

}  // namespace ps
