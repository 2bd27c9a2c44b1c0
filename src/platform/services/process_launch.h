#pragma once
// Starting helper programs (such as xdg-open) without a shell.
#include <functional>
#include <string>
#include <vector>

namespace ps {

/// Starts a program: arguments[0] is its name (looked up in PATH) and every element reaches it as
/// one argument, unparsed. Returns false when it could not be started.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& arguments)>;

/// The real launcher: posix_spawnp, no shell, no waiting; the child is reaped in the background.
bool SpawnDetached(const std::vector<std::string>& arguments);

}  // namespace ps
