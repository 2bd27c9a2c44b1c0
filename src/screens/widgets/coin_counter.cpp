#include "screens/widgets/coin_counter.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

float CounterLayout::TextWidth(Engine& engine, std::string_view value, float fontSize) {
    if (Renderer2D* renderer = engine.renderer()) return renderer->device().MeasureText(value, fontSize).x;
    int glyphs = 0;
    for (unsigned char c : value) glyphs += (c & 0xC0) != 0x80;
    return static_cast<float>(glyphs) * fontSize * 0.6f;
}

void CounterLayout::LateUpdate() {
    if (!text || !icon) return;
    if (laidOut_ && laidOutFor_ == text->text() && laidOutSize_ == text->fontSize()) return;
    Relayout();
}

void CounterLayout::Relayout() {
    if (!text || !icon) return;
    laidOut_ = true;
    laidOutFor_.assign(text->text());
    laidOutSize_ = text->fontSize();
    ui::RectTransform& box = ui::EnsureRectTransform(gameObject());
    const float width = box.rect().width;
    const float coin = icon->sizeDelta().x;
    // The amount gets what the coin leaves; wider, it shrinks (the text's own fit) inside that room.
    const float room = std::max(0.0f, width - coin - gap);
    const float amount = std::min(room, TextWidth(engine(), text->text(), text->fontSize()));
    const float group = coin + gap + amount;
    const float start = align == CounterAlign::Left     ? -width * 0.5f
                        : align == CounterAlign::Center ? -group * 0.5f
                                                        : width * 0.5f - group;
    icon->SetAnchoredPosition({start + coin * 0.5f, icon->anchoredPosition().y});
    // The text's rect runs from just after the coin to the box's right edge, its text at the left.
    const float left = start + coin + gap;
    text->rectTransform().SetSpec({.anchorMin = {0, 0},
                                   .anchorMax = {1, 1},
                                   .anchoredPosition = {(left + width * 0.5f) * 0.5f, 0},
                                   .sizeDelta = {-width * 0.5f - left, 0}});
    text->SetAlignment(ui::TextAlignment::MiddleLeft);
}

ui::Text& BuildCoinCounter(GameObject& parent, const std::string& name, const ui::RectSpec& rectSpec,
                           float fontSize, float coinSize, Color colour, CounterAlign align) {
    GameObject& box = parent.scene().CreateObject(
        name, &parent.transform(), [&](GameObject& o) { ui::EnsureRectTransform(o).SetSpec(rectSpec); });
    GameObject& coin = AddIcon(box, IconKind::Coin, {.sizeDelta = {coinSize, coinSize}});
    coin.name = "Coin";
    ui::Text& amount =
        AddCaption(box, "GoldText", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, {},
                   fontSize, colour);
    amount.SetWrap(false);  // "2.15 B" stays on one line
    amount.SetOutline(screen_look::kTextOutline, fontSize * 0.09f);
    CounterLayout& layout = box.AddComponent<CounterLayout>();
    layout.text = &amount;
    layout.icon = &ui::EnsureRectTransform(coin);
    layout.align = align;
    layout.Relayout();
    return amount;
}

}  // namespace ps
