#pragma once
// The slots of a floor, left to right: slot n is where object n of the floor stands; the hero
// stands on a slot too.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace ps {

class CharacterPosition : public ps::Component {
  public:
    /// Set by the template.
    std::vector<ps::Transform*> transforms;

    int Count() const { return static_cast<int>(transforms.size()); }
    /// Slot `index`, or nullptr outside [0, Count()).
    ps::Transform* Slot(int index) const {
        return index >= 0 && index < Count() ? transforms[static_cast<size_t>(index)] : nullptr;
    }
};

}  // namespace ps
