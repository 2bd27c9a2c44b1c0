#pragma once
// A row of a settings card: its caption on the left and, at the same place on the right, an ON and an
// OFF button of which the one matching the switch is shown; pressing it flips the switch.
#include <functional>
#include <string>

#include "platform/core/object_ref.h"

namespace ps {

class GameObject;

struct SwitchButtons {
    ps::ObjectRef on, off;
    /// Shows the ON button when `isOn`, else the OFF button.
    void Show(bool isOn) const;
};

/// Where the row's two parts sit on the card (reference pixels, from the card's middle).
struct SwitchRowPlace {
    float y = 0;
    float labelX = -190, labelWidth = 460;
    float buttonX = 260, buttonWidth = 300;
};

/// The row `name` under `card`, captioned by the string-table `labelKey`; a press calls `set` with
/// the switch's new state (the ON button turns it off).
SwitchButtons AddSwitchRow(ps::GameObject& card, const std::string& name, const char* labelKey,
                           const SwitchRowPlace& place, std::function<void(bool)> set);

}  // namespace ps
