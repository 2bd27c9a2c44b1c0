// The desktop's side of the device facilities: xdg-open for links, uname for the model, the
// network interfaces for reachability.
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <cctype>

#include "platform/services/device.h"

namespace ps {

bool Device::OpenCheckedURL(const std::string& url) {
    return launcher && launcher({"xdg-open", url});
}

bool Device::OpenCheckedPage(const std::filesystem::path& page) {
    // file:// with every byte that is not plainly safe in a path written as %XX.
    std::string url = "file://";
    for (const unsigned char c : page.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return launcher && launcher({"xdg-open", url});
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
