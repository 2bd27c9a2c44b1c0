// Device facilities inside a browser page: links open in a new tab, the model and the network state
// come from the browser.
#include "platform/services/device.h"
#include "build_info.h"

#include <emscripten/emscripten.h>

#include "platform/base/log.h"
#include "platform/services/web_url.h"

namespace ps {

Device::Device(ProcessLauncher launcherToUse) : launcher(std::move(launcherToUse)) {}

void Device::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    log::Debug("Vibrate " + std::to_string(milliseconds) + " ms");
    onVibrate.Invoke(milliseconds);
}

bool Device::OpenURL(std::string_view url) {
    ParsedUrl parsed;
    std::string error;
    if (!ParseUrl(url, parsed, error) ||
        (parsed.scheme != UrlScheme::Http && parsed.scheme != UrlScheme::Https)) {
        log::Warning("Not opening a link that is not an http(s) URL" + (error.empty() ? "" : ": " + error));
        return false;
    }
    log::Info("Opening URL " + std::string(url));
    const std::string text(url);
    // With "noopener" the browser hands back no window, so there is nothing to check.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, text.c_str());
    return true;
}

std::string Device::AppVersion() {
    return POWERSPIRE_VERSION;
}

std::string Device::DeviceModel() {
    return "Web browser";
}

bool Device::IsNetworkReachable() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace ps
