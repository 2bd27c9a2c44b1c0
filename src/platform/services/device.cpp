#include "platform/services/device.h"
#include "build_info.h"

#include "platform/log/log.h"
#include "platform/services/web_url.h"

namespace ps {

Device::Device(ProcessLauncher launcherToUse, std::unique_ptr<Motor> motorToUse)
    : launcher(std::move(launcherToUse)), motor(std::move(motorToUse)) {}

void Device::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    const bool felt = motor && motor->Vibrate(milliseconds);
    if (log::Enabled(log::Level::Debug))  // a fight vibrates often: no text made for nobody
        log::Debug("Vibrate " + std::to_string(milliseconds) + " ms" + (felt ? "" : " (no motor took it)"));
    onVibrate.Invoke(milliseconds);
}

bool Device::OpenURL(std::string_view url) {
    ParsedUrl parsed;
    std::string error;
    // The scheme is compared only once parsing has succeeded, because `||` stops at the first true
    // operand.
    if (!ParseUrl(url, parsed, error) ||
        (parsed.scheme != UrlScheme::Http && parsed.scheme != UrlScheme::Https)) {
        log::Warning("Not opening a link that is not an http(s) URL" + (error.empty() ? "" : ": " + error));
        return false;
    }
    log::Info("Opening URL " + std::string(url));
    return OpenCheckedURL(std::string(url));
}

bool Device::OpenLocalPage(const std::filesystem::path& page) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec)) {
        log::Warning("Not opening " + page.string() + ": it is not a file");
        return false;
    }
    log::Info("Opening page " + page.string());
    return OpenCheckedPage(std::filesystem::absolute(page, ec).lexically_normal());
}

std::string Device::AppVersion() {
#ifdef POWERSPIRE_VERSION
    return POWERSPIRE_VERSION;
#else
    return "0.0.0";
#endif
}

}  // namespace ps
