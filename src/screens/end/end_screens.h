#pragma once
// The victory screen (title, the turning multiplier wheel, multiply and continue buttons) and the
// lose screen (restart and skip), both wired to UIManager's button handlers.
#include <vector>

#include "screens/victory_wheel/victory_wheel_slot.h"

namespace ps {

class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
class UIManager;
class VictoryWheel;

struct BuiltVictoryScreen {
    ps::GameObject* root = nullptr;
    VictoryWheel* wheel = nullptr;
    ps::ui::Text* wonText = nullptr;  ///< the won multiplier, hidden until the wheel stops
};

/// The victory screen under `parent` with a wheel of `slots`.
BuiltVictoryScreen BuildVictoryScreen(ps::Transform& parent, UIManager& ui,
                                      std::vector<VictoryWheelSlot> slots);
/// The lose screen under `parent`.
ps::GameObject& BuildLoseScreen(ps::Transform& parent, UIManager& ui);

}  // namespace ps
