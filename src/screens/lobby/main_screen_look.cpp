// The lobby's layout: header with level and gold, the hero in the middle, the play button under it
// and the castle, shop, spin, challenge and settings buttons around.
#include <exception>
#include <string>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/appearance/appearance_library.h"
#include "screens/appearance/character_appearance.h"
#include "screens/lobby/main_screen.h"
#include "screens/lobby/settings_screen.h"
#include "screens/shop/shop_screen_look.h"
#include "screens/spin/lucky_spin_screen.h"
#include "screens/spin/lucky_spin_screen_look.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/bind_text_with_gold.h"
#include "screens/widgets/bind_text_with_level.h"
#include "screens/widgets/coin_counter.h"
#include "screens/widgets/figure_view.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/locked_button_feedback.h"
#include "screens/widgets/pulsing_object.h"
#include "screens/widgets/screen_panel.h"
#include "screens/widgets/toast_message.h"

namespace ps {

namespace {

constexpr ps::Color kLobbySky{0.22f, 0.42f, 0.78f, 1};
constexpr ps::Color kLockedCastle{0.35f, 0.37f, 0.42f, 1};

// The hero as the battle draws it, wearing the player's selection, over a soft shadow.
ps::ui::RectTransform& BuildLobbyHero(ps::GameObject& parent, MainScreen& screen) {
    ps::GameObject& base =
        parent.scene().CreateObject("CharacterBase", &parent.transform(), [](ps::GameObject& o) {
            ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {0, 60}, .sizeDelta = {420, 640}});
        });
    AddShape(base, "Shadow", {.anchoredPosition = {0, -300}, .sizeDelta = {320, 60}},
             ps::ui::ImageShape::Circle, {0, 0, 0, 0.25f});
    ps::GameObject& view = parent.scene().CreateObject("Figure", &base.transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {0, -10}, .sizeDelta = {420, 600}});
    });
    try {
        auto& figure = view.AddComponent<ps::FigureView>();
        figure.margin = 0.02f;
        ps::GameObject& hero =
            ps::BuildDressedHero(view.transform(), ps::AppearanceLibrary::Default(), "Hero");
        figure.SetFigure(&hero);
        screen.characterAppearance = hero.GetComponent<ps::CharacterAppearance>();
    } catch (const std::exception& e) {
        ps::log::Error(std::string("The lobby hero cannot be drawn: ") + e.what());
    }
    return ps::ui::EnsureRectTransform(base);
}

// The header: the level label on the left and the gold counter on the right.
void BuildHeader(ps::GameObject& lobby) {
    ps::ui::Image& bar = AddShape(lobby, "Header",
                                  {.anchorMin = {0, 1},
                                   .anchorMax = {1, 1},
                                   .pivot = {0.5f, 1},
                                   .anchoredPosition = {0, -40},
                                   .sizeDelta = {-60, 140}},
                                  ps::ui::ImageShape::RoundedRect, {0, 0, 0, 0.28f}, 50);
    ps::GameObject& header = bar.gameObject();
    ps::ui::Text& level = AddCaption(header, "LevelText",
                                     {.anchorMin = {0, 0.5f},
                                      .anchorMax = {0, 0.5f},
                                      .pivot = {0, 0.5f},
                                      .anchoredPosition = {40, 0},
                                      .sizeDelta = {420, 110}},
                                     {}, 64);
    level.SetAlignment(ps::ui::TextAlignment::MiddleLeft);
    level.gameObject().AddComponent<BindTextWithLevel>();
    ps::ui::Text& gold = BuildCoinCounter(header, "Gold",
                                          {.anchorMin = {1, 0.5f},
                                           .anchorMax = {1, 0.5f},
                                           .pivot = {1, 0.5f},
                                           .anchoredPosition = {-40, 0},
                                           .sizeDelta = {420, 110}},
                                          64, 80, screen_look::kGold, CounterAlign::Right);
    gold.gameObject().AddComponent<BindTextWithGold>();
}

}  // namespace

