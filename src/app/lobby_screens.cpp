#include "app/lobby_screens.h"

#include "screens/main_screen.h"
#include "screens/ui_manager.h"

const std::array<LobbyScreen, 3>& LobbyScreens() {
    static const std::array<LobbyScreen, 3> screens{{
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
    }};
    return screens;
}

// The match is exact, including case. The pointer stays valid because the table is static.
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
