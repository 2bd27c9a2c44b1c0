// The in-game HUD's layout: level label and objective at the top, restart and skip in the corners
// with the home button under restart, power-up at the bottom, and the two tutorial hints.
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/hud/hud_layout.h"
#include "screens/hud/hud_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/bind_text_with_level.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/pulsing_object.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

// A hint: a bubble held above the point it is placed at, with an arrow pointing down at it; hidden
// until the tutorial shows it.
ps::ui::RectTransform& BuildHint(ps::GameObject& hud, const std::string& name, const char* text) {
    constexpr ps::Color kBubble{1, 1, 1, 0.92f};
    ps::GameObject& hint = hud.scene().CreateObject(name, &hud.transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.sizeDelta = {10, 10}});
        o.AddComponent<PulsingObject>();
    });
    ps::GameObject& bubble = hint.scene().CreateObject("Bubble", &hint.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {0, 185}, .sizeDelta = {500, 120}});
        auto& image = o.AddComponent<ps::ui::Image>();
        image.SetShape(ps::ui::ImageShape::RoundedRect);
        image.SetCornerRadius(40);
        image.SetColor(kBubble);
        image.SetRaycastTarget(false);
    });
    AddCaption(bubble, "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-30, 0}}, {text}, 40,
               ps::Color::Hex(0x1d3557));
    hint.scene().CreateObject("Arrow", &hint.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {0, 110}, .sizeDelta = {50, 50}});
        auto& arrow = o.AddComponent<ps::ui::Image>();
        arrow.SetColor(kBubble);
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

    // Title and objective stand on the sky, whatever its colour and its clouds: both are ringed.
    ps::ui::Text& level = AddCaption(root, "LevelText", hud_layout::kTitle, {}, 76);
    level.SetOutline(screen_look::kTextOutline, 8);
    level.gameObject().AddComponent<BindTextWithLevel>();
    built.objectiveText = &AddCaption(root, "Objective", hud_layout::kObjective, {}, 42, screen_look::kGold);
    built.objectiveText->SetOutline(screen_look::kTextOutline, 6);
    built.objectiveText->SetWrap(true);  // the longest targets take two lines
    built.objectiveText->SetShrinkToFit(26);

    AnimatedUIButton& restart = AddGameButton(
        root, "Restart", hud_layout::kRestart, {"hud.retry"}, screen_look::kBlue,
        [flow] { flow->ResetLevelFromHUD(); }, 44);
    AddButtonIcon(restart, IconKind::Retry, screen_look::kBlue);
    AddAdBadge(restart);
    AnimatedUIButton& home = AddGameButton(
        root, "Home", hud_layout::kHome, {"hud.home"}, screen_look::kGrey,
        [flow] { flow->BackToStart(true); }, 38);
    AddButtonIcon(home, IconKind::Home, screen_look::kGrey);
    AnimatedUIButton& skip = AddGameButton(
        root, "Skip", hud_layout::kSkip, {"hud.skip"}, screen_look::kOrange, [flow] { flow->SkipLevel(); },
        44);
    AddButtonIcon(skip, IconKind::Skip, screen_look::kOrange);
    AddAdBadge(skip);
    AnimatedUIButton& pause = AddGameButton(
        root, "Pause", hud_layout::kPause, {"hud.pause"}, screen_look::kGrey, [flow] { flow->PauseGame(); },
        38);
    AddButtonIcon(pause, IconKind::Pause, screen_look::kGrey);
    AnimatedUIButton& power = AddGameButton(
        root, "PowerUp", hud_layout::kPowerUp, {"hud.power_up"}, screen_look::kGreen,
        [flow] { flow->PowerUp(); }, 54);
    AddAdBadge(power);

    HudScreen& hud = root.AddComponent<HudScreen>();
    hud.content = &ps::ui::EnsureRectTransform(root);
    hud.content1 = &BuildHint(root, "Hint1", "hud.hint_drag");
    hud.content2 = &BuildHint(root, "Hint2", "hud.hint_next");
    built.hud = &hud;
    return built;
}

}  // namespace ps
