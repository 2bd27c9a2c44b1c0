#pragma once

namespace ps {

// The full-screen catcher raised while an advertisement is on screen: a root canvas above every game
// screen (below the advertisement itself) whose one dim image takes every press.
class GameObject;
class Transform;
class Scene;

/// Above the game's screens and dialogs, below the ad network's own overlays.
inline constexpr int kTouchBlockerSortingOrder = 20000;

/// Builds the blocker under `parent` (nullptr: a root object), switched off.
ps::GameObject& BuildTouchBlocker(ps::Scene& scene, ps::Transform* parent);

}  // namespace ps
