#pragma once
// A template of scene objects. C++ has no reflection, so a prefab is a factory: `build` is run on a
// new, not yet active object and adds its components, children and settings. Awake and OnEnable run
// after build, so components may read the fields build set.
#include <functional>
#include <string>

namespace ps {

class GameObject;

struct Prefab {
    std::string id;                          // identifies the template (pools key by it)
    std::function<void(GameObject&)> build;  // fills a new object; may be empty
};

}  // namespace ps
