#pragma once
// The castle screen's interface: the header with the back button, the castle's name and the gold
// counter; the arrows to the neighbouring castles; the towers' flying gold icons; the two tutorial
// pointers.
namespace ps {

class GameObject;
class Transform;

/// Builds the screen (inactive until the screen flow shows it) under the screens' canvas `parent`.
/// Its back button returns to the lobby through UIManager.
GameObject& BuildCastleScreen(Transform& parent);

}  // namespace ps
