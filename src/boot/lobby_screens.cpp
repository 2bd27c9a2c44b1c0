#include "boot/lobby_screens.h"

#include "screens/lobby/main_screen.h"
#include "screens/lobby/settings_screen.h"
#include "screens/ui_manager.h"

namespace ps {

namespace {

// The settings, and one of the panels they open.
void OpenSettingsPanel(UIManager& ui, ps::ObjectRef SettingsScreen::*panel) {
    if (!ui.mainScreen) return;
    ui.mainScreen->ShowSettingsScreen();
    ps::GameObject* settings = ui.mainScreen->settingsScreen.Get();
    if (SettingsScreen* screen = settings ? settings->GetComponent<SettingsScreen>() : nullptr)
        screen->OpenPanel(screen->*panel);
}

}  // namespace

const std::array<LobbyScreen, 8>& LobbyScreens() {
    static const std::array<LobbyScreen, 8> screens{{
        {"shop",
         [](UIManager& ui) {
             if (ui.mainScreen) ui.mainScreen->ShowShopScreen();
         }},
        {"spin",
         [](UIManager& ui) {
             if (ui.mainScreen) ui.mainScreen->ShowLuckySpinScreen();
         }},
        {"settings",
         [](UIManager& ui) {
             if (ui.mainScreen) ui.mainScreen->ShowSettingsScreen();
         }},
        {"privacy", [](UIManager& ui) { OpenSettingsPanel(ui, &SettingsScreen::privacyPanel); }},
        {"credits", [](UIManager& ui) { OpenSettingsPanel(ui, &SettingsScreen::creditsPanel); }},
        {"language", [](UIManager& ui) { OpenSettingsPanel(ui, &SettingsScreen::languagePanel); }},
        {"challenge", [](UIManager& ui) { ui.ShowChallengeScreen(); }},
        {"castle", [](UIManager& ui) { ui.ShowCastleMap(); }},
    }};
    return screens;
}

const LobbyScreen* FindLobbyScreen(std::string_view name) {
    for (const LobbyScreen& screen : LobbyScreens())
        if (screen.name == name) return &screen;
    return nullptr;
}

std::string LobbyScreenNames() {
    std::string names;
    for (const LobbyScreen& screen : LobbyScreens()) {
        if (!names.empty()) names += ", ";
        names += screen.name;
    }
    return names;
}

}  // namespace ps
