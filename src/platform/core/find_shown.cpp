#include "platform/core/find_shown.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace ps {

GameObject* FindShown(Transform& root, std::string_view name) {
    if (!root.gameObject().activeInHierarchy()) return nullptr;
    if (root.gameObject().name == name) return &root.gameObject();
    for (int i = 0; i < root.childCount(); ++i)
        if (GameObject* found = FindShown(*root.GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace ps
