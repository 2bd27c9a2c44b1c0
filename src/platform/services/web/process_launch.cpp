// A browser page starts no programs.
#include "platform/services/process_launch.h"

#include "platform/log/log.h"

namespace ps {

bool SpawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) return false;
    log::Warning("Cannot start " + arguments[0] + ": a browser page starts no programs");
    return false;
}

}  // namespace ps
