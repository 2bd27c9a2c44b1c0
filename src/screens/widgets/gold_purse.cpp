#include "screens/widgets/gold_purse.h"

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/bind_text_with_gold.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

GameObject& BuildGoldPurse(GameObject& parent, const ui::RectSpec& rectSpec) {
    GameObject& purse = AddShape(parent, "Gold", rectSpec, ui::ImageShape::RoundedRect, {0, 0, 0, 0.3f},
                                 rectSpec.sizeDelta.y * 0.5f)
                            .gameObject();
    const float coin = rectSpec.sizeDelta.y * 0.64f;
    const ui::RectSpec coinSpec{.anchorMin = {0, 0.5f},
                                .anchorMax = {0, 0.5f},
                                .anchoredPosition = {rectSpec.sizeDelta.y * 0.5f, 0},
                                .sizeDelta = {coin, coin}};
    AddIcon(purse, IconKind::Coin, coinSpec);
    ui::Text& gold = AddCaption(purse, "GoldText",
                                {.anchorMin = {0, 0},
                                 .anchorMax = {1, 1},
                                 .anchoredPosition = {30, 0},
                                 .sizeDelta = {-rectSpec.sizeDelta.y - 30, 0}},
                                {}, rectSpec.sizeDelta.y * 0.56f, screen_look::kGold);
    gold.SetAlignment(ui::TextAlignment::MiddleRight);
    gold.gameObject().AddComponent<BindTextWithGold>();
    return purse;
}

}  // namespace ps
