#include "boot/shown_taps.h"

#include "platform/core/game_object.h"
#include "platform/core/headless_runner.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace ps {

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