MainScreen& BuildMainScreen(ps::Transform& parent, const SkinDictionary& skins) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "MainScreen", kLobbySky);
    MainScreen& screen = root.AddComponent<MainScreen>();
    MainScreen* self = &screen;

    constexpr ps::Color kHill = ps::Color::Hex(0x6ab04c);
    AddShape(root, "Hill",
             {.anchorMin = {0.5f, 0},
              .anchorMax = {0.5f, 0},
              .anchoredPosition = {0, 420},
              .sizeDelta = {1700, 900}},
             ps::ui::ImageShape::Circle, kHill);
    // The ground under the hill reaches the bottom corners, with or without a banner below.
    AddShape(root, "HillFoot",
             {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 420}},
             ps::ui::ImageShape::Rect, kHill);
    screen.characterBase = &BuildLobbyHero(root, screen);
    screen.baseShopPos = &ps::ui::EnsureRectTransform(
        root.scene().CreateObject("BaseShopPos", &root.transform(), [](ps::GameObject& o) {
            ps::ui::EnsureRectTransform(o).SetSpec(
                {.anchoredPosition = {0, ps::kShopCharacterY}, .sizeDelta = {10, 10}});
        }));

    ps::GameObject& lobby = BuildFullScreenPanel(root.transform(), "Lobby", {0, 0, 0, 0});
    screen.lobbyScreen = lobby.Ref();
    BuildHeader(lobby);
    AddCaption(lobby, "Title",
               {.anchorMin = {0.5f, 1},
                .anchorMax = {0.5f, 1},
                .anchoredPosition = {0, -330},
                .sizeDelta = {1000, 160}},
               {"lobby.title"}, 112, ps::Color::White());

    AnimatedUIButton& play = AddGameButton(
        lobby, "Play",
        {.anchorMin = {0.5f, 0},
         .anchorMax = {0.5f, 0},
         .anchoredPosition = {0, 520},
         .sizeDelta = {620, 200}},
        {"common.play"}, screen_look::kGreen,
        [] {
            if (UIManager* ui = UIManager::Instance()) ui->StartGame();
        },
        96);
    play.gameObject().AddComponent<PulsingObject>();

    // The bottom row stands clear of the banner strip (150 reference pixels high).
    const auto bottom = [](float x) {
        return ps::ui::RectSpec{.anchorMin = {0.5f, 0},
                                .anchorMax = {0.5f, 0},
                                .anchoredPosition = {x, 280},
                                .sizeDelta = {230, 200}};
    };
    AnimatedUIButton& castle = AddGameButton(
        lobby, "Castle", bottom(-375), {"lobby.castle"}, kLockedCastle,
        [] {
            if (UIManager* ui = UIManager::Instance()) ui->ShowCastleMap();
        },
        48);
    castle.SetInteractable(false);
    // Locked, it still answers a press and says when it opens.
    castle.gameObject().AddComponent<LockedButtonFeedback>().onLockedClick = [self] {
        self->ShowNotice(MainScreen::CastleLockedText());
    };
    screen.buttonCastle = &castle;
    screen.spriteUnlockCastle = {.name = "castle_unlocked",
                                 .shape = ps::ui::ImageShape::RoundedRect,
                                 .cornerRadius = 36,
                                 .size = {230, 200},
                                 .color = ps::Color::Hex(0x9b5de5)};
    screen.textUnlockCastle = &AddCaption(castle.gameObject(), "Locked",
                                          {.anchorMin = {0, 0},
                                           .anchorMax = {1, 0},
                                           .pivot = {0.5f, 0},
                                           .anchoredPosition = {0, 8},
                                           .sizeDelta = {0, 50}},
                                          {"common.level", {i18n::Arg("level", 6)}}, 34, screen_look::kGold);
    AddGameButton(
        lobby, "Shop", bottom(-125), {"lobby.shop"}, screen_look::kOrange, [self] { self->ShowShopScreen(); },
        48);
    AddGameButton(
        lobby, "Spin", bottom(125), {"lobby.spin"}, ps::Color::Hex(0xf15bb5),
        [self] { self->ShowLuckySpinScreen(); }, 48);
    AddGameButton(
        lobby, "Challenge", bottom(375), {"lobby.challenge"}, screen_look::kRed,
        [self] { self->ShowChallengeScreen(); }, 48);
    AnimatedUIButton& settings = AddGameButton(
        lobby, "SettingsButton",
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-95, -245}, .sizeDelta = {120, 110}},
        {}, screen_look::kGrey, [self] { self->ShowSettingsScreen(); }, 64);
    AddIcon(settings.gameObject(), IconKind::Settings, {.sizeDelta = {72, 72}}, screen_look::kGrey);

    // The shop draws under the character, which stands on the shop's podium while it is open.
    ps::ui::RectTransform& shop = ps::BuildShopScreen(root.transform(), screen, screen.characterAppearance);
    shop.transform().SetSiblingIndex(screen.characterBase->transform().GetSiblingIndex());
    screen.shopScreen = &shop;
    screen.luckySpinScreen = ps::BuildLuckySpinScreen(root.transform(), screen, skins).gameObject().Ref();
    screen.settingsScreen = BuildSettingsScreen(root.transform()).gameObject().Ref();
    // Over the lobby, the shop and the spin alike, clear of the shop's items and the lobby's buttons.
    screen.notice = &BuildToast(root, {.anchorMin = {0.5f, 0},
                                       .anchorMax = {0.5f, 0},
                                       .anchoredPosition = {0, 1080},
                                       .sizeDelta = {860, 110}});
    return screen;
}

}  // namespace ps
