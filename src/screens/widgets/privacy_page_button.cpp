#include "screens/widgets/privacy_page_button.h"

#include "platform/files/data_dir.h"
#include "platform/services/device.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

AnimatedUIButton& AddPrivacyPageButton(ps::GameObject& parent, const ps::ui::RectSpec& rectSpec,
                                       ps::Device* device) {
    return AddGameButton(
        parent, "PrivacyPolicy", rectSpec, {"privacy.policy"}, screen_look::kGrey,
        [device] {
            if (device) device->OpenLocalPage(ps::ResolveAssetsDir() / "privacy/privacy.html");
        },
        42);
}

}  // namespace ps
