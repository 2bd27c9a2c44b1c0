#pragma once
// Looking up what is on screen by name: the first active object of a name in a subtree.
#include <string_view>

namespace ps {

class GameObject;
class Transform;

/// The first active object called `name` at or below `root` (depth first); nullptr when none is.
GameObject* FindShown(Transform& root, std::string_view name);

}  // namespace ps
