#include "screens/widgets/animated_button_look.h"

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

namespace {
// A caption shrinks down to this share of its size before it overflows the button.
constexpr float kCaptionSmallest = 0.6f;
}  // namespace

AnimatedUIButton& BuildAnimatedButton(ps::Transform& parent, const std::string& name,
                                      const ps::ui::RectSpec& rectSpec, ps::ui::TextKey caption,
                                      const AnimatedButtonLookDef& look) {
    ps::Scene& scene = parent.gameObject().scene();
    AnimatedUIButton* button = nullptr;
    ps::GameObject& object = scene.CreateObject(name, &parent, [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(rectSpec);
        ps::ui::Image& panel = o.AddComponent<ps::ui::Image>();
        panel.SetShape(ps::ui::ImageShape::RoundedRect);
        panel.SetCornerRadius(look.cornerRadius);
        panel.SetColor(look.colour);
        button = &o.AddComponent<AnimatedUIButton>();
    });
    // Depth: a darker lip along the bottom and a soft gloss over the top half, under the caption.
    const auto addBand = [&](const char* bandName, const ps::ui::RectSpec& placement, ps::Color colour) {
        scene.CreateObject(bandName, &object.transform(), [&](ps::GameObject& o) {
            ps::ui::EnsureRectTransform(o).SetSpec(placement);
            ps::ui::Image& band = o.AddComponent<ps::ui::Image>();
            band.SetShape(ps::ui::ImageShape::RoundedRect);
            band.SetCornerRadius(look.cornerRadius);
            band.SetColor(colour);
            band.SetRaycastTarget(false);
        });
    };
    addBand("Lip",
            {.anchorMin = {0, 0},
             .anchorMax = {1, 0},
             .pivot = {0.5f, 0},
             .sizeDelta = {0, look.cornerRadius * 2}},
            ps::Color::Lerp(look.colour, ps::Color{0, 0, 0, look.colour.a}, 0.18f));
    addBand(
        "Gloss",
        {.anchorMin = {0, 0.52f}, .anchorMax = {1, 1}, .anchoredPosition = {0, -2}, .sizeDelta = {-16, -10}},
        ps::Color::Lerp(look.colour, ps::Color{1, 1, 1, look.colour.a}, 0.16f));
    ps::ui::Text* text = nullptr;
    scene.CreateObject("Caption", &object.transform(), [&](ps::GameObject& o) {
        // Inside the rounded corners, so a long caption keeps clear of the edge.
        ps::ui::EnsureRectTransform(o).SetSpec(
            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-look.cornerRadius * 0.6f, -8}});
        text = &o.AddComponent<ps::ui::Text>();
        text->SetFontSize(look.fontSize);
        text->SetWrap(true);
        text->SetShrinkToFit(look.fontSize * kCaptionSmallest);
        text->SetColor(look.captionColour);
        text->SetRaycastTarget(false);
    });
    if (!caption.key.empty()) ps::ui::Localize(*text, std::move(caption));
    return *button;
}

}  // namespace ps
