#include "screens/widgets/screen_panel.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/hud/auto_hide_ui.h"
#include "screens/widgets/animated_button_look.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/icon_look.h"

namespace ps {

namespace {
constexpr ps::ui::RectSpec kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
// Captions shrink down to this share of their size before they overflow their box.
constexpr float kPanelCaptionSmallest = 0.6f;
constexpr float kCardCorner = 48;
}  // namespace

ps::GameObject& BuildFullScreenPanel(ps::Transform& parent, const std::string& name, ps::Color shade) {
    return parent.gameObject().scene().CreateObject(name, &parent, [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(kFill);
        if (shade.a > 0) o.AddComponent<ps::ui::Image>().SetColor(shade);
    });
}

ps::GameObject& BuildCard(ps::GameObject& parent, const std::string& name, ps::Vector2 size,
                          ps::Vector2 position) {
    ps::GameObject& card = parent.scene().CreateObject(name, &parent.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = position, .sizeDelta = size});
        auto& image = o.AddComponent<ps::ui::Image>();
        image.SetShape(ps::ui::ImageShape::RoundedRect);
        image.SetCornerRadius(kCardCorner);
        image.SetColor(ps::Color::Lerp(screen_look::kCard, ps::Color::Black(), 0.45f));
    });
    // Depth, as on the buttons: the dark outline above, a shaded lip along the bottom and a lighter
    // band across the top, where the heading sits. The card's content is drawn over these.
    constexpr float kOutline = 6, kLip = 16;
    const float bandHeight = std::min(200.0f, size.y * 0.5f);  // a short card gets a gloss on its top half
    constexpr float inner = kCardCorner - kOutline;
    AddShape(card, "Lip",
             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-2 * kOutline, -2 * kOutline}},
             ps::ui::ImageShape::RoundedRect, ps::Color::Lerp(screen_look::kCard, ps::Color::Black(), 0.28f),
             inner);
    AddShape(card, "Face",
             {.anchorMin = {0, 0},
              .anchorMax = {1, 1},
              .anchoredPosition = {0, kLip * 0.5f},
              .sizeDelta = {-2 * kOutline, -2 * kOutline - kLip}},
             ps::ui::ImageShape::RoundedRect, screen_look::kCard, inner);
    const ps::Color band = ps::Color::Lerp(screen_look::kCard, ps::Color::White(), 0.08f);
    const auto top = [&](const char* part, float from, float height, ps::ui::ImageShape shape, float corner) {
        AddShape(card, part,
                 {.anchorMin = {0, 1},
                  .anchorMax = {1, 1},
                  .pivot = {0.5f, 1},
                  .anchoredPosition = {0, -from},
                  .sizeDelta = {-2 * kOutline, height}},
                 shape, band, corner);
    };
    top("Band", kOutline, bandHeight, ps::ui::ImageShape::RoundedRect, inner);
    top("BandEdge", kOutline + inner, bandHeight - inner, ps::ui::ImageShape::Rect,
        0);  // a straight lower edge
    top("BandLine", kOutline + bandHeight, 4, ps::ui::ImageShape::Rect, 0);
    return card;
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
        image->SetRaycastTarget(false);
    });
    return *image;
}

ps::ui::Text& AddCaption(ps::GameObject& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                         ps::ui::TextKey text, float fontSize, ps::Color colour) {
    ps::ui::Text* label = nullptr;
    parent.scene().CreateObject(name, &parent.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(rectSpec);
        label = &o.AddComponent<ps::ui::Text>();
        label->SetFontSize(fontSize);
        label->SetWrap(true);
        label->SetShrinkToFit(fontSize * kPanelCaptionSmallest);  // a longer text than the box was made for
        label->SetColor(colour);
        label->SetRaycastTarget(false);
    });
    if (!text.key.empty()) ps::ui::Localize(*label, std::move(text));
    return *label;
}

AnimatedUIButton& AddGameButton(ps::GameObject& parent, const std::string& name,
                                const ps::ui::RectSpec& rectSpec, ps::ui::TextKey caption, ps::Color colour,
                                std::function<void()> onClick, float fontSize) {
    AnimatedUIButton& button = BuildAnimatedButton(parent.transform(), name, rectSpec, std::move(caption),
                                                   {.colour = colour, .fontSize = fontSize});
    button.transition = CustomTransitionType::Color;
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

ps::GameObject& AddAdMark(ps::GameObject& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                          ps::Color colour) {
    ps::GameObject& mark =
        AddShape(parent, name, rectSpec, ps::ui::ImageShape::RoundedRect, colour, rectSpec.sizeDelta.y * 0.5f)
            .gameObject();
    const float h = rectSpec.sizeDelta.y;
    AddIcon(mark, IconKind::Video,
            {.anchorMin = {0, 0.5f},
             .anchorMax = {0, 0.5f},
             .anchoredPosition = {h * 0.62f, 0},
             .sizeDelta = {h * 0.6f, h * 0.6f}},
            colour);
    AddCaption(
        mark, "Caption",
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {h * 0.5f, 0}, .sizeDelta = {-h, 0}},
        {"common.ad"}, h * 0.6f);
    return mark;
}

AnimatedUIButton& AddBackButton(ps::GameObject& parent, const ps::ui::RectSpec& rectSpec,
                                std::function<void()> onClick) {
    AnimatedUIButton& back =
        AddGameButton(parent, "Back", rectSpec, {}, screen_look::kBlue, std::move(onClick), 72);
    AddIcon(back.gameObject(), IconKind::Left, {.sizeDelta = {72, 72}});
    return back;
}

ps::GameObject& AddAdBadge(AnimatedUIButton& button) {
    ps::GameObject& badge = AddAdMark(
        button.gameObject(), "AdBadge",
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-52, 8}, .sizeDelta = {124, 52}},
        screen_look::kRed);
    badge.AddComponent<AutoHideUI>();
    return badge;
}

ps::ui::RectSpec CardHeading() {
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .anchoredPosition = {0, -45},
            .sizeDelta = {-80, 130}};
}

ps::GameObject& BuildPlaceholderPanel(ps::Transform& parent, const std::string& name, ps::ui::TextKey title,
                                      std::function<void()> onBack) {
    ps::GameObject& panel = BuildFullScreenPanel(parent, name, {0.10f, 0.12f, 0.22f, 0.96f});
    AddCaption(panel, "Title",
               {.anchorMin = {0, 1},
                .anchorMax = {1, 1},
                .pivot = {0.5f, 1},
                .anchoredPosition = {0, -220},
                .sizeDelta = {-120, 140}},
               std::move(title), 88, screen_look::kGold);
    ps::GameObject* self = &panel;
    AddGameButton(panel, "Back",
                  {.anchorMin = {0.5f, 0},
                   .anchorMax = {0.5f, 0},
                   .pivot = {0.5f, 0},
                   .anchoredPosition = {0, 160},
                   .sizeDelta = {420, 150}},
                  {"common.back"}, screen_look::kBlue, [self, onBack = std::move(onBack)] {
                      if (onBack)
                          onBack();
                      else
                          self->SetActive(false);
                  });
    return panel;
}

}  // namespace ps
