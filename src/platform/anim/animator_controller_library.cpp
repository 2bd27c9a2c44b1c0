#include "platform/anim/animator_controller_library.h"

#include <algorithm>
#include <cctype>

#include "platform/anim/animator_controller_json.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"

namespace ps {

AnimatorControllerLibrary::AnimatorControllerLibrary(const std::filesystem::path& assetsDir)
    : folder_(assetsDir / "animators") {}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    // Names pick a file in the animators folder and nothing else.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char ch) {
        // Dots and slashes fail here, so "../hero" is refused before a path is built. Taking
        // unsigned char keeps bytes above 127 within the range isalnum accepts.
        return std::isalnum(ch) || ch == '_' || ch == '-';
    });
    std::shared_ptr<const AnimatorController> controller;
    if (!plain) {
        log::Error("Animator controller \"" + std::string(name) +
                   "\": a controller name may hold only letters, digits, '_' and '-'");
    } else {
        controller = LoadAnimatorControllerFile(folder_ / (std::string(name) + ".json")).controller;
    }
    // Null is stored too, for refused names as well as failed loads, so asking again neither reads
    // nor logs.
    loaded_.emplace(std::string(name), controller);
    return controller;
}

AnimatorControllerLibrary& AnimatorControllerLibrary::Shared() {
    // Built on the first call, which is when the assets folder is resolved.
    static AnimatorControllerLibrary library(ResolveAssetsDir());
    return library;
}

}  // namespace ps
