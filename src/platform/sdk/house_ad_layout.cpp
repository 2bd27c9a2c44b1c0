#include "platform/sdk/house_ad_layout.h"

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ps::house_ad_layout {
namespace {

// A text longer than its box shrinks down to this share of its size.
constexpr float kSmallestShare = 0.6f;

GameObject& AddChild(GameObject& parent, std::string name, const ui::RectSpec& rectSpec) {
    GameObject& child = parent.scene().CreateObject(std::move(name), &parent.transform());
    ui::EnsureRectTransform(child).SetSpec(rectSpec);
    return child;
}

}  // namespace

// Adds a new canvas component on each call, so call it once per object.
ui::Canvas& MakeCanvas(GameObject& object, int sortingOrder) {
    ui::Canvas& canvas = object.AddComponent<ui::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

ui::Image& AddImage(GameObject& parent, std::string name, const ui::RectSpec& rectSpec, Color color) {
    ui::Image& image = AddChild(parent, std::move(name), rectSpec).AddComponent<ui::Image>();
    image.SetColor(color);
    return image;
}

ui::Text& AddText(GameObject& parent, std::string name, const ui::RectSpec& rectSpec, ui::TextKey text,
                  float size, ui::TextAlignment alignment) {
    ui::Text& label = AddChild(parent, std::move(name), rectSpec).AddComponent<ui::Text>();
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetWrap(true);
    label.SetShrinkToFit(size * kSmallestShare);
    label.SetRaycastTarget(false);
    if (!text.key.empty()) ui::Localize(label, std::move(text));
    return label;
}

ui::Button& AddButton(GameObject& parent, std::string name, const ui::RectSpec& rectSpec, ui::TextKey label,
                      Color color) {
    ui::Image& image = AddImage(parent, std::move(name), rectSpec, color);
    image.SetShape(ui::ImageShape::RoundedRect);
    image.SetCornerRadius(24);
    GameObject& object = image.gameObject();
    AddText(object, "Label", kFill, std::move(label), rectSpec.sizeDelta.y * 0.5f);
    return object.AddComponent<ui::Button>();
}

}  // namespace ps::house_ad_layout
