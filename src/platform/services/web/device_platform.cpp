// The browser's side of the device facilities: links open in a new tab, the model and the network
// state come from the browser.
#include <emscripten/emscripten.h>

#include "platform/services/device.h"

namespace ps {

bool Device::OpenCheckedURL(const std::string& url) {
    // With "noopener" the browser hands back no window, so there is nothing to check.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

bool Device::OpenCheckedPage(const std::filesystem::path& page) {
    // The page lives in the game's own file system: it opens as a document made of its text.
    EM_ASM(
        {
            const text = FS.readFile(UTF8ToString($0), {encoding : "utf8"});
            const url = URL.createObjectURL(new Blob([text], {
                type:
                    "text/html"
            }));
            window.open(url, "_blank", "noopener");
        },
        page.c_str());
    return true;
}

std::string Device::DeviceModel() {
    return "Web browser";
}

bool Device::IsNetworkReachable() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace ps
