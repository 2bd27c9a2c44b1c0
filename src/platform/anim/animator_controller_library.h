#pragma once
// Controllers by name from the assets folder (animators/<name>.json), each read once and shared.
// A controller that fails to load is reported once and stays missing (null) for the run.
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animator_controller.h"

namespace ps {

class AnimatorControllerLibrary {
  public:
    /// Reads from `<assetsDir>/animators`.
    explicit AnimatorControllerLibrary(const std::filesystem::path& assetsDir);

    /// The controller called `name` (letters, digits, '_' and '-' only), or null with an error.
    std::shared_ptr<const AnimatorController> Get(std::string_view name);

    /// The library on the assets folder the game runs with (ResolveAssetsDir).
    static AnimatorControllerLibrary& Shared();

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};

}  // namespace ps
