#pragma once
// Testers' cheats on the debug console: "level N" plays level N (counted from 1) and "gold N" adds
// N gold (a negative N takes gold away). Registered when the component starts, for the run.
#include "platform/core/component.h"

namespace ps {

class DebugConsole;

class DebugCheatCommand : public Component {
  public:
    /// Where the commands go; when unset, the console bound in the engine's container.
    DebugConsole* console = nullptr;

    void Start() override;

    /// The "level" command: unloads a loaded level without ending the game, makes level `level` - 1
    /// the player's current one and starts it.
    static void PlayLevel(int level);
    /// The "gold" command.
    static void AddGold(int gold);
};

}  // namespace ps
