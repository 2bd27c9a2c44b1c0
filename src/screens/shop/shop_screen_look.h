#pragma once
// Builds the shop page: a header with the back button and the gold counter, a spotlight and podium
// for the character, and a card with the skin, armor and weapon tabs over one page of item toggles
// each. Also dresses the lobby character for the shop.

namespace ps {
class MainScreen;

class Transform;
namespace ui {
class RectTransform;
}  // namespace ui

class CharacterAppearance;

/// Reference-pixel offset of the character's centre from the screen centre while the shop is open.
inline constexpr float kShopCharacterY = 420;

/// The shop page under `parent` (hidden), whose items dress `appearance` and whose back button
/// closes it through `lobby`. One toggle per item of the data service's shop catalog.
ui::RectTransform& BuildShopScreen(Transform& parent, MainScreen& lobby, CharacterAppearance* appearance);

}  // namespace ps
