// The lobby's layout: header with level and gold, the hero in the middle, the play button under it
// and the castle, shop, spin, challenge and settings buttons around.
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/main_screen.h"
#include "screens/screen_panel.h"
#include "screens/settings_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/bind_text_with_gold.h"
#include "screens/widgets/bind_text_with_level.h"
#include "screens/widgets/pulsing_object.h"

namespace {

constexpr ps::Color kLobbySky{0.22f, 0.42f, 0.78f, 1};
constexpr ps::Color kSkin = ps::Color::Hex(0xf4c095);
constexpr ps::Color kLockedCastle{0.35f, 0.37f, 0.42f, 1};

ps::ui::Image& AddShape(ps::GameObject& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                        ps::ui::ImageShape shape, ps::Color colour, float corner = 0) {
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

// The hero drawn from shapes, with a soft shadow and the power badge over the head.
ps::ui::RectTransform& BuildLobbyHero(ps::GameObject& parent) {
    ps::GameObject& base = parent.scene().CreateObject("CharacterBase", &parent.transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {0, 60}, .sizeDelta = {420, 640}});
    });
    using ps::ui::ImageShape;
    AddShape(base, "Shadow", {.anchoredPosition = {0, -300}, .sizeDelta = {320, 60}}, ImageShape::Circle,
             {0, 0, 0, 0.25f});
    AddShape(base, "LegLeft", {.anchoredPosition = {-50, -210}, .sizeDelta = {70, 170}}, ImageShape::RoundedRect,
             ps::Color::Hex(0x264653), 30);
    AddShape(base, "LegRight", {.anchoredPosition = {50, -210}, .sizeDelta = {70, 170}}, ImageShape::RoundedRect,
             ps::Color::Hex(0x264653), 30);
    AddShape(base, "Body", {.anchoredPosition = {0, -30}, .sizeDelta = {230, 260}}, ImageShape::RoundedRect,
             ps::Color::Hex(0x3a86ff), 70);
    AddShape(base, "ArmLeft", {.anchoredPosition = {-145, -20}, .sizeDelta = {60, 200}}, ImageShape::RoundedRect,
             kSkin, 30);
    AddShape(base, "ArmRight", {.anchoredPosition = {145, -20}, .sizeDelta = {60, 200}}, ImageShape::RoundedRect,
             kSkin, 30);
    AddShape(base, "Head", {.anchoredPosition = {0, 170}, .sizeDelta = {170, 170}}, ImageShape::Circle, kSkin);
    AddShape(base, "Hair", {.anchoredPosition = {0, 230}, .sizeDelta = {180, 70}}, ImageShape::RoundedRect,
             ps::Color::Hex(0x6d4c41), 35);
    ps::ui::Image& badge = AddShape(base, "PowerBadge", {.anchoredPosition = {0, 310}, .sizeDelta = {200, 80}},
                                    ImageShape::RoundedRect, ps::Color::Hex(0x1d3557), 40);
    AddCaption(badge.gameObject(), "Power", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "10", 56);
    return ps::ui::EnsureRectTransform(base);
}

// The header: the level label on the left and the gold counter on the right.
void BuildHeader(ps::GameObject& lobby) {
    ps::ui::Image& bar = AddShape(lobby, "Header", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                    .anchoredPosition = {0, -40}, .sizeDelta = {-60, 140}},
                                  ps::ui::ImageShape::RoundedRect, {0, 0, 0, 0.28f}, 50);
    ps::GameObject& header = bar.gameObject();
    ps::ui::Text& level = AddCaption(header, "LevelText", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                                            .pivot = {0, 0.5f}, .anchoredPosition = {40, 0},
                                                            .sizeDelta = {420, 110}},
                                     "Level 1", 64);
    level.SetAlignment(ps::ui::TextAlignment::MiddleLeft);
    level.gameObject().AddComponent<BindTextWithLevel>();
    AddIcon(header, IconKind::Coin, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {-300, 0},
                                     .sizeDelta = {80, 80}})
        .name = "Coin";
    ps::ui::Text& gold = AddCaption(header, "GoldText", {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f},
                                                          .pivot = {1, 0.5f}, .anchoredPosition = {-40, 0},
                                                          .sizeDelta = {230, 110}},
                                    "0", 64, screen_look::kGold);
    gold.SetAlignment(ps::ui::TextAlignment::MiddleRight);
    gold.gameObject().AddComponent<BindTextWithGold>();
}

}  // namespace

