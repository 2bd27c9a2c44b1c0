#include "screens/screen_panel.h"

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/auto_hide_ui.h"
#include "screens/widgets/animated_button_look.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

namespace {
constexpr ps::ui::RectSpec kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
// Captions shrink down to this share of their size before they overflow their box.
constexpr float kCaptionSmallest = 0.6f;
}  // namespace

ps::GameObject& BuildFullScreenPanel(ps::Transform& parent, const std::string& name, ps::Color shade) {
    return parent.gameObject().scene().CreateObject(name, &parent, [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(kFill);
        // The image is what catches presses, so a fully transparent shade leaves it out instead of
        // adding an invisible one that would block the screen below.
        if (shade.a > 0) o.AddComponent<ps::ui::Image>().SetColor(shade);
    });
}

ps::GameObject& BuildCard(ps::GameObject& parent, const std::string& name, ps::Vector2 size,
                          ps::Vector2 position) {
    return parent.scene().CreateObject(name, &parent.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = position, .sizeDelta = size});
        auto& image = o.AddComponent<ps::ui::Image>();
        image.SetShape(ps::ui::ImageShape::RoundedRect);
        image.SetCornerRadius(48);
        image.SetColor(screen_look::kCard);
    });
}

ps::ui::Image& AddShape(ps::GameObject& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                        ps::ui::ImageShape shape, ps::Color colour, float corner) {
    ps::ui::Image* image = nullptr;
    parent.scene().CreateObject(name, &parent.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(rectSpec);
        image = &o.AddComponent<ps::ui::Image>();
        image->SetShape(shape);
        image->SetColor(colour);
        image->SetCornerRadius(corner);
        // Shapes are laid over cards and buttons, so a press has to reach the object underneath.
        image->SetRaycastTarget(false);
    });
    return *image;
}

ps::ui::Text& AddCaption(ps::GameObject& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                         const std::string& text, float fontSize, ps::Color colour) {
    ps::ui::Text* label = nullptr;
    parent.scene().CreateObject(name, &parent.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(rectSpec);
        label = &o.AddComponent<ps::ui::Text>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        // The limit scales with the requested size: a caption of 80 may shrink to 48.
        label->SetShrinkToFit(fontSize * kCaptionSmallest);  // a longer text than the box was made for
        label->SetColor(colour);
        label->SetRaycastTarget(false);
    });
    return *label;
}

AnimatedUIButton& AddGameButton(ps::GameObject& parent, const std::string& name,
                                const ps::ui::RectSpec& rectSpec, const std::string& caption,
                                ps::Color colour, std::function<void()> onClick, float fontSize) {
    AnimatedUIButton& button = BuildAnimatedButton(parent.transform(), name, rectSpec, caption,
                                                   {.colour = colour, .fontSize = fontSize});
    button.transition = CustomTransitionType::Color;
    // An empty function is not registered, since calling one throws; the button then simply has no
    // action of its own.
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

ps::GameObject& AddAdBadge(AnimatedUIButton& button) {
    ps::GameObject& owner = button.gameObject();
    ps::GameObject& badge = owner.scene().CreateObject("AdBadge", &owner.transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchorMin = {1, 1},
                                                .anchorMax = {1, 1},
                                                .anchoredPosition = {-12, -12},
                                                .sizeDelta = {84, 56}});
        auto& image = o.AddComponent<ps::ui::Image>();
        image.SetShape(ps::ui::ImageShape::RoundedRect);
        image.SetCornerRadius(18);
        image.SetColor(screen_look::kOrange);
        image.SetRaycastTarget(false);
        o.AddComponent<AutoHideUI>();
    });
    AddCaption(badge, "Caption", kFill, "AD", 34);
    return badge;
}

ps::GameObject& BuildPlaceholderPanel(ps::Transform& parent, const std::string& name,
                                      const std::string& title, std::function<void()> onBack) {
    // The panel is returned switched on; a caller that wants it hidden at first has to deactivate
    // it.
    ps::GameObject& panel = BuildFullScreenPanel(parent, name, {0.10f, 0.12f, 0.22f, 0.96f});
    AddCaption(panel, "Title",
               {.anchorMin = {0, 1},
                .anchorMax = {1, 1},
                .pivot = {0.5f, 1},
                .anchoredPosition = {0, -220},
                .sizeDelta = {-120, 140}},
               title, 88, screen_look::kGold);
    // The click action outlives this call, so it holds a pointer to the panel and its own copy of
    // `onBack`. When `onBack` is given it replaces the default, and the panel stays on unless that
    // function switches it off.
    ps::GameObject* self = &panel;
    AddGameButton(panel, "Back",
                  {.anchorMin = {0.5f, 0},
                   .anchorMax = {0.5f, 0},
                   .pivot = {0.5f, 0},
                   .anchoredPosition = {0, 160},
                   .sizeDelta = {420, 150}},
                  "Back", screen_look::kBlue, [self, onBack = std::move(onBack)] {
                      if (onBack)
                          onBack();
                      else
                          self->SetActive(false);
                  });
    return panel;
}

}  // namespace ps
