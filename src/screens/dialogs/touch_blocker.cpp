#include "screens/dialogs/touch_blocker.h"

#include "platform/core/scene.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ps {

namespace layout = ps::house_ad_layout;

ps::GameObject& BuildTouchBlocker(ps::Scene& scene, ps::Transform* parent) {
    ps::GameObject& blocker = scene.CreateObject("TouchBlocker", parent, [](ps::GameObject& root) {
        ps::ui::EnsureRectTransform(root);  // before the children, so they lay out inside it
        layout::MakeCanvas(root, kTouchBlockerSortingOrder);
        layout::AddImage(root, "Catcher", layout::kFill, ps::Color{0, 0, 0, 0.35f});
    });
    blocker.SetActive(false);
    return blocker;
}

}  // namespace ps
