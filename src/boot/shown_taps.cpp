#include "boot/shown_taps.h"

#include "platform/core/game_object.h"
#include "platform/core/headless_runner.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace ps {

GameObject* FindShown(Transform& root, const std::string& name) {
    if (!root.gameObject().activeInHierarchy()) return nullptr;
    if (root.gameObject().name == name) return &root.gameObject();
    for (int i = 0; i < root.childCount(); ++i)
        if (GameObject* found = FindShown(*root.GetChild(i), name)) return found;
    return nullptr;
}

bool TapShown(HeadlessRunner& runner, GameObject* panel, const std::string& name) {
    if (!panel) return false;
    GameObject* button = FindShown(panel->transform(), name);
    if (!button) return false;
    auto& rect = ui::EnsureRectTransform(*button);
    runner.TapAt(ui::RectTransformUtility::LocalPointToScreenPoint(rect, {0, 0}));
    runner.Step(2);
    return true;
}

}  // namespace ps
