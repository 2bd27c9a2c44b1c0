#include "castle/castle_screen_look.h"

#include <string>

#include "castle/castle_screen.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/bind_text_with_gold.h"
#include "screens/widgets/coin_counter.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/pulsing_object.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

// A coin that flies from a tower to the counter.
GameObject& BuildGoldIcon(GameObject& screen, int tower) {
    GameObject& coin = AddIcon(screen, IconKind::Coin, {.sizeDelta = {96, 96}});
    coin.name = "GoldTower" + std::to_string(tower + 1);
    coin.SetActive(false);
    return coin;
}

// A pulsing hand-drawn pointer: an arrow pointing down at its target, with a short hint above.
GameObject& BuildPointer(GameObject& screen, const std::string& name, const char* hint) {
    ps::GameObject& pointer = screen.scene().CreateObject(name, &screen.transform(), [](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.sizeDelta = {120, 120}});
    });
    ui::Image& ring =
        AddShape(pointer, "Ring", {.sizeDelta = {130, 130}}, ui::ImageShape::Circle, Color{1, 1, 1, 0.35f});
    (void)ring;
    ui::Image& arrow = AddShape(pointer, "Arrow", {.anchoredPosition = {0, 140}, .sizeDelta = {60, 130}},
                                ui::ImageShape::RoundedRect, Color::White(), 30);
    AddShape(arrow.gameObject(), "Tip", {.anchoredPosition = {0, -70}, .sizeDelta = {100, 100}},
             ui::ImageShape::Circle, Color::White());
    AddShape(pointer, "Dot", {.sizeDelta = {44, 44}}, ui::ImageShape::Circle,
             screen_look::kOrange.WithAlpha(0.6f));
    ui::Image& bubble = AddShape(pointer, "Hint", {.anchoredPosition = {0, 260}, .sizeDelta = {560, 96}},
                                 ui::ImageShape::RoundedRect, Color{0.05f, 0.07f, 0.16f, 0.85f}, 40);
    AddCaption(bubble.gameObject(), "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, 0}},
               {hint}, 38, Color::White());
    auto& pulse = pointer.AddComponent<PulsingObject>();
    pulse.shrinkScale = 0.85f;
    pointer.SetActive(false);
    return pointer;
}

}  // namespace

GameObject& BuildCastleScreen(Transform& parent) {
    GameObject& screen = BuildFullScreenPanel(parent, "CastleScreen", Color::Clear());
    screen.SetActive(false);
    CastleScreen& component = screen.AddComponent<CastleScreen>();
    component.content = &screen;

    // Header: back on the left, the castle's name in the middle, gold on the right.
    ui::Image& bar = AddShape(screen, "Header",
                              {.anchorMin = {0, 1},
                               .anchorMax = {1, 1},
                               .pivot = {0.5f, 1},
                               .anchoredPosition = {0, -40},
                               .sizeDelta = {-60, 150}},
                              ui::ImageShape::RoundedRect, {0, 0, 0, 0.32f}, 50);
    GameObject& header = bar.gameObject();
    AddBackButton(header,
                  {.anchorMin = {0, 0.5f},
                   .anchorMax = {0, 0.5f},
                   .pivot = {0, 0.5f},
                   .anchoredPosition = {20, 0},
                   .sizeDelta = {150, 112}},
                  [] {
                      if (UIManager* ui = UIManager::Instance()) ui->BackToStart(false);
                  });
    component.castleName = &AddCaption(header, "CastleName",
                                       {.anchorMin = {0.5f, 0.5f},
                                        .anchorMax = {0.5f, 0.5f},
                                        .anchoredPosition = {-50, 0},
                                        .sizeDelta = {360, 120}},
                                       {}, 64, screen_look::kGold);
    ui::Text& gold = BuildCoinCounter(header, "Gold",
                                      {.anchorMin = {1, 0.5f},
                                       .anchorMax = {1, 0.5f},
                                       .pivot = {1, 0.5f},
                                       .anchoredPosition = {-36, 0},
                                       .sizeDelta = {340, 110}},
                                      60, 76, screen_look::kGold, CounterAlign::Right);
    // Gold flying home lands on the counter's coin.
    if (Transform* coin = gold.transform().parent()->Find("Coin"))
        component.destination = &coin->gameObject();
    gold.gameObject().AddComponent<BindTextWithGold>();

    // The arrows to the neighbouring castles, shown once the first castle is complete.
    CastleScreen* self = &component;
    component.buttonLeft = &AddGameButton(
        screen, "Left",
        {.anchorMin = {0, 0.5f},
         .anchorMax = {0, 0.5f},
         .pivot = {0, 0.5f},
         .anchoredPosition = {24, 80},
         .sizeDelta = {130, 170}},
        {}, screen_look::kOrange, [self] { self->OnButtonLeftClicked(); }, 90);
    AddIcon(component.buttonLeft->gameObject(), IconKind::Left, {.sizeDelta = {80, 80}});
    component.buttonRight = &AddGameButton(
        screen, "Right",
        {.anchorMin = {1, 0.5f},
         .anchorMax = {1, 0.5f},
         .pivot = {1, 0.5f},
         .anchoredPosition = {-24, 80},
         .sizeDelta = {130, 170}},
        {}, screen_look::kOrange, [self] { self->OnButtonRightClicked(); }, 90);
    AddIcon(component.buttonRight->gameObject(), IconKind::Right, {.sizeDelta = {80, 80}});
    component.buttonLeft->gameObject().SetActive(false);
    component.buttonRight->gameObject().SetActive(false);

    component.goldTower1 = &BuildGoldIcon(screen, 0);
    component.goldTower2 = &BuildGoldIcon(screen, 1);
    component.goldTower3 = &BuildGoldIcon(screen, 2);
    component.tutorialForMen = &BuildPointer(screen, "TutorialForMen", "castle.hint_hero");
    component.tutorialForFemale = &BuildPointer(screen, "TutorialForFemale", "castle.hint_ally");
    return screen;
}

}  // namespace ps
