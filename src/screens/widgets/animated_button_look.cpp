/*
 * Builds a button as a small object tree: a rounded root panel carrying the AnimatedUIButton, with
 * a lip, a gloss and a caption as its children. The children are created from back to front, so
 * the caption comes last. They take no raycasts, which leaves the root panel as the pointer
 * target. Because the button scales the root, the bands and the caption shrink along with it
 * during a press.
 */
#include "screens/widgets/animated_button_look.h"

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

AnimatedUIButton& BuildAnimatedButton(ps::Transform& parent, const std::string& name,
                                      const ps::ui::RectSpec& rectSpec, const std::string& caption,
                                      const AnimatedButtonLookDef& look) {
    ps::Scene& scene = parent.gameObject().scene();
    AnimatedUIButton* button = nullptr;
    ps::GameObject& object = scene.CreateObject(name, &parent, [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(rectSpec);
        ps::ui::Image& panel = o.AddComponent<ps::ui::Image>();
        panel.SetShape(ps::ui::ImageShape::RoundedRect);
        panel.SetCornerRadius(look.cornerRadius);
        panel.SetColor(look.colour);
        // The panel gets its colour in the same build step as the button, because
        // AnimatedUIButton::Awake stores that colour as the one to restore later.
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
    // Twice the corner radius is the least height that holds full rounded corners: the default 36
    // gives a lip 72 high. Mixing towards black at the look's own alpha darkens the colour without
    // changing its opacity.
    addBand("Lip",
            {.anchorMin = {0, 0},
             .anchorMax = {1, 0},
             .pivot = {0.5f, 0},
             .sizeDelta = {0, look.cornerRadius * 2}},
            ps::Color::Lerp(look.colour, ps::Color{0, 0, 0, look.colour.a}, 0.18f));
    // The anchors span the button from 52% of its height to the top, and sizeDelta then trims that
    // area. On a button 200 high the area is 96 and the band 86.
    addBand(
        "Gloss",
        {.anchorMin = {0, 0.52f}, .anchorMax = {1, 1}, .anchoredPosition = {0, -2}, .sizeDelta = {-16, -10}},
        ps::Color::Lerp(look.colour, ps::Color{1, 1, 1, look.colour.a}, 0.16f));
    scene.CreateObject("Caption", &object.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(
            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        ps::ui::Text& text = o.AddComponent<ps::ui::Text>();
        text.SetText(caption);
        text.SetFontSize(look.fontSize);
        text.SetColor(look.captionColour);
        text.SetRaycastTarget(false);
    });
    return *button;
}

}  // namespace ps
