#include "platform/render/gpu_probe.h"

#include <string_view>
#include <system_error>

namespace ps {

bool GpuDevicePresent(const std::filesystem::path& devices) {
    std::error_code ec;
    if (std::filesystem::exists(devices / "nvidia0", ec)) return true;
    for (std::filesystem::directory_iterator it(devices / "dri", ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string_view view(name);
        if (view.starts_with("renderD") || view.starts_with("card")) return true;
    }
    return false;
}

bool GpuLikely(const char* driver, const std::filesystem::path& devices) {
    const std::string_view name = driver ? driver : "";
    for (std::string_view system : {"x11", "wayland", "kmsdrm", "dummy", "offscreen"})
        if (name == system) return GpuDevicePresent(devices);
    return true;
}

}  // namespace ps
