#include "platform/services/device.h"
#include "build_info.h"

#include "platform/base/log.h"
#include "platform/services/web_url.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>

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
    return launcher && launcher({"xdg-open", std::string(url)});
}

std::string Device::AppVersion() {
#ifdef POWERSPIRE_VERSION
    return POWERSPIRE_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Device::DeviceModel() {
    struct utsname names {};
    if (::uname(&names) != 0) return "Linux";
    return std::string(names.machine) + " Linux";
}

bool Device::IsNetworkReachable() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const unsigned flags = entry->ifa_flags;
        const int family = entry->ifa_addr->sa_family;
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
                    (family == AF_INET || family == AF_INET6);
    }
    ::freeifaddrs(list);
    return reachable;
}

}  // namespace ps
