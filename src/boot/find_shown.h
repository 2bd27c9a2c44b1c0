#pragma once
// What a headless driver looks for before it taps: a shown object by its name.
#include <string_view>

namespace ps {

class GameObject;
class Transform;

/// The first active object called `name` at or below `root` (depth first); nullptr when none is.
ps::GameObject* FindShown(ps::Transform& root, std::string_view name);

}  // namespace ps
