#include "screens/widgets/animated_button_look.h"

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

AnimatedUIButton& BuildAnimatedButton(ps::Transform& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                                      const std::string& caption, const AnimatedButtonLookDef& look) {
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
    scene.CreateObject("Caption", &object.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        ps::ui::Text& text = o.AddComponent<ps::ui::Text>();
        text.SetText(caption);
        text.SetFontSize(look.fontSize);
        text.SetColor(look.captionColour);
        text.SetRaycastTarget(false);
    });
    return *button;
}

}  // namespace ps
