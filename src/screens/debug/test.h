#pragma once
// Testers' link to the ad network: the "AppLovin" console command opens its mediation debugger.
// Registered when the component starts, for the run.
#include "ads/sdk_listeners.h"
#include "platform/core/component.h"

namespace ps {

class Container;
class DebugConsole;

class Test : public Component {
  public:
    /// Where the command goes (the bound console unless set).
    DebugConsole* console = nullptr;

    /// Takes the bound console and ad network.
    void Inject(Container& container);
    void Start() override;

  private:
    AdNetworkLink network;
};

}  // namespace ps
