#include "screens/end/end_screens.h"

#include <exception>
#include <string>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/appearance/appearance_library.h"
#include "screens/appearance/character_appearance.h"
#include "screens/ui_manager.h"
#include "screens/victory_wheel/victory_wheel_look.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/bind_text_with_gold.h"
#include "screens/widgets/bind_text_with_level.h"
#include "screens/widgets/coin_counter.h"
#include "screens/widgets/figure_view.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/pulsing_object.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

ps::ui::RectSpec Row(float y, ps::Vector2 size) {
    return {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, y}, .sizeDelta = size};
}

ps::ui::RectSpec Heading() {
    return {.anchorMin = {0.5f, 1},
            .anchorMax = {0.5f, 1},
            .anchoredPosition = {0, -300},
            .sizeDelta = {840, 170}};  // inside the ribbon: a long word shrinks rather than overhangs
}

// The player's hero, as the lobby shows it, over a shadow in the middle of the lose screen; leaning
// a little, beaten.
void AddBeatenHero(ps::GameObject& screen) {
    AddShape(screen, "HeroShadow", {.anchoredPosition = {0, -250}, .sizeDelta = {280, 54}},
             ps::ui::ImageShape::Circle, {0, 0, 0, 0.3f});
    ps::GameObject& view = screen.scene().CreateObject("Hero", &screen.transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {0, -20}, .sizeDelta = {340, 470}});
        o.transform().SetLocalEulerAngles({0, 0, 8});
    });
    try {
        auto& figure = view.AddComponent<ps::FigureView>();
        figure.margin = 0.02f;
        figure.SetFigure(&ps::BuildDressedHero(view.transform(), ps::AppearanceLibrary::Default(), "Figure"));
    } catch (const std::exception& e) {
        ps::log::Error(std::string("The lose screen's hero cannot be drawn: ") + e.what());
    }
}

// A ribbon with the card's depth behind the heading; built before the heading so it lies under it,
// and kept to the top edge with it on a screen taller than the layout's.
void AddHeadingRibbon(ps::GameObject& screen) {
    ps::ui::RectSpec ribbon = Heading();
    ribbon.sizeDelta = {900, 170};
    ps::ui::EnsureRectTransform(BuildCard(screen, "Ribbon", ribbon.sizeDelta)).SetSpec(ribbon);
}

// Seconds the counter takes to climb to a new balance.
constexpr float kGoldCountUpSeconds = 0.8f;

// The gold counter at the top right; on the victory screen it waits for the reward choice.
void AddGoldCounter(ps::GameObject& screen, bool delayAtGameWon) {
    ps::ui::Text& gold = BuildCoinCounter(screen, "Gold",
                                          {.anchorMin = {1, 1},
                                           .anchorMax = {1, 1},
                                           .pivot = {1, 1},
                                           .anchoredPosition = {-50, -60},
                                           .sizeDelta = {460, 100}},
                                          64, 80, screen_look::kGold, CounterAlign::Right);
    BindTextWithGold& binding = gold.gameObject().AddComponent<BindTextWithGold>();
    binding.delayAtGameWon = delayAtGameWon;
    binding.countUpSeconds = kGoldCountUpSeconds;
}

}  // namespace

BuiltVictoryScreen BuildVictoryScreen(ps::Transform& parent, UIManager& ui,
                                      std::vector<VictoryWheelSlot> slots) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "VictoryScreen", screen_look::kPanelShade);
    UIManager* flow = &ui;
    AddGoldCounter(root, true);
    AddHeadingRibbon(root);
    AddCaption(root, "Title", Heading(), {"victory.title"}, 140, screen_look::kGold);
    BuiltVictoryScreen built{.root = &root};
    built.wheel = &BuildVictoryWheel(root.transform(), std::move(slots), {.position = {0, 120}});
    // The multiplier won pops up over the middle of the wheel, clear of its pointer, ringed to read
    // on any wedge.
    built.wonText = &AddCaption(root, "Won", {.anchoredPosition = {0, 120}, .sizeDelta = {620, 220}}, {}, 190,
                                screen_look::kGreen);
    built.wonText->SetOutline(screen_look::kTextOutline, 12);
    built.wonText->gameObject().SetActive(false);
    AnimatedUIButton& multiply = AddGameButton(
        root, "Multiply", Row(470, {640, 190}), {"victory.multiply"}, screen_look::kGreen,
        [flow] { flow->MultiplyReward(); }, 80);
    multiply.gameObject().AddComponent<PulsingObject>();
    AddAdBadge(multiply);
    AddGameButton(
        root, "Continue", Row(250, {440, 130}), {"common.no_thanks"}, screen_look::kGrey,
        [flow] { flow->StandardReward(); }, 50);
    return built;
}

ps::GameObject& BuildLoseScreen(ps::Transform& parent, UIManager& ui) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "LoseScreen", {0.25f, 0.03f, 0.06f, 0.78f});
    UIManager* flow = &ui;
    AddGoldCounter(root, false);
    AddHeadingRibbon(root);
    AddCaption(root, "Title", Heading(), {"lose.title"}, 140, screen_look::kRed);
    // Which level was lost, under the title.
    AddCaption(root, "LevelText",
               {.anchorMin = {0.5f, 1},
                .anchorMax = {0.5f, 1},
                .anchoredPosition = {0, -450},
                .sizeDelta = {800, 110}},
               {}, 80)
        .gameObject()
        .AddComponent<BindTextWithLevel>()
        .playedLevel = true;
    AddCaption(root, "Message", {.anchoredPosition = {0, 300}, .sizeDelta = {900, 100}}, {"lose.message"},
               60);
    AddBeatenHero(root);
    AnimatedUIButton& home = AddGameButton(
        root, "Home",
        {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {110, -130}, .sizeDelta = {170, 150}},
        {"hud.home"}, screen_look::kGrey, [flow] { flow->BackToStart(true); }, 40);
    AddButtonIcon(home, IconKind::Home, screen_look::kGrey);
    AnimatedUIButton& skip = AddGameButton(
        root, "Skip", Row(560, {640, 190}), {"common.skip_level"}, screen_look::kOrange,
        [flow] { flow->SkipLevel(); }, 76);
    AddAdBadge(skip);
    AddGameButton(
        root, "Restart", Row(320, {520, 170}), {"lose.restart"}, screen_look::kBlue,
        [flow] { flow->ResetLevel(); }, 70);
    return root;
}

}  // namespace ps
