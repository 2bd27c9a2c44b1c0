#pragma once
// The screens a player meets, each reached in a freshly booted game: the lobby and its screens, a
// level's HUD, the dialogs and end screens, the notices, the forced update and the advertisements.
// Used by the check of every screen's texts in every language.
#include <functional>
#include <string>
#include <vector>

namespace ps {

class GameScene;
class HeadlessRunner;

struct ScreenStop {
    std::string name;
    /// Opens the screen in a game booted a moment ago (launch advertisements over, unless
    /// `atLaunch`); an empty text when it is on screen, else why it could not be reached.
    std::function<std::string(HeadlessRunner&, GameScene&)> open;
    bool atLaunch = false;     // seen while the launch's app-open advertisement is up
    bool refuseSaves = false;  // booted on a store whose saves fail
    bool firstStart = false;   // no privacy answer given yet: the question comes up
};

const std::vector<ScreenStop>& ScreenStops();

}  // namespace ps
