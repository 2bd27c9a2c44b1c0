#include "screens/debug/test.h"

#include "platform/base/debug_console.h"
#include "platform/core/container.h"
#include "platform/core/game_object.h"
#include "platform/sdk/ad_network.h"

namespace ps {

void Test::Inject(Container& container) {
    console = container.TryResolve<DebugConsole>();
    network = AdNetworkLink(container.TryResolve<AdNetwork>());
}

void Test::Start() {
    if (!console) return;
    console->Register({.name = "AppLovin",
                       .description = "AppLovin Debugger " + gameObject().name,
                       .action = [network = network](std::optional<int32_t>) {
                           if (AdNetwork* live = network.get()) live->ShowMediationDebugger();
                       }});
}

}  // namespace ps
