#include "screens/widgets/animated_button_look.h"

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/button_dressing.h"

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
    ButtonDressing* dressing = nullptr;
    ps::GameObject& object = scene.CreateObject(name, &parent, [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(rectSpec);
        dressing = &o.AddComponent<ButtonDressing>();
        dressing->sprite = {.name = name,
                            .shape = ps::ui::ImageShape::RoundedRect,
                            .cornerRadius = look.cornerRadius,
                            .size = rectSpec.sizeDelta,
                            .color = look.colour};
        // The colour is the sprite's: the image's own colour stays white, so the press, dim and fade
        // colours act on it as tints.
        ps::ui::Image& panel = o.AddComponent<ps::ui::Image>();
        panel.SetShape(ps::ui::ImageShape::RoundedRect);
        panel.SetCornerRadius(look.cornerRadius);
        panel.SetSprite(&dressing->sprite);
        dressing->body = &panel;
        button = &o.AddComponent<AnimatedUIButton>();
    });
    // Depth: a darker lip along the bottom and a soft gloss over the top half, under the caption;
    // their colours follow the body.
    const auto addBand = [&](const char* bandName, const ps::ui::RectSpec& placement) {
        ps::ui::Image* band = nullptr;
        scene.CreateObject(bandName, &object.transform(), [&](ps::GameObject& o) {
            ps::ui::EnsureRectTransform(o).SetSpec(placement);
            band = &o.AddComponent<ps::ui::Image>();
            band->SetShape(ps::ui::ImageShape::RoundedRect);
            band->SetCornerRadius(look.cornerRadius);
            band->SetRaycastTarget(false);
        });
        return band;
    };
    dressing->lip = addBand("Lip", {.anchorMin = {0, 0},
                                    .anchorMax = {1, 0},
                                    .pivot = {0.5f, 0},
                                    .sizeDelta = {0, look.cornerRadius * 2}});
    dressing->gloss = addBand(
        "Gloss",
        {.anchorMin = {0, 0.52f}, .anchorMax = {1, 1}, .anchoredPosition = {0, -2}, .sizeDelta = {-16, -10}});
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
    dressing->Refresh(true);
    return *button;
}

}  // namespace ps