MainScreen& BuildMainScreen(ps::Transform& parent) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "MainScreen", kLobbySky);
    MainScreen& screen = root.AddComponent<MainScreen>();
    MainScreen* self = &screen;

    constexpr ps::Color kHill = ps::Color::Hex(0x6ab04c);
    AddShape(root, "Hill", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {0, 420},
                            .sizeDelta = {1700, 900}},
             ps::ui::ImageShape::Circle, kHill);
    // The ground under the hill reaches the bottom corners, with or without a banner below.
    AddShape(root, "HillFoot", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 420}},
             ps::ui::ImageShape::Rect, kHill);
    screen.characterBase = &BuildLobbyHero(root);
    screen.baseShopPos = &ps::ui::EnsureRectTransform(root.scene().CreateObject(
        "BaseShopPos", &root.transform(), [](ps::GameObject& o) {
            ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {0, 520}, .sizeDelta = {10, 10}});
        }));

    ps::GameObject& lobby = BuildFullScreenPanel(root.transform(), "Lobby", {0, 0, 0, 0});
    screen.lobbyScreen = lobby.Ref();
    BuildHeader(lobby);
    AddCaption(lobby, "Title", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -330},
                                .sizeDelta = {1000, 160}},
               "POWERSPIRE", 112, ps::Color::White());

    AnimatedUIButton& play = AddGameButton(lobby, "Play", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                           .anchoredPosition = {0, 520}, .sizeDelta = {620, 200}},
                                           "PLAY", screen_look::kGreen, [] {
                                               if (UIManager* ui = UIManager::Instance()) ui->StartGame();
                                           }, 96);
    play.gameObject().AddComponent<PulsingObject>();

    // The bottom row stands clear of the banner strip (150 reference pixels high).
    const auto bottom = [](float x) {
        return ps::ui::RectSpec{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .anchoredPosition = {x, 280},
                                .sizeDelta = {230, 200}};
    };
    AnimatedUIButton& castle = AddGameButton(lobby, "Castle", bottom(-375), "Castle", kLockedCastle, [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowCastleMap();
    }, 48);
    castle.SetInteractable(false);
    screen.buttonCastle = &castle;
    screen.spriteUnlockCastle = {.name = "castle_unlocked", .shape = ps::ui::ImageShape::RoundedRect,
                                 .cornerRadius = 36, .size = {230, 200}, .color = ps::Color::Hex(0x9b5de5)};
    screen.textUnlockCastle = &AddCaption(castle.gameObject(), "Locked", {.anchorMin = {0, 0}, .anchorMax = {1, 0},
                                                                          .pivot = {0.5f, 0}, .anchoredPosition = {0, 8},
                                                                          .sizeDelta = {0, 50}},
                                          "Level 6", 34, screen_look::kGold);
    AddGameButton(lobby, "Shop", bottom(-125), "Shop", screen_look::kOrange, [self] { self->ShowShopScreen(); }, 48);
    AddGameButton(lobby, "Spin", bottom(125), "Spin", ps::Color::Hex(0xf15bb5), [self] { self->ShowLuckySpinScreen(); },
                  48);
    AddGameButton(lobby, "Challenge", bottom(375), "Boss", screen_look::kRed, [self] { self->ShowChallengeScreen(); },
                  48);
    AnimatedUIButton& settings =
        AddGameButton(lobby, "SettingsButton", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-95, -245},
                                                .sizeDelta = {120, 110}},
                      "", screen_look::kGrey, [self] { self->ShowSettingsScreen(); }, 64);
    AddIcon(settings.gameObject(), IconKind::Settings, {.sizeDelta = {72, 72}}, screen_look::kGrey);

    ps::GameObject& shop = BuildPlaceholderPanel(root.transform(), "ShopScreen", "Shop", [self] { self->HideShopScreen(0.3f); });
    shop.SetActive(false);
    screen.shopScreen = &ps::ui::EnsureRectTransform(shop);
    ps::GameObject& spin = BuildPlaceholderPanel(root.transform(), "LuckySpinScreen", "Lucky Spin",
                                                 [self] { self->HideLuckySpinScreen(); });
    spin.SetActive(false);
    screen.luckySpinScreen = spin.Ref();
    screen.settingsScreen = BuildSettingsScreen(root.transform()).gameObject().Ref();
    return screen;
}
