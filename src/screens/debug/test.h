#pragma once
// Testers' link to the ad network: the "AppLovin" console command opens its mediation debugger.
// Registered when the component starts, for the run.
#include "platform/core/component.h"

namespace ps {

class DebugConsole;

class Test : public Component {
  public:
    /// Where the command goes; when unset, the console bound in the engine's container.
    DebugConsole* console = nullptr;

    void Start() override;
};

}  // namespace ps
