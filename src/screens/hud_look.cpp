// The in-game HUD's layout: level label and objective at the top, restart and skip in the corners,
// power-up at the bottom, and the two tutorial hints.
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/hud_screen.h"
#include "screens/screen_panel.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/bind_text_with_level.h"
#include "screens/widgets/pulsing_object.h"

namespace {

// A hint bubble with a pointing arrow under it; hidden until the tutorial shows it.
ps::ui::RectTransform& BuildHint(ps::GameObject& hud, const std::string& name, const std::string& text) {
    ps::GameObject& hint = hud.scene().CreateObject(name, &hud.transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.pivot = {0.5f, 0}, .sizeDelta = {640, 140}});
        auto& bubble = o.AddComponent<ps::ui::Image>();
        bubble.SetShape(ps::ui::ImageShape::RoundedRect);
        bubble.SetCornerRadius(40);
        bubble.SetColor({1, 1, 1, 0.92f});
        bubble.SetRaycastTarget(false);
        o.AddComponent<PulsingObject>();
    });
    AddCaption(hint, "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-30, 0}}, text, 40,
               ps::Color::Hex(0x1d3557));
    hint.scene().CreateObject("Arrow", &hint.transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                .anchoredPosition = {0, -20}, .sizeDelta = {46, 46}});
        auto& arrow = o.AddComponent<ps::ui::Image>();
        arrow.SetColor({1, 1, 1, 0.92f});
        arrow.SetRaycastTarget(false);
        o.transform().SetLocalEulerAngles({0, 0, 45});
    });
    hint.SetActive(false);
    return ps::ui::EnsureRectTransform(hint);
}

}  // namespace

BuiltHud BuildInGameHud(ps::Transform& parent, UIManager& ui) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "InGameHUD", {0, 0, 0, 0});
    BuiltHud built;
    UIManager* flow = &ui;

    ps::ui::Text& level = AddCaption(root, "LevelText", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                          .anchoredPosition = {0, -110}, .sizeDelta = {520, 110}},
                                     "Level 1", 76);
    level.gameObject().AddComponent<BindTextWithLevel>();
    built.objectiveText = &AddCaption(root, "Objective", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                          .anchoredPosition = {0, -200}, .sizeDelta = {760, 80}},
                                      "", 42, screen_look::kGold);

    const auto corner = [](float x) {
        return ps::ui::RectSpec{.anchorMin = {x, 1}, .anchorMax = {x, 1}, .anchoredPosition = {x < 0.5f ? 110.f : -110.f, -130},
                                .sizeDelta = {170, 150}};
    };
    AnimatedUIButton& restart = AddGameButton(root, "Restart", corner(0), "Retry", screen_look::kBlue,
                                              [flow] { flow->ResetLevelFromHUD(); }, 44);
    AddAdBadge(restart);
    AnimatedUIButton& skip = AddGameButton(root, "Skip", corner(1), "Skip", screen_look::kOrange,
                                           [flow] { flow->SkipLevel(); }, 44);
    AddAdBadge(skip);
    AnimatedUIButton& power = AddGameButton(root, "PowerUp", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                              .anchoredPosition = {0, 300}, .sizeDelta = {420, 150}},
                                            "Power Up", screen_look::kGreen, [flow] { flow->PowerUp(); }, 54);
    AddAdBadge(power);

    HudScreen& hud = root.AddComponent<HudScreen>();
    hud.content = &ps::ui::EnsureRectTransform(root);
    hud.content1 = &BuildHint(root, "Hint1", "Drag the hero onto a floor!");
    hud.content2 = &BuildHint(root, "Hint2", "Now the next floor!");
    built.hud = &hud;
    return built;
}
