#include "boot/lobby_screens.h"

#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"

namespace ps {

const std::array<LobbyScreen, 5>& LobbyScreens() {
    static const std::array<LobbyScreen, 5> screens{{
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
