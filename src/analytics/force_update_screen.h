#pragma once
// The blocking update screen: a full-screen cover above the game and its banner that takes every
// press, with a message and one button. Built inactive; CheckForceUpdate shows it.
#include <functional>

namespace ps {
class GameObject;
class Scene;
namespace ui {
class Button;
}

/// Canvas order of the update screen: above the banner, below full-screen advertisements.
inline constexpr int kForceUpdateSortingOrder = 29500;

/// The screen's root (inactive) with its update button.
struct ForceUpdateScreen {
    GameObject* root = nullptr;
    ui::Button* updateButton = nullptr;
};

/// Builds the screen as a new root object of `scene`; `onUpdate` runs when the button is clicked.
ForceUpdateScreen BuildForceUpdateScreen(Scene& scene, std::function<void()> onUpdate);

}  // namespace ps
