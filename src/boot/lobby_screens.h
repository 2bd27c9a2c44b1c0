#pragma once
// The lobby screens a run can start on (--screen NAME): one line per screen.
#include <array>
#include <string>
#include <string_view>

namespace ps {

class UIManager;

struct LobbyScreen {
    std::string_view name;
    void (*open)(UIManager& ui);
};

/// Every screen --screen accepts, in the order help lists them.
const std::array<LobbyScreen, 8>& LobbyScreens();
/// The screen named `name`, or nullptr.
const LobbyScreen* FindLobbyScreen(std::string_view name);
/// The names joined by ", " (for help and errors).
std::string LobbyScreenNames();

}  // namespace ps
