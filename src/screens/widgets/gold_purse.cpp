#include "screens/widgets/gold_purse.h"

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/bind_text_with_gold.h"
#include "screens/widgets/coin_counter.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

GameObject& BuildGoldPurse(GameObject& parent, const ui::RectSpec& rectSpec) {
    GameObject& purse = AddShape(parent, "Gold", rectSpec, ui::ImageShape::RoundedRect, {0, 0, 0, 0.3f},
                                 rectSpec.sizeDelta.y * 0.5f)
                            .gameObject();
    const float h = rectSpec.sizeDelta.y;
    ui::Text& gold = BuildCoinCounter(purse, "Counter",
                                      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-h * 0.6f, 0}},
                                      h * 0.56f, h * 0.64f, screen_look::kGold, CounterAlign::Center);
    gold.gameObject().AddComponent<BindTextWithGold>();
    return purse;
}

}  // namespace ps
