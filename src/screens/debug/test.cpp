#include "screens/debug/test.h"

#include "platform/base/debug_console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/sdk/ad_network.h"

namespace ps {

void Test::Start() {
    if (!console) console = engine().container().TryResolve<DebugConsole>();
    if (!console) return;
    console->Register({.name = "AppLovin",
                       .description = "AppLovin Debugger " + gameObject().name,
                       .action = [](std::optional<int32_t>) {
                           if (AdNetwork* network = ps::Current<AdNetwork>())
                               network->ShowMediationDebugger();
                       }});
}

}  // namespace ps
