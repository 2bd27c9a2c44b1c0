#pragma once
// Testers' cheats on the debug console: "level N" plays level N (counted from 1) and "gold N" adds
// N gold (a negative N takes gold away). Registered when the component starts, for the run.
#include "platform/core/component.h"

namespace ps {

class Container;
class DebugConsole;

class DebugCheatCommand : public Component {
  public:
    /// Where the commands go (the bound console unless set).
    DebugConsole* console = nullptr;

    /// Takes the bound console.
    void Inject(Container& container);
    void Start() override;

    /// The "level" command: unloads a loaded level without ending the game, makes level `level` - 1
    /// the player's current one and starts it.
    static void PlayLevel(int level);
    /// The "gold" command.
    static void AddGold(int gold);
};

}  // namespace ps
